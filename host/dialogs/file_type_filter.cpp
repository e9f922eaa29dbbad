/*
 * Builds the zero-separated filter string the common file dialogs take, converting each caption
 * and pattern from UTF-8 to UTF-16.
 */
#include "host/dialogs/file_type_filter.h"

#include "base/text_conversion.h"

namespace pixmora::host {

std::wstring fileTypeFilter(const std::vector<FileTypeLine>& lines) {
    std::wstring filter;
    for (const FileTypeLine& line : lines) {
        filter += toWideText(line.caption);
        filter.push_back(L'\0');
        filter += toWideText(line.patterns);
        filter.push_back(L'\0');
    }
    // With no lines the string holds only this zero, and the terminator of c_str supplies the
    // second.
    filter.push_back(L'\0');
    return filter;
}

}  // namespace pixmora::host
