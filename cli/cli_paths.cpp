/*
 * Turns command-line paths into forms the wide Windows file functions accept, checks whether a
 * picture file opens, and creates and undoes output folders. Each function converts the UTF-8 text
 * to wide text with toWideText and back with wideToText. makeFolders records each folder it
 * creates, so removeMadeFolders can undo exactly those after a later step fails.
 */
#include "cli/cli_paths.h"

#include <windows.h>

#include "base/long_path.h"
#include "base/path_names.h"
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

DWORD makeFolders(std::string_view path, std::vector<std::string>& made) {
    const std::string fullText = wideToText(extendedLengthPath(toWideText(path)));
    const std::string_view deepest = withoutTrailingSeparators(fullText);
    const std::wstring full = toWideText(deepest);
    // The missing folders, from the deepest up to the first that exists.
    std::vector<std::wstring> missing;
    // Each folder whose attributes cannot be read counts as missing. The walk stops at the first
    // one that exists, or when folderOf gives nothing or no shorter path (a root), which keeps it
    // from looping forever.
    for (std::string_view folder = deepest;
         GetFileAttributesW(toWideText(folder).c_str()) == INVALID_FILE_ATTRIBUTES;) {
        missing.push_back(toWideText(folder));
        const std::string_view above = folderOf(folder);
        if (above.empty() || above.size() >= folder.size()) break;
        folder = above;
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        if (!CreateDirectoryW(it->c_str(), nullptr)) {
            const DWORD error = GetLastError();
            // A folder that is already there is not added to `made`, so removeMadeFolders never
            // deletes it.
            if (error != ERROR_ALREADY_EXISTS) return error;
            continue;
        }
        made.push_back(wideToText(*it));
    }
    const DWORD attributes = GetFileAttributesW(full.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return GetLastError();
    // The final check decides the result: a file with the deepest folder's name gives
    // ERROR_ALREADY_EXISTS even though no CreateDirectoryW call failed.
    return attributes & FILE_ATTRIBUTE_DIRECTORY ? ERROR_SUCCESS : ERROR_ALREADY_EXISTS;
}

void removeMadeFolders(const std::vector<std::string>& made) {
    // The return value is ignored. RemoveDirectoryW fails on a folder that is not empty, so a
    // folder holding anything stays.
    for (auto it = made.rbegin(); it != made.rend(); ++it) RemoveDirectoryW(toWideText(*it).c_str());
}

}  // namespace pixmora::cli
