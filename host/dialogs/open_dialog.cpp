/*
 * Runs the common open dialog and turns its zero-separated answer into full UTF-8 paths.
 * askOpenPaths fills a zeroed buffer, and pathsOfOpenAnswer splits it, joining each name to the
 * folder that comes first.
 */
#include "host/dialogs/open_dialog.h"

#include <cwchar>

#include "base/path_names.h"
#include "base/text_conversion.h"
#include "host/dialogs/open_dialog_api.h"

namespace pixmora::host {
namespace {

// Room for a few hundred long paths in the dialog's answer.
constexpr std::size_t kAnswerRoom = 65536;

}  // namespace

std::vector<std::string> pathsOfOpenAnswer(const wchar_t* answer) {
    std::vector<std::wstring> parts;
    // Each part starts just past the previous part's zero, and the walk stops at the empty part
    // the final double zero forms. Example: "C:\pics", "a.jpg", "b.jpg" make three parts.
    for (const wchar_t* part = answer; *part; part += std::wcslen(part) + 1) parts.emplace_back(part);
    std::vector<std::string> paths;
    // A single part is already a full path. With two or more, the folder is never returned itself:
    // the example gives the folder joined to a.jpg and to b.jpg. An empty answer gives no paths.
    if (parts.size() == 1) paths.push_back(wideToText(parts[0]));
    for (std::size_t i = 1; i < parts.size(); ++i)
        paths.push_back(pathInFolder(wideToText(parts[0]), wideToText(parts[i])));
    return paths;
}

ChosenFiles askOpenPaths(HWND owner, std::string_view title, const std::vector<FileTypeLine>& types) {
    const std::wstring filter = fileTypeFilter(types);
    const std::wstring caption = toWideText(title);
    // Zeroed, so that the answer always ends in two zeros.
    std::wstring answer(kAnswerRoom, L'\0');
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = filter.c_str();
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = answer.data();
    // One less than the room, so the buffer's last zero survives even when the dialog fills the
    // rest.
    dialog.nMaxFile = static_cast<DWORD>(kAnswerRoom - 1);
    dialog.lpstrTitle = caption.c_str();
    dialog.Flags = OFN_EXPLORER | OFN_ALLOWMULTISELECT | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY |
                   OFN_NOCHANGEDIR;
    ChosenFiles chosen;
    // A cancel leaves paths empty and tooMany false; only FNERR_BUFFERTOOSMALL sets tooMany.
    if (opendialogapi::GetOpenFileNameW(&dialog))
        chosen.paths = pathsOfOpenAnswer(answer.c_str());
    else
        chosen.tooMany = opendialogapi::CommDlgExtendedError() == FNERR_BUFFERTOOSMALL;
    return chosen;
}

}  // namespace pixmora::host
