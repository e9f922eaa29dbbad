/*
 * Runs the common save dialog, or the test hook when one is set, starting from the suggested name.
 * After the dialog closes, it adds the chosen type's ending to a name typed without one.
 */
#include "host/dialogs/save_dialog.h"

#include <commdlg.h>

#include <algorithm>
#include <utility>

#include "base/path_names.h"
#include "base/runtime_binding.h"
#include "base/text_conversion.h"
#include "host/dialogs/file_type_filter.h"

namespace pixmora::host {
namespace {

PIXMORA_BIND(L"comdlg32.dll", GetSaveFileNameW);

// Room for a long path in the dialog's answer.
constexpr std::size_t kPathRoom = 32768;

SaveDialogHook& hook() {
    static SaveDialogHook instance;
    return instance;
}

std::wstring typeFilter(const std::vector<SaveFileType>& types) {
    std::vector<FileTypeLine> lines;
    // Only caption and patterns go into the filter; the ending is applied after the dialog
    // returns.
    for (const SaveFileType& type : types) lines.push_back({type.caption, type.patterns});
    return fileTypeFilter(lines);
}

}  // namespace

std::string askSavePath(HWND owner, const std::vector<SaveFileType>& types, std::string_view suggestedName) {
    if (hook()) return hook()(std::string(suggestedName));
    const std::wstring filter = typeFilter(types);
    std::wstring path(kPathRoom, L'\0');
    const std::wstring suggested = toWideText(suggestedName);
    // Cut to kPathRoom - 1 characters, so a zero of the zeroed buffer still ends the name.
    suggested.copy(path.data(), std::min(suggested.size(), kPathRoom - 1));
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = filter.c_str();
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = path.data();
    dialog.nMaxFile = static_cast<DWORD>(kPathRoom);
    dialog.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    // A cancel and a dialog failure both give "", so the caller cannot tell them apart.
    if (!GetSaveFileNameW(&dialog)) return {};
    std::string chosen = wideToText(path.c_str());
    // The returned index counts from 1, and 0 is taken as the first type. Example: the second line
    // gives 2, so "photo" gets types[1].ending, "photo.jpg" if that ending is ".jpg".
    const std::size_t type = dialog.nFilterIndex >= 1 ? dialog.nFilterIndex - 1 : 0;
    // A name that already has any extension keeps it, even one that does not match the chosen
    // type.
    if (fileExtensionOf(chosen).empty() && type < types.size()) chosen += types[type].ending;
    return chosen;
}

void setSaveDialogHook(SaveDialogHook newHook) { hook() = std::move(newHook); }

}  // namespace pixmora::host
