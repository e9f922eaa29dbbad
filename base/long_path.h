#pragma once
// Paths in the form Windows opens whatever their length.
#include <string>

namespace pixmora {

// The extended-length form of a path: made full first (relative parts, "."
// and "..", forward slashes resolved as Windows resolves them), then
// "\\?\C:\..." for a drive path or "\\?\UNC\server\share\..." for a network
// path. Without it, a path past 260 characters cannot be opened on Windows
// without long-path support, even where the file system takes it. A path
// already in that form, a device path, or one that cannot be made full comes
// back unchanged.
std::wstring extendedLengthPath(const std::wstring& path);

}  // namespace pixmora
