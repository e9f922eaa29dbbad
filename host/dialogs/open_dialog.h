#pragma once
// The system's standard dialog for choosing files to open.
#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

#include "host/dialogs/file_type_filter.h"

namespace pixmora::host {

struct ChosenFiles {
    std::vector<std::string> paths;  // full paths (UTF-8) in the dialog's order; none when cancelled
    bool tooMany = false;            // more were chosen than the dialog's answer could hold
};

// Asks for one file or several, modal to `owner`, offering the types (the
// first chosen at first).
ChosenFiles askOpenPaths(HWND owner, std::string_view title, const std::vector<FileTypeLine>& types);

// The paths of the dialog's answer to a choice of several files: the folder,
// then each name, every one ending in a zero and a second zero at the end; or
// one full path when one file was chosen.
std::vector<std::string> pathsOfOpenAnswer(const wchar_t* answer);

}  // namespace pixmora::host
