#pragma once
// The parts of a file's path as text: its folder, its file name and the
// name's ending. Backslash and slash both separate folders, and a drive's
// colon ends the drive ("C:photo.png" names photo.png on drive C). The texts
// are UTF-8, where a separator or a dot is never part of another character,
// so no character is ever split.
#include <string>
#include <string_view>

namespace pixmora {

// The file name: what follows the last separator; the whole path when it has
// none; "" when the path ends with a separator.
std::string_view fileNameOf(std::string_view path);

// The folder: what comes before the file name, without the separators between
// them, except that a root keeps its own ("D:\" for "D:\p.png", "\" for
// "\p.png"); "C:" for "C:p.png"; "" when the path names no folder.
std::string_view folderOf(std::string_view path);

// The name's extension with its dot, from the name's last dot: "" when the
// name has no dot, begins with its only dot (".hidden") or has a space after
// its last dot ("v1.2 final"). Names made from a file's name (tiles) keep it.
std::string_view fileExtensionOf(std::string_view path);

// The file name without its ending ("a.b" for "C:\x\a.b.png").
std::string_view fileStemOf(std::string_view path);

// The file name as a slot's label shows it: without the ending Windows'
// PathFindExtension finds, which takes a name of an ending alone as all
// ending ("" for ".hidden", where fileStemOf gives ".hidden").
std::string_view fileTitleOf(std::string_view path);

// The whole path without the name's ending ("D:\a\p" for "D:\a\p.JPG").
std::string_view withoutFileEnding(std::string_view path);

// The path without the separators at its end, short of a root: "D:\a\"
// gives "D:\a", while "D:\" and "\" stay as they are.
std::string_view withoutTrailingSeparators(std::string_view path);

// The name in the folder: the folder without its trailing separators, one
// backslash unless the folder ends in a root or a drive ("D:\" and "D:" take
// the name as it is), and the name. The name alone when there is no folder.
std::string pathInFolder(std::string_view folder, std::string_view name);

}  // namespace pixmora
