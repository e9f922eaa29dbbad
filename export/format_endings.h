#pragma once
// The picture format a file name's ending asks for.
#include <optional>
#include <string>
#include <string_view>

namespace pixmora {

// The format (GUID text) of the path's ending, whatever its case: .jpg, .jpeg,
// .jpe and .jfif JPEG, .png PNG, .bmp and .dib BMP, .gif GIF, .tif and .tiff
// TIFF; none for any other ending or none.
std::optional<std::string> formatForFileEnding(std::string_view path);

}  // namespace pixmora
