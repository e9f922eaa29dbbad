#include "export/file_set_saving.h"

#include <cstddef>

#include "base/long_path.h"
#include "base/text_conversion.h"
#include "base/whole_file.h"
#include "export/picture_saving.h"

namespace pixmora {
namespace {

// One file of the set on its way into place.
struct Placement {
    std::wstring target;
    std::wstring temporary;  // "" once renamed to the target, or never written
    std::wstring setAside;   // the file that was at the target, while the set goes into place
    bool placed = false;     // the new file is at the target
};

FileSetOutcome failure(DWORD error, const std::string& path) {
    if (error == ERROR_SUCCESS) error = ERROR_WRITE_FAULT;
    return {false, error, path, writeFailureReason(error)};
}

// Renames the file at the target to a free name beside it.
DWORD setAside(Placement& placement) {
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
        const std::wstring name = nameBeside(placement.target, attempt, L".old");
        if (MoveFileExW(placement.target.c_str(), name.c_str(), MOVEFILE_WRITE_THROUGH)) {
            placement.setAside = name;
            return ERROR_SUCCESS;
        }
        const DWORD error = GetLastError();
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) return error;
    }
    return ERROR_FILE_EXISTS;
}

// Takes every placement back: new files deleted, set-aside files returned to
// their names, temporaries deleted.
void rollBack(std::vector<Placement>& placements) {
    for (auto it = placements.rbegin(); it != placements.rend(); ++it) {
        if (it->placed) DeleteFileW(it->target.c_str());
        if (!it->setAside.empty()) MoveFileExW(it->setAside.c_str(), it->target.c_str(), MOVEFILE_WRITE_THROUGH);
        if (!it->temporary.empty()) DeleteFileW(it->temporary.c_str());
    }
}

}  // namespace

FileSetOutcome saveFileSet(const std::vector<std::string>& paths, const std::vector<ByteArray>& contents) {
    if (paths.size() != contents.size()) return failure(ERROR_INVALID_PARAMETER, {});
    for (const std::string& path : paths)
        if (const DWORD refused = checkReplaceable(path); refused != ERROR_SUCCESS) return failure(refused, path);

    std::vector<Placement> placements(paths.size());
    for (std::size_t k = 0; k < paths.size(); ++k) {
        placements[k].target = extendedLengthPath(toWideText(paths[k]));
        std::string temporary;
        const DWORD error = writeTemporaryFileBeside(paths[k], contents[k], temporary);
        if (error != ERROR_SUCCESS) {
            rollBack(placements);
            return failure(error, paths[k]);
        }
        placements[k].temporary = toWideText(temporary);
    }

    for (std::size_t k = 0; k < placements.size(); ++k) {
        Placement& placement = placements[k];
        DWORD error = ERROR_SUCCESS;
        if (GetFileAttributesW(placement.target.c_str()) != INVALID_FILE_ATTRIBUTES) error = setAside(placement);
        if (error == ERROR_SUCCESS) {
            if (MoveFileExW(placement.temporary.c_str(), placement.target.c_str(), MOVEFILE_WRITE_THROUGH)) {
                placement.temporary.clear();
                placement.placed = true;
            } else {
                error = GetLastError();
            }
        }
        if (error != ERROR_SUCCESS) {
            rollBack(placements);
            return failure(error, paths[k]);
        }
    }
    for (const Placement& placement : placements)
        if (!placement.setAside.empty()) DeleteFileW(placement.setAside.c_str());
    return {true, ERROR_SUCCESS, {}, {}};
}

}  // namespace pixmora
