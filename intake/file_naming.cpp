/*
 * Converts a path's UTF-8 text to UTF-16 for the shell path functions and back, giving either the
 * path's extension or its file name without the extension.
 */
#include "intake/file_naming.h"

#include <cwchar>

#include "base/text_conversion.h"
#include "intake/drop_api.h"

namespace pixmora {

std::string fileExtensionOf(std::string_view path) {
    const std::wstring wide = toWideText(path);
    const wchar_t* extension = dropapi::PathFindExtensionW.callOr(static_cast<LPWSTR>(nullptr), wide.c_str());
    // A null result gives an empty string.
    return extension ? wideToText(extension) : std::string();
}

std::string fileTitleOf(std::string_view path) {
    const std::wstring wide = toWideText(path);
    const wchar_t* found = dropapi::PathFindFileNameW.callOr(static_cast<LPWSTR>(nullptr), wide.c_str());
    // With no file name found, the whole path stands as the name.
    const std::wstring name = found ? found : wide.c_str();
    // A name ending in a backslash gives no title.
    if (!name.empty() && name.back() == L'\\') return {};
    const wchar_t* extension = dropapi::PathFindExtensionW.callOr(static_cast<LPWSTR>(nullptr), name.c_str());
    const size_t extensionLength = extension ? std::wcslen(extension) : 0;
    // Only the extension's length is cut from the end, so "cat.png" loses ".png" (four characters)
    // and gives "cat"; a name without an extension stays whole.
    return wideToText(std::wstring_view(name).substr(0, name.size() - extensionLength));
}

}  // namespace pixmora
