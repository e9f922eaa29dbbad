#pragma once
// File names as the command line gives them, made usable by every Windows
// file function.
#include <string>
#include <string_view>

namespace pixmora::cli {

// The path as given while its full form fits in MAX_PATH; a longer one in its
// extended-length form ("\\?\" prefix, made absolute against the current
// folder), which lifts the limit. A path that cannot be resolved is handed back
// unchanged.
std::string usablePath(std::string_view path);

// True when the file can be opened for reading (it exists, is a file and is
// not locked against readers).
bool canOpenForReading(std::string_view path);

}  // namespace pixmora::cli
