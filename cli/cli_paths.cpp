#include "cli/cli_paths.h"

#include <windows.h>

#include "base/long_path.h"
#include "base/unique_handle.h"
#include "base/text_conversion.h"

namespace pixmora::cli {
std::string usablePath(std::string_view path) {
    const std::wstring wide = toWideText(path);
    const std::wstring full = extendedLengthPath(wide);
    // Paths that fit are passed as given; the extended form only where it is needed.
    if (full.size() < MAX_PATH) return std::string(path);
    return wideToText(full);
}

bool canOpenForReading(std::string_view path) {
    const std::wstring wide = toWideText(path);
    const UniqueFile file(CreateFileW(wide.c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr));
    return file.valid();
}

}  // namespace pixmora::cli
