#include "host/dialogs/folder_dialog.h"

#include <objbase.h>
#include <shlobj.h>

#include "base/runtime_binding.h"
#include "base/text_conversion.h"
#include "base/unique_handle.h"

namespace pixmora::host {
namespace {

PIXMORA_BIND(L"shell32.dll", SHBrowseForFolderW);
PIXMORA_BIND(L"shell32.dll", SHGetPathFromIDListW);
PIXMORA_BIND(L"ole32.dll", CoInitializeEx);
PIXMORA_BIND(L"ole32.dll", CoUninitialize);
PIXMORA_BIND(L"ole32.dll", CoTaskMemFree);

// Only file-system folders, not below the domain, with a status line.
constexpr UINT kBrowseFlags = BIF_RETURNONLYFSDIRS | BIF_DONTGOBELOWDOMAIN | BIF_STATUSTEXT;

// A shell item list, freed with the binding above.
struct ItemListTraits {
    using Handle = PIDLIST_ABSOLUTE;
    static Handle empty() { return nullptr; }
    static void close(Handle item) { CoTaskMemFree(item); }
};

// COM on this thread, in a single-threaded apartment, for as long as the
// object lives; uninitialised only when this object initialised it.
class ComApartment {
public:
    ComApartment() : initialised_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
    ~ComApartment() {
        if (initialised_) CoUninitialize();
    }
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;

private:
    bool initialised_;
};

FolderDialogHook& hook() {
    static FolderDialogHook instance;
    return instance;
}

}  // namespace

std::string browseForFolder(HWND owner, std::string_view title) {
    if (hook()) return hook()(owner, std::string(title));
    // The dialog needs COM on this thread.
    const ComApartment apartment;
    const std::wstring wideTitle = toWideText(title);
    BROWSEINFOW info{};
    info.hwndOwner = owner;
    info.pidlRoot = nullptr;
    info.pszDisplayName = nullptr;
    info.lpszTitle = wideTitle.c_str();
    info.ulFlags = kBrowseFlags;
    const UniqueHandle<ItemListTraits> item(SHBrowseForFolderW(&info));
    wchar_t path[MAX_PATH + 1] = {};
    if (item) SHGetPathFromIDListW(item.get(), path);
    path[MAX_PATH] = L'\0';
    return wideToText(path);
}

void setFolderDialogHook(FolderDialogHook newHook) { hook() = std::move(newHook); }

}  // namespace pixmora::host
