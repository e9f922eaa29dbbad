#include "intake/intake_messages.h"

#include <cstdio>

namespace pixmora {

std::string tooManyFilesMessage(std::size_t given, std::size_t taken) {
    return "共收到 " + std::to_string(given) + " 个文件，从这个图片框起只放得下 " + std::to_string(taken) +
           " 个：已按顺序放入前 " + std::to_string(taken) + " 个，其余 " + std::to_string(given - taken) +
           " 个没有放入。";
}

std::string unreadableClipboardPictureMessage(std::string_view reason) { return "无法粘贴：" + std::string(reason); }

std::string pastedPictureLabel(int hour, int minute, int second) {
    char time[16];
    std::snprintf(time, sizeof time, "%02d:%02d:%02d", hour, minute, second);
    return std::string("剪贴板图片 ") + time;
}

}  // namespace pixmora
