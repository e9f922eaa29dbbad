#pragma once
// What the two tabs' choose-output and save buttons share.
#include <string>
#include <string_view>

#include "export/picture_saving.h"

namespace pixmora {

// Asks for a folder and writes a fresh output path with the prefix into the
// box; gives the folder, or "" when the dialog was cancelled.
std::string chooseOutputInto(std::string_view outputBox, std::string_view prefix);

// Refuses a path that was not chosen; otherwise composes and writes the file
// (exportPicture), shows the picture in the preview box and says what happened.
void savePictureWith(std::string_view outputBox, std::string_view previewBox, ExportResult (*exportPicture)());

// Composes in the format (GUID text) and writes the file at the path.
using ExportAs = ExportResult (*)(std::string_view path, const std::string& format);

// "另存为…": asks for a file name in the standard save dialog, suggesting a
// fresh name with the prefix; composes in the format of the chosen name's
// ending (.jpg, .png, .bmp, .gif, .tif), writes the file, shows the picture in
// the preview box and says what happened. The output box is left as it was.
void saveAsWith(std::string_view previewBox, std::string_view prefix, ExportAs exportPicture);

}  // namespace pixmora
