#pragma once
// File names as the command line gives them, made usable by every Windows
// file function.
#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

namespace pixmora::cli {

// The path as given while its full form fits in MAX_PATH; a longer one in its
// extended-length form ("\\?\" prefix, made absolute against the current
// folder), which lifts the limit. A path that cannot be resolved is handed back
// unchanged.
std::string usablePath(std::string_view path);

// True when the file can be opened for reading (it exists, is a file and is
// not locked against readers).
bool canOpenForReading(std::string_view path);

// Makes the folder and every missing folder above it. Gives ERROR_SUCCESS
// when it is a folder now, ERROR_ALREADY_EXISTS when a file has its name, or
// the Windows error; the folders made, deepest last, go to `made` either way.
DWORD makeFolders(std::string_view path, std::vector<std::string>& made);

// Removes the folders makeFolders made, deepest first, those that are empty.
void removeMadeFolders(const std::vector<std::string>& made);

}  // namespace pixmora::cli
