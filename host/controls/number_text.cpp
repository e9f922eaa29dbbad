/*
 * Converts texts to numbers and back. Both parsers first turn the UTF-8 text into ASCII:
 * full-width digits, signs, point and ideographic space become their ASCII forms, and any other
 * non-ASCII character becomes a byte that stops a number. textToNumber then finds the longest
 * decimal prefix by hand and gives only that to strtod. textToWholeNumber adds up the digits
 * itself and saturates at the 64-bit limits.
 */
#include "host/controls/number_text.h"

#include <cstdio>
#include <cstdlib>
#include <limits>

#include "base/text_conversion.h"

namespace pixmora::host {
namespace {

// The text with full-width digits, signs, point and space made ASCII; other
// characters become a character that ends any number.
std::string asciiNumberText(std::string_view text) {
    const std::wstring wide = toWideText(text);
    std::string ascii;
    ascii.reserve(wide.size());
    for (wchar_t c : wide) {
        // U+FF10 to U+FF19 are the full-width digits, so U+FF13 gives '0' + 3 = '3'.
        if (c >= L'\xFF10' && c <= L'\xFF19')
            ascii += static_cast<char>('0' + (c - L'\xFF10'));
        else if (c == L'\xFF0B')
            ascii += '+';
        else if (c == L'\xFF0D')
            ascii += '-';
        else if (c == L'\xFF0E')
            ascii += '.';
        else if (c == L'\x3000')
            ascii += ' ';
        else if (c > 0 && c < 0x80)
            ascii += static_cast<char>(c);
        else
            ascii += '\x01';
    }
    return ascii;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

double textToNumber(std::string_view text) {
    const std::string ascii = asciiNumberText(text);
    size_t i = 0;
    while (i < ascii.size() && (ascii[i] == ' ' || ascii[i] == '\t')) ++i;
    // start includes the sign, so strtod sees it.
    const size_t start = i;
    if (i < ascii.size() && (ascii[i] == '+' || ascii[i] == '-')) ++i;
    size_t digits = 0;
    while (i < ascii.size() && isDigit(ascii[i])) ++i, ++digits;
    if (i < ascii.size() && ascii[i] == '.') {
        ++i;
        while (i < ascii.size() && isDigit(ascii[i])) ++i, ++digits;
    }
    // A lone sign or point, as in "-.", has no digits and gives 0.
    if (digits == 0) return 0.0;
    // The exponent is taken only when a digit follows its optional sign. In "2e+", i stays after
    // "2", so strtod reads "2".
    if (i < ascii.size() && (ascii[i] == 'e' || ascii[i] == 'E')) {
        size_t j = i + 1;
        if (j < ascii.size() && (ascii[j] == '+' || ascii[j] == '-')) ++j;
        if (j < ascii.size() && isDigit(ascii[j])) {
            while (j < ascii.size() && isDigit(ascii[j])) ++j;
            i = j;
        }
    }
    // strtod reads exactly the part checked above; it never sees hex or "inf".
    return std::strtod(ascii.substr(start, i - start).c_str(), nullptr);
}

std::string numberToText(double value) {
    char buffer[64];
    // At most 13 significant digits: 0.1+0.2 prints "0.3", and 1e20 prints "1e+20".
    std::snprintf(buffer, sizeof buffer, "%.13g", value);
    return buffer;
}

std::int64_t textToWholeNumber(std::string_view text) {
    const std::string ascii = asciiNumberText(text);
    size_t i = 0;
    while (i < ascii.size() && (ascii[i] == ' ' || ascii[i] == '\t')) ++i;
    bool negative = false;
    if (i < ascii.size() && (ascii[i] == '+' || ascii[i] == '-')) negative = ascii[i++] == '-';
    constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
    std::uint64_t magnitude = 0;
    // A negative value may reach one more than the maximum, so "-9223372036854775808" is read
    // exactly.
    const std::uint64_t limit = negative ? static_cast<std::uint64_t>(kMax) + 1 : static_cast<std::uint64_t>(kMax);
    for (; i < ascii.size() && isDigit(ascii[i]); ++i) {
        const unsigned digit = static_cast<unsigned>(ascii[i] - '0');
        // Tests magnitude * 10 + digit > limit without overflowing. With the positive limit,
        // magnitude 922337203685477580 and digit 8 give (9223372036854775807 - 8) / 10 =
        // 922337203685477579, which is less than magnitude, so the value saturates; digit 7 still
        // fits exactly.
        if (magnitude > (limit - digit) / 10) {
            // Any digits after the limit is reached are ignored.
            magnitude = limit;  // saturate
            break;
        }
        magnitude = magnitude * 10 + digit;
    }
    if (negative)
        return magnitude == limit ? std::numeric_limits<std::int64_t>::min() : -static_cast<std::int64_t>(magnitude);
    return static_cast<std::int64_t>(magnitude);
}

}  // namespace pixmora::host
