#include "export/file_set_saving.h"

#include <cstddef>

#include "base/long_path.h"
#include "base/text_conversion.h"
#include "base/whole_file.h"
#include "export/file_set_api.h"
#include "export/picture_saving.h"

namespace pixmora {
namespace {

// One file of the set on its way into place.
struct Placement {
    std::string path;  // as given
    std::wstring target;
    std::wstring temporary;  // "" once renamed to the target, or never written
    std::wstring setAside;   // the file that was at the target, while the set goes into place
    bool placed = false;     // the new file is at the target
};

FileSetOutcome failure(DWORD error, const std::string& path) {
    if (error == ERROR_SUCCESS) error = ERROR_WRITE_FAULT;
    return {false, error, path, writeFailureReason(error), {}, {}};
}

// A file of the program's own beside the placement's target, named as the
// path was given: the working files' names are the target's name with an
// ending added.
std::string shownBeside(const Placement& placement, const std::wstring& file) {
    if (!file.starts_with(placement.target)) return wideToText(file);
    return placement.path + wideToText(std::wstring_view(file).substr(placement.target.size()));
}

// Renames the file at the target to a free name beside it.
DWORD setAside(Placement& placement) {
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
        const std::wstring name = nameBeside(placement.target, attempt, L".old");
        if (filesetapi::MoveFileExW(placement.target.c_str(), name.c_str(), MOVEFILE_WRITE_THROUGH)) {
            placement.setAside = name;
            return ERROR_SUCCESS;
        }
        const DWORD error = GetLastError();
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) return error;
    }
    return ERROR_FILE_EXISTS;
}

// Deletes a file of the set, noting it in the outcome when it stays.
void removeNew(const Placement& placement, const std::wstring& file, FileSetOutcome& outcome) {
    if (!filesetapi::DeleteFileW(file.c_str())) outcome.notRemoved.push_back(shownBeside(placement, file));
}

// Takes one placement back: the set-aside file returned to its name over the
// new file, or else the new file deleted; its temporary deleted.
void takeBack(const Placement& placement, FileSetOutcome& outcome) {
    bool newFileAtTarget = placement.placed;
    if (!placement.setAside.empty()) {
        if (filesetapi::MoveFileExW(placement.setAside.c_str(), placement.target.c_str(),
                                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            newFileAtTarget = false;
        else
            outcome.notPutBack.push_back({placement.path, shownBeside(placement, placement.setAside)});
    }
    if (newFileAtTarget) removeNew(placement, placement.target, outcome);
    if (!placement.temporary.empty()) removeNew(placement, placement.temporary, outcome);
}

// What the roll-back left, in words appended to the reason, on one line.
std::string leftoversText(const FileSetOutcome& outcome) {
    std::string text;
    for (const FileLeftAside& file : outcome.notPutBack)
        text += "；原有文件 " + file.original + " 未能恢复，现在的文件名是 " + file.leftAt;
    for (const std::string& file : outcome.notRemoved) text += "；未能删除已写入的文件 " + file;
    return text;
}

// Fails the set: every placement taken back, last first, going on past a step
// that fails.
FileSetOutcome failedSet(DWORD error, const std::string& path, const std::vector<Placement>& placements) {
    FileSetOutcome outcome = failure(error, path);
    for (auto it = placements.rbegin(); it != placements.rend(); ++it) takeBack(*it, outcome);
    outcome.reason += leftoversText(outcome);
    return outcome;
}

}  // namespace

FileSetOutcome saveFileSet(const std::vector<std::string>& paths, const std::vector<ByteArray>& contents) {
    if (paths.size() != contents.size()) return failure(ERROR_INVALID_PARAMETER, {});
    for (const std::string& path : paths)
        if (const DWORD refused = checkReplaceable(path); refused != ERROR_SUCCESS) return failure(refused, path);

    std::vector<Placement> placements(paths.size());
    for (std::size_t k = 0; k < paths.size(); ++k) {
        placements[k].path = paths[k];
        placements[k].target = extendedLengthPath(toWideText(paths[k]));
        std::string temporary;
        const DWORD error = writeTemporaryFileBeside(paths[k], contents[k], temporary);
        if (error != ERROR_SUCCESS) return failedSet(error, paths[k], placements);
        placements[k].temporary = toWideText(temporary);
    }

    for (std::size_t k = 0; k < placements.size(); ++k) {
        Placement& placement = placements[k];
        DWORD error = ERROR_SUCCESS;
        if (GetFileAttributesW(placement.target.c_str()) != INVALID_FILE_ATTRIBUTES) error = setAside(placement);
        if (error == ERROR_SUCCESS) {
            if (filesetapi::MoveFileExW(placement.temporary.c_str(), placement.target.c_str(),
                                        MOVEFILE_WRITE_THROUGH)) {
                placement.temporary.clear();
                placement.placed = true;
            } else {
                error = GetLastError();
            }
        }
        if (error != ERROR_SUCCESS) return failedSet(error, paths[k], placements);
    }
    for (const Placement& placement : placements)
        if (!placement.setAside.empty()) filesetapi::DeleteFileW(placement.setAside.c_str());
    return {true, ERROR_SUCCESS, {}, {}, {}, {}};
}

}  // namespace pixmora
