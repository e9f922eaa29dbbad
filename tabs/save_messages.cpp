/*
 * Builds the message-box and status-line texts of the save buttons from paths, counts and failure
 * reasons.
 */
#include "tabs/save_messages.h"

#include "base/path_names.h"
#include "ui/main_window_controls.h"

namespace pixmora {

bool isAcceptedSavePath(std::string_view path) {
    if (path.empty() || path == ui::kNoOutputChosenText) return false;
    return !path.starts_with('\\');
}

std::string savedMessage(std::string_view path) { return "文件已保存到" + std::string(path); }

std::string saveFailedMessage(std::string_view path, std::string_view reason) {
    return std::string(kSaveFailedPrefix) + std::string(path) + "\n" + std::string(reason);
}

std::string saveOutcomeMessage(std::string_view path, const SaveOutcome& outcome) {
    return outcome.written ? savedMessage(path) : saveFailedMessage(path, outcome.reason);
}

std::string replaceQuestion(const std::vector<std::string>& existing) {
    if (existing.empty()) return {};
    if (existing.size() == 1) return existing.front() + "已存在。要替换它吗？";
    // Two files C:\a.jpg and C:\b.jpg give "C:\a.jpg等2个文件已存在。要替换它们吗？"; only the first path is
    // named.
    return existing.front() + "等" + std::to_string(existing.size()) + "个文件已存在。要替换它们吗？";
}

std::string tilesSavedMessage(const std::vector<std::string>& paths) {
    if (paths.empty()) return {};
    // The folder and count come from the first path only; one tile gives just its name, while two
    // or more give the first and last names joined by " … ".
    std::string text = std::to_string(paths.size()) + "个切片已保存到" + std::string(folderOf(paths.front())) + "\n";
    text += std::string(fileNameOf(paths.front()));
    if (paths.size() > 1) text += " … " + std::string(fileNameOf(paths.back()));
    return text;
}

std::string tilesNotSavedMessage(std::string_view where, std::string_view reason) {
    return saveFailedMessage(where, reason) + "\n没有保存任何切片";
}

std::string saveStatus(std::string_view path, bool written) {
    return (written ? "已保存到 " : "未能保存到 ") + std::string(path);
}

std::string tilesSaveStatus(const std::vector<std::string>& paths, bool written) {
    // A failed save and an empty list give the same text.
    if (!written || paths.empty()) return "没有保存任何切片";
    return "已保存 " + std::to_string(paths.size()) + " 个切片到 " + std::string(folderOf(paths.front()));
}

}  // namespace pixmora
