/*
 * Keeps one per-process temporary folder's path and a file counter in function-local statics. The
 * first request makes the folder under GetTempPathW's folder. New files are numbered from the
 * counter, and removal deletes the files and then the folder.
 */
#include "base/program_temporary_folder.h"

#include <windows.h>

#include <string_view>

#include "base/path_names.h"
#include "base/text_conversion.h"

namespace pixmora {
namespace {

std::wstring& madeFolder() {
    static std::wstring folder;
    return folder;
}

unsigned& filesMade() {
    static unsigned count = 0;
    return count;
}

// The user's temporary folder, as Windows gives it (with a trailing separator).
std::wstring userTemporaryFolder() {
    wchar_t buffer[MAX_PATH + 1] = {};
    const DWORD length = GetTempPathW(MAX_PATH + 1, buffer);
    // A length past MAX_PATH is the size the buffer would have needed, so the result is no folder.
    if (length == 0 || length > MAX_PATH) return {};
    return std::wstring(buffer, length);
}

}  // namespace

std::string programTemporaryFolder() {
    std::wstring& folder = madeFolder();
    if (folder.empty()) {
        const std::wstring parent = userTemporaryFolder();
        if (parent.empty()) return {};
        // One folder per process, so that two windows never remove each other's files.
        const std::wstring path =
            toWideText(pathInFolder(wideToText(parent), "Pixmora-" + std::to_string(GetCurrentProcessId())));
        // A folder already there under this name is used as it is.
        if (!CreateDirectoryW(path.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) return {};
        folder = path;
    }
    return wideToText(folder);
}

std::string newProgramTemporaryFile(std::string_view ending) {
    const std::string folder = programTemporaryFolder();
    if (folder.empty()) return {};
    // Names run "1.png", "2.png" and so on; removing the folder does not reset the counter.
    return pathInFolder(folder, std::to_string(++filesMade()) + std::string(ending));
}

void removeProgramTemporaryFolder() {
    std::wstring& folder = madeFolder();
    if (folder.empty()) return;
    WIN32_FIND_DATAW found{};
    HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            // Subfolders are skipped, so RemoveDirectoryW below succeeds only when the folder held
            // files alone.
            if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                DeleteFileW((folder + L"\\" + found.cFileName).c_str());
        } while (FindNextFileW(search, &found));
        FindClose(search);
    }
    RemoveDirectoryW(folder.c_str());
    // The path is cleared even when removal fails, so a later request makes the folder again.
    folder.clear();
}

}  // namespace pixmora
