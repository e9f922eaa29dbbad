#pragma once
// The texts the window shows when pictures come in by a drop, a paste or the
// open dialog.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pixmora {

// More files came in one drop or paste than there are boxes from the one
// they fell on: `given` files, `taken` of them put in.
std::string tooManyFilesMessage(std::size_t given, std::size_t taken);

inline constexpr std::string_view kClipboardBusyMessage = "剪贴板正被其他程序使用，请稍后再试。";
inline constexpr std::string_view kNoClipboardPictureMessage =
    "剪贴板中没有图片或图片文件，请先复制一张图片（或在资源管理器中复制图片文件）再粘贴。";
inline constexpr std::string_view kAllSlotsFullMessage =
    "四个图片框都已有图片，没有替换任何图片。请先右键点击一个图片框选择“移除”，再粘贴。";
// Ctrl+O on the join tab with all four slots filled: the open dialog is not shown.
inline constexpr std::string_view kAllSlotsFullForOpenMessage =
    "四个图片框都已有图片，没有替换任何图片。请先右键点击一个图片框选择“移除”，再打开图片。";
// More files were chosen in the open dialog than its answer could hold.
inline constexpr std::string_view kTooManyChosenMessage =
    "选择的文件太多，无法全部读取，没有打开任何图片。请少选一些文件再试。";
inline constexpr std::string_view kPastedPictureNotSavedMessage =
    "无法粘贴：剪贴板中的图片无法保存为临时文件（临时文件夹不可写或磁盘空间不足）。";

// The clipboard held a picture format whose data could not be read; `reason`
// says why.
std::string unreadableClipboardPictureMessage(std::string_view reason);

// The status line after a file was put into a slot: what was read, or why
// no picture came of it.
std::string pictureReadStatus(std::string_view name, int width, int height);
std::string noPictureStatus(std::string_view name, std::string_view reason);
// Several files read in one drop or paste, by name.
std::string picturesReadStatus(const std::vector<std::string>& names);
// Follows the first file that gave no picture when `others` more gave none.
std::string otherFailuresNote(std::size_t others);

// Why a file gave no picture (see whyNoPicture).
inline constexpr std::string_view kMissingFileReason = "找不到这个文件，它可能已被移动或删除";
inline constexpr std::string_view kFolderReason = "这是一个文件夹，请拖入其中的图片文件";
inline constexpr std::string_view kUnopenableFileReason = "文件无法打开，可能正被其他程序使用，或没有读取权限";
inline constexpr std::string_view kEmptyFileReason = "文件是空的";
inline constexpr std::string_view kHugeFileReason = "文件超过 1 GB，不是本程序能打开的图片";
inline constexpr std::string_view kNotPictureReason = "这不是图片文件";
inline constexpr std::string_view kBrokenPictureReason = "图片文件已损坏或不完整";
// A photo that decodes but could not be turned as its EXIF orientation says.
inline constexpr std::string_view kNotTurnedReason = "无法按拍摄方向把图片转正，可能是内存不足";
// A picture format named by `format` ("WebP") that this Windows cannot read.
std::string unreadableFormatReason(std::string_view format);
// A picture whose pixels do not fit in memory.
std::string tooLargePictureReason(std::uint32_t width, std::uint32_t height);

// The label of a slot filled from the clipboard's picture: "剪贴板图片" and the
// time as hours, minutes and seconds.
std::string pastedPictureLabel(int hour, int minute, int second);

}  // namespace pixmora
