/*
 * Shows the shell's folder browser, or calls the test hook when one is set, and returns the chosen
 * file-system folder as UTF-8. The shell and COM functions are bound by name at their first call.
 * COM is initialised around the dialog and released afterwards only when that initialisation
 * succeeded.
 */
#include "host/folder_dialog.h"

#include <objbase.h>
#include <shlobj.h>

#include "base/runtime_binding.h"
#include "base/text_conversion.h"

namespace pixmora::host {
namespace {

PIXMORA_BIND(L"shell32.dll", SHBrowseForFolderW);
PIXMORA_BIND(L"shell32.dll", SHGetPathFromIDListW);
PIXMORA_BIND(L"ole32.dll", CoInitializeEx);
PIXMORA_BIND(L"ole32.dll", CoUninitialize);
PIXMORA_BIND(L"ole32.dll", CoTaskMemFree);

// Only file-system folders, not below the domain, with a status line.
constexpr UINT kBrowseFlags = BIF_RETURNONLYFSDIRS | BIF_DONTGOBELOWDOMAIN | BIF_STATUSTEXT;

FolderDialogHook& hook() {
    static FolderDialogHook instance;
    return instance;
}

}  // namespace

std::string browseForFolder(HWND owner, std::string_view title) {
    // The hook path never touches COM.
    if (hook()) return hook()(owner, std::string(title));
    // The dialog needs COM on this thread, in a single-threaded apartment.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const std::wstring wideTitle = toWideText(title);
    BROWSEINFOW info{};
    info.hwndOwner = owner;
    info.pidlRoot = nullptr;
    info.pszDisplayName = nullptr;
    info.lpszTitle = wideTitle.c_str();
    info.ulFlags = kBrowseFlags;
    PIDLIST_ABSOLUTE item = SHBrowseForFolderW(&info);
    // One character beyond MAX_PATH is forced to zero below, so the text always ends inside the
    // array. A cancelled dialog leaves it empty and gives "".
    wchar_t path[MAX_PATH + 1] = {};
    if (item) {
        SHGetPathFromIDListW(item, path);
        // The item list is freed as soon as its path is read, before COM is released below.
        CoTaskMemFree(item);
    }
    path[MAX_PATH] = L'\0';
    // SUCCEEDED also covers S_FALSE, when COM was already initialised on this thread; that still
    // needs its matching CoUninitialize, while a failed call needs none.
    if (SUCCEEDED(com)) CoUninitialize();
    return wideToText(path);
}

void setFolderDialogHook(FolderDialogHook newHook) { hook() = std::move(newHook); }

}  // namespace pixmora::host
