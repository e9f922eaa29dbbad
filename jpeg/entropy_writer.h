#pragma once
// Writing entropy-coded data: bits copied from data read elsewhere, and DC
// codes written again.
#include <cstdint>

#include "jpeg/entropy_reader.h"
#include "jpeg/huffman_table.h"

namespace pixmora::jpeg {

// Appends bits to a byte buffer, stuffing a zero byte after each 0xFF as the
// data of a scan must.
class BitWriter {
public:
    explicit BitWriter(Bytes& out) : out_(out) {}
    // The lowest `count` bits (0 to 32) of `bits`, the highest of them first.
    void put(std::uint32_t bits, int count);
    // Bits [from, to) of the reader's data.
    void copy(const BitReader& reader, std::uint64_t from, std::uint64_t to);
    // Fills the last byte with 1 bits, as the encoder does, or with 0 bits.
    void finish(bool ones = true);

private:
    Bytes& out_;
    std::uint64_t buffer_ = 0;
    int pending_ = 0;
};

// Writes a DC difference in the table's code; false when it is larger than a
// baseline file writes (11 bits) or the table has no code for its size.
bool putDc(BitWriter& writer, const HuffmanTable& table, std::int64_t difference);

}  // namespace pixmora::jpeg
