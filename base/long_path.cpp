/*
 * Turns a path into its extended-length form: it makes the path full with GetFullPathNameW, then
 * prefixes it by kind.
 */
#include "base/long_path.h"

#include <windows.h>

namespace pixmora {
namespace {

bool startsWith(const std::wstring& text, const wchar_t* prefix) { return text.rfind(prefix, 0) == 0; }

}  // namespace

std::wstring extendedLengthPath(const std::wstring& path) {
    if (path.empty() || startsWith(path, L"\\\\?\\") || startsWith(path, L"\\\\.\\")) return path;
    const DWORD needed = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (needed == 0) return path;
    std::wstring full(needed, L'\0');
    const DWORD length = GetFullPathNameW(path.c_str(), needed, full.data(), nullptr);
    // A result at or past `needed` is a size asked for, not a length written, so the path comes
    // back as given.
    if (length == 0 || length >= needed) return path;
    full.resize(length);
    if (startsWith(full, L"\\\\?\\") || startsWith(full, L"\\\\.\\")) return full;
    // "\\server\share\a" becomes "\\?\UNC\server\share\a", its two leading backslashes dropped.
    if (startsWith(full, L"\\\\")) return L"\\\\?\\UNC\\" + full.substr(2);
    if (full.size() >= 3 && full[1] == L':' && full[2] == L'\\') return L"\\\\?\\" + full;
    return path;
}

}  // namespace pixmora
