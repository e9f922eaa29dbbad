#include "jpeg/huffman_table.h"

namespace pixmora::jpeg {
namespace {

// Whether the counts describe a table that can be built: at most `available`
// and at most 256 symbols, and canonical codes that fit their lengths (the
// codes of each length follow on from the shorter ones, so the number of
// codes given so far, doubled at each length, must stay within 2^length).
bool countsFit(const std::uint8_t* counts, std::size_t available) {
    std::size_t total = 0;
    std::uint32_t next = 0;  // the first code of the current length
    for (int length = 1; length <= 16; ++length) {
        next += counts[length - 1];
        total += counts[length - 1];
        if (next > (1u << length)) return false;
        next <<= 1;
    }
    return total <= 256 && total <= available;
}

}  // namespace

bool HuffmanTable::build(const std::uint8_t* counts, const std::uint8_t* values, std::size_t available) {
    if (!countsFit(counts, available)) return false;
    // From here on every code is below 2^length and every symbol index below
    // the number of symbols, so no write below goes astray.
    HuffmanTable built;
    std::int32_t next = 0;
    std::int32_t k = 0;
    for (int length = 1; length <= 16; ++length) {
        const int count = counts[length - 1];
        built.minCode_[length] = next;
        built.firstSymbol_[length] = k;
        for (int i = 0; i < count; ++i, ++k, ++next) {
            const std::uint8_t symbol = values[k];
            built.symbols_[static_cast<std::size_t>(k)] = symbol;
            built.code_[symbol] = static_cast<std::uint16_t>(next);
            built.codeLength_[symbol] = static_cast<std::uint8_t>(length);
            if (length > kFastBits) continue;
            const int spread = kFastBits - length;
            for (int fill = 0; fill < (1 << spread); ++fill) {
                const auto at = static_cast<std::size_t>((next << spread) | fill);
                built.fast_[at] = static_cast<std::uint16_t>(length << 8 | symbol);
                const int withBits = length + (symbol & 15);
                if (withBits <= kFastBits) built.fastWithBits_[at] = static_cast<std::uint16_t>(withBits << 8 | symbol);
            }
        }
        built.maxCode_[length] = count ? next - 1 : -1;
        next <<= 1;
    }
    built.symbolCount_ = static_cast<std::size_t>(k);
    built.defined_ = true;
    *this = built;
    return true;
}

int HuffmanTable::longCode(std::uint64_t word, int& length) const {
    const auto bits = static_cast<std::int32_t>(word >> 48);
    for (length = kFastBits + 1; length <= 16; ++length) {
        const std::int32_t code = bits >> (16 - length);
        // Codes shorter than this one were ruled out, so `code` is at least
        // minCode_ here: a canonical code's prefix passes the last code of
        // each shorter length.
        if (code <= maxCode_[length] && code >= minCode_[length])
            return symbols_[static_cast<std::size_t>(firstSymbol_[length] + code - minCode_[length])];
    }
    return -1;
}

}  // namespace pixmora::jpeg
