/*
 * Maps a path's ending, compared without case, to the GUID text of a picture format; any other
 * ending, or none, gives no format.
 */
#include "export/format_endings.h"

#include "base/path_names.h"
#include "imaging/guid_text.h"

namespace pixmora {

std::optional<std::string> formatForFileEnding(std::string_view path) {
    std::string ending(fileExtensionOf(path));
    // Only ASCII letters are lowered, so ".JPG" matches ".jpg" while any other byte stays as it
    // is.
    for (char& c : ending)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (ending == ".jpg" || ending == ".jpeg" || ending == ".jpe" || ending == ".jfif") return kJpegFormatText;
    if (ending == ".png") return kPngFormatText;
    if (ending == ".bmp" || ending == ".dib") return kBmpFormatText;
    if (ending == ".gif") return kGifFormatText;
    if (ending == ".tif" || ending == ".tiff") return kTiffFormatText;
    return std::nullopt;
}

}  // namespace pixmora
