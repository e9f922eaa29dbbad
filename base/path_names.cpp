/*
 * Splits UTF-8 paths into folder, name and ending by searching for separators and dots; every view
 * returned points into the caller's text and must not outlive it.
 */
#include "base/path_names.h"

namespace pixmora {
namespace {

bool isSeparator(char c) { return c == '\\' || c == '/'; }

}  // namespace

std::string_view fileNameOf(std::string_view path) {
    const std::size_t separator = path.find_last_of("\\/:");
    return separator == std::string_view::npos ? path : path.substr(separator + 1);
}

std::string_view folderOf(std::string_view path) {
    // Cutting the name off the end leaves the folder with its separators: "D:\a\p.png" gives
    // "D:\a\", then "D:\a".
    return withoutTrailingSeparators(path.substr(0, path.size() - fileNameOf(path).size()));
}

std::string_view fileExtensionOf(std::string_view path) {
    const std::string_view name = fileNameOf(path);
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || dot == 0) return {};
    const std::string_view ending = name.substr(dot);
    return ending.find(' ') == std::string_view::npos ? ending : std::string_view();
}

std::string_view fileStemOf(std::string_view path) {
    const std::string_view name = fileNameOf(path);
    return name.substr(0, name.size() - fileExtensionOf(name).size());
}

std::string_view fileTitleOf(std::string_view path) {
    const std::string_view name = fileNameOf(path);
    const bool endingAlone =
        name.size() > 1 && name.front() == '.' && name.find_first_of(". ", 1) == std::string_view::npos;
    return endingAlone ? std::string_view() : fileStemOf(name);
}

std::string_view withoutFileEnding(std::string_view path) {
    return path.substr(0, path.size() - fileExtensionOf(path).size());
}

std::string_view withoutTrailingSeparators(std::string_view path) {
    while (path.size() > 1 && isSeparator(path.back()) && path[path.size() - 2] != ':') path.remove_suffix(1);
    return path;
}

std::string pathInFolder(std::string_view folder, std::string_view name) {
    std::string path(withoutTrailingSeparators(folder));
    // After the trim, a trailing separator is left only on a root such as "\" or "D:\", and "D:"
    // takes the name directly.
    if (!path.empty() && !isSeparator(path.back()) && path.back() != ':') path += '\\';
    path += name;
    return path;
}

}  // namespace pixmora
