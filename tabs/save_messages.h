#pragma once
// The texts the save buttons show in the program's message boxes and status line.
#include <string>
#include <string_view>
#include <vector>

#include "export/picture_saving.h"

namespace pixmora {

inline constexpr std::string_view kWrongSavePathMessage = "请选择正确的保存路径";
// "另存为…" with a name whose ending names no format the program writes.
inline constexpr std::string_view kUnknownEndingMessage =
    "没有保存：文件名的扩展名必须是 .jpg、.png、.bmp、.gif 或 .tif 之一。";

// True when the save buttons may write to the path: a folder was chosen, so it
// is neither the output box's text from before any choice
// (ui::kNoOutputChosenText) nor a bare name after a cancelled folder choice,
// which begins with "\". An empty path is refused as well.
bool isAcceptedSavePath(std::string_view path);

// "文件已保存到" + path.
std::string savedMessage(std::string_view path);

// kSaveFailedPrefix + path + a line break + reason.
std::string saveFailedMessage(std::string_view path, std::string_view reason);

// What the save button shows after a save: savedMessage when the file was
// written, else saveFailedMessage with the reason.
std::string saveOutcomeMessage(std::string_view path, const SaveOutcome& outcome);

// The question before writing over files that are there: "<path>已存在。要替换它吗？"
// for one; for several, the first and how many there are:
// "<first path>等3个文件已存在。要替换它们吗？". Empty for none.
std::string replaceQuestion(const std::vector<std::string>& existing);

// After the tiles were saved: how many, the folder, and the first and last
// file's name: "9个切片已保存到" + folder + a line break + first + " … " + last.
std::string tilesSavedMessage(const std::vector<std::string>& paths);

// After no tile was saved: kSaveFailedPrefix + where + a line break + reason +
// a line break + that no tile was saved.
std::string tilesNotSavedMessage(std::string_view where, std::string_view reason);

// The status line after a save: where the file went, or that it was not
// written there (the message box says why).
std::string saveStatus(std::string_view path, bool written);
// The status line after saving tiles: how many went to which folder, or that
// none was written.
std::string tilesSaveStatus(const std::vector<std::string>& paths, bool written);

}  // namespace pixmora
