#pragma once
// One Huffman table of a JPEG file (a DHT table), ready for reading codes
// and for writing symbols again.
#include <array>
#include <cstddef>
#include <cstdint>

namespace pixmora::jpeg {

class HuffmanTable {
public:
    // The codes of up to kFastBits bits, looked up by the next kFastBits bits.
    static constexpr int kFastBits = 9;

    // Builds the table from the 16 code counts of a DHT table and the
    // `available` bytes that follow them. Everything is checked before
    // anything is built: false, and the table left as it was, when the counts
    // ask for more symbols than are there or than 256, or for more codes of
    // some length than that length has room for. A table built once stays
    // defined; building it again replaces it whole.
    bool build(const std::uint8_t* counts, const std::uint8_t* values, std::size_t available);

    bool defined() const { return defined_; }
    // How many symbols the table holds (its DHT table is 17 bytes longer).
    std::size_t symbolCount() const { return symbolCount_; }

    // Of the next bits `word` (the first of them its highest bit): length << 8
    // | symbol for a code of up to kFastBits bits, 0 for a longer code.
    std::uint16_t fast(std::uint64_t word) const { return fast_[word >> (64 - kFastBits)]; }
    // The same for a code whose extra bits (an AC symbol's low four bits) fit
    // in kFastBits as well, with the length of both: one look skips both.
    std::uint16_t fastWithBits(std::uint64_t word) const { return fastWithBits_[word >> (64 - kFastBits)]; }
    // The symbol of a code longer than kFastBits bits at the start of `word`,
    // and that code's length; -1 when no code of the table begins it.
    int longCode(std::uint64_t word, int& length) const;

    // For writing a symbol: its code and the code's length (0: no code).
    std::uint16_t code(std::uint8_t symbol) const { return code_[symbol]; }
    std::uint8_t codeLength(std::uint8_t symbol) const { return codeLength_[symbol]; }

private:
    bool defined_ = false;
    std::size_t symbolCount_ = 0;
    // For each code length: the first code, the last code (-1: none), and
    // where its symbols begin in symbols_.
    std::array<std::int32_t, 17> minCode_{};
    std::array<std::int32_t, 17> maxCode_{};
    std::array<std::int32_t, 17> firstSymbol_{};
    std::array<std::uint8_t, 256> symbols_{};
    std::array<std::uint16_t, 1u << kFastBits> fast_{};
    std::array<std::uint16_t, 1u << kFastBits> fastWithBits_{};
    std::array<std::uint16_t, 256> code_{};
    std::array<std::uint8_t, 256> codeLength_{};
};

}  // namespace pixmora::jpeg
