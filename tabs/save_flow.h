#pragma once
// What the two tabs' choose-output and save buttons share.
#include <string>
#include <string_view>
#include <vector>

#include "export/picture_saving.h"

namespace pixmora {

// Asks for a folder and writes a fresh output path with the prefix into the
// box; gives the folder, or "" when the dialog was cancelled.
std::string chooseOutputInto(std::string_view outputBox, std::string_view prefix);

// True when the files may be written: none of the paths names a file that is
// there, or the user answers 是 to the one question that names them
// (replaceQuestion). A folder at a path is no file to replace: the write
// itself says why it cannot go there.
bool mayReplaceFiles(const std::vector<std::string>& paths);

// Refuses a path that was not chosen, and writes over a file that is there
// only when the user agrees; otherwise composes and writes the file
// (exportPicture), shows the picture in the preview box and says what
// happened. Once the file is written the output box gets a fresh name with
// the prefix in the same folder, so that the next save makes a new file.
void savePictureWith(std::string_view outputBox, std::string_view prefix, std::string_view previewBox,
                     ExportResult (*exportPicture)());

// Composes in the format (GUID text) and writes the file at the path.
using ExportAs = ExportResult (*)(std::string_view path, const std::string& format);

// "另存为…": asks for a file name in the standard save dialog, suggesting a
// fresh name with the prefix; composes in the format of the chosen name's
// ending (.jpg, .png, .bmp, .gif, .tif), writes the file, shows the picture in
// the preview box and says what happened. The output box is left as it was.
void saveAsWith(std::string_view previewBox, std::string_view prefix, ExportAs exportPicture);

}  // namespace pixmora
