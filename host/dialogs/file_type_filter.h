#pragma once
// The type list of the system's open and save dialogs.
#include <string>
#include <vector>

namespace pixmora::host {

// One line of the list: its caption and its patterns ("*.jpg;*.jpeg").
struct FileTypeLine {
    std::string caption;
    std::string patterns;
};

// The list as the dialogs take it: caption, zero, patterns, zero, ..., and a
// second zero at the end.
std::wstring fileTypeFilter(const std::vector<FileTypeLine>& lines);

}  // namespace pixmora::host
