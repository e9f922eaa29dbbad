/*
 * Builds the window's texts for the user by joining fixed Chinese wording with numbers, names and
 * reasons; the fixed messages sit in the header as constants.
 */
#include "intake/intake_messages.h"

#include <cstdio>

namespace pixmora {

std::string tooManyFilesMessage(std::size_t given, std::size_t taken) {
    // The subtraction is unsigned, so taken must not exceed given; with 6 given and 4 taken, the
    // text says 4 were put in and 2 were left out.
    return "共收到 " + std::to_string(given) + " 个文件，从这个图片框起只放得下 " + std::to_string(taken) +
           " 个：已按顺序放入前 " + std::to_string(taken) + " 个，其余 " + std::to_string(given - taken) +
           " 个没有放入。";
}

std::string unreadableClipboardPictureMessage(std::string_view reason) { return "无法粘贴：" + std::string(reason); }

std::string pictureReadStatus(std::string_view name, int width, int height) {
    return "已读取 " + std::string(name) + "，" + std::to_string(width) + " × " + std::to_string(height);
}

std::string noPictureStatus(std::string_view name, std::string_view reason) {
    return "未能读取 " + std::string(name) + "：" + std::string(reason);
}

std::string picturesReadStatus(const std::vector<std::string>& names) {
    std::string text = "已读取 " + std::to_string(names.size()) + " 张图片：";
    // A separator goes before every name but the first, so {"a.png","b.png"} gives "a.png，b.png";
    // with no names, only the header with a count of 0 remains.
    for (std::size_t i = 0; i < names.size(); ++i) text += (i ? "，" : "") + names[i];
    return text;
}

std::string otherFailuresNote(std::size_t others) { return "（另有 " + std::to_string(others) + " 个文件也未能读取）"; }

std::string unreadableFormatReason(std::string_view format) {
    return "这台电脑的 Windows 无法读取 " + std::string(format) + " 格式的图片，请先转换为 JPEG 或 PNG";
}

std::string tooLargePictureReason(std::uint32_t width, std::uint32_t height) {
    return "图片太大（" + std::to_string(width) + " × " + std::to_string(height) + "），内存不够打开它";
}

std::string pastedPictureLabel(int hour, int minute, int second) {
    char time[16];
    // Each field is padded to two digits, so 9, 5 and 3 give "09:05:03"; snprintf writes at most
    // the buffer's 16 bytes and ends them with a null.
    std::snprintf(time, sizeof time, "%02d:%02d:%02d", hour, minute, second);
    return std::string("剪贴板图片 ") + time;
}

}  // namespace pixmora
