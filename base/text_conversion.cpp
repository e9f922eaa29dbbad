/*
 * Converts between UTF-8 and UTF-16 with the bound Windows functions in two calls, one to measure
 * the result and one to write it.
 */
#include "base/text_conversion.h"

#include <climits>

#include "base/runtime_binding.h"

namespace pixmora {
namespace sys {

// Bound by name like every system function the program calls.
PIXMORA_BIND(L"kernel32.dll", MultiByteToWideChar);
PIXMORA_BIND(L"kernel32.dll", WideCharToMultiByte);

}  // namespace sys

std::wstring toWideText(std::string_view text) {
    // A text longer than the int length the system takes gives "", not a shortened copy.
    if (text.empty() || text.size() > INT_MAX) return {};
    const int length = static_cast<int>(text.size());
    // The length is passed, not -1, so no terminating zero is counted and zeros inside the text
    // convert too.
    int units = sys::MultiByteToWideChar(CP_UTF8, 0, text.data(), length, nullptr, 0);
    if (units <= 0) return {};
    std::wstring wide(static_cast<size_t>(units), L'\0');
    units = sys::MultiByteToWideChar(CP_UTF8, 0, text.data(), length, wide.data(), units);
    // A failed second call leaves an empty string rather than one of zeros.
    wide.resize(units > 0 ? static_cast<size_t>(units) : 0);
    return wide;
}

std::string wideToText(std::wstring_view wide) {
    if (wide.empty() || wide.size() > INT_MAX) return {};
    const int length = static_cast<int>(wide.size());
    int bytes = sys::WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, nullptr, 0, nullptr, nullptr);
    if (bytes <= 0) return {};
    std::string text(static_cast<size_t>(bytes), '\0');
    bytes = sys::WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, text.data(), bytes, nullptr, nullptr);
    text.resize(bytes > 0 ? static_cast<size_t>(bytes) : 0);
    return text;
}

// A null pointer cannot make a string_view, hence the check.
std::string wideToText(const wchar_t* wide) { return wide ? wideToText(std::wstring_view(wide)) : std::string(); }

}  // namespace pixmora
