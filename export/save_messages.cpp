/*
 * Checks a chosen save path and words the messages after saving: success names the path, and
 * failure gives the shared prefix, the path, and the reason on its own line.
 */
#include "export/save_messages.h"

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

}  // namespace pixmora
