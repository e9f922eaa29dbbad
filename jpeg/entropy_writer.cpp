/*
 * Writes scan data back out bit by bit. BitWriter keeps fewer than 8 pending bits in a 64-bit
 * buffer and emits full bytes, stuffing a zero after each 0xFF. copy moves bit ranges served by
 * BitReader, finish pads the last byte, and putDc encodes a DC difference with a Huffman table's
 * code.
 */
#include "jpeg/entropy_writer.h"

#include <algorithm>

namespace pixmora::jpeg {

void BitWriter::put(std::uint32_t bits, int count) {
    if (count == 0) return;
    // New bits enter at the low end, masked to `count`, so higher bits of the argument are
    // ignored.
    buffer_ = (buffer_ << count) | (bits & ((std::uint64_t{1} << count) - 1));
    pending_ += count;
    while (pending_ >= 8) {
        const auto byte = static_cast<std::uint8_t>(buffer_ >> (pending_ - 8));
        out_.push_back(byte);
        if (byte == 0xFF) out_.push_back(0);
        pending_ -= 8;
    }
    // Only the pending bits (fewer than 8) are kept, so a put of 32 bits still fits the buffer.
    buffer_ &= (std::uint64_t{1} << pending_) - 1;
}

void BitWriter::copy(const BitReader& reader, std::uint64_t from, std::uint64_t to) {
    if (to <= from) return;
    // Whole 32-bit words go straight into room made for them: with a zero
    // byte after each 0xFF, 4 bytes take at most 8.
    if (const std::uint64_t words = (to - from) / 32) {
        const std::size_t size = out_.size();
        out_.resize(size + static_cast<std::size_t>(words) * 8);
        std::uint8_t* out = out_.data() + size;
        for (std::uint64_t w = 0; w < words; ++w, from += 32) {
            buffer_ = (buffer_ << 32) | reader.peekAt(from, 32);
            // The word's four bytes sit above the pending bits, which stay pending: with pending_
            // 3, the bytes are read at shifts 27, 19, 11 and 3.
            for (int shift = pending_ + 24; shift >= pending_; shift -= 8) {
                const auto byte = static_cast<std::uint8_t>(buffer_ >> shift);
                *out++ = byte;
                if (byte == 0xFF) *out++ = 0;
            }
            buffer_ &= (std::uint64_t{1} << pending_) - 1;
        }
        // The reserved room is trimmed to the bytes actually written.
        out_.resize(static_cast<std::size_t>(out - out_.data()));
    }
    while (from < to) {
        // The remaining bits go through put() at most 24 at a time.
        const int count = static_cast<int>(std::min<std::uint64_t>(24, to - from));
        put(reader.peekAt(from, count), count);
        from += static_cast<std::uint64_t>(count);
    }
}

void BitWriter::finish(bool ones) {
    // With 3 bits pending, 5 fill bits (11111) complete the byte.
    if (pending_) put(ones ? (1u << (8 - pending_)) - 1 : 0, 8 - pending_);
}

bool putDc(BitWriter& writer, const HuffmanTable& table, std::int64_t difference) {
    const std::uint64_t magnitude = difference < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(difference)
                                                   : static_cast<std::uint64_t>(difference);
    if (magnitude >= 2048) return false;
    int size = 0;
    // size counts significant bits: magnitude 5 gives 3.
    for (std::uint64_t rest = magnitude; rest; rest >>= 1) ++size;
    const auto symbol = static_cast<std::uint8_t>(size);
    if (table.codeLength(symbol) == 0) return false;
    writer.put(table.code(symbol), table.codeLength(symbol));
    // A negative difference is written as its value less one, in `size` bits.
    if (size) writer.put(static_cast<std::uint32_t>(difference < 0 ? difference - 1 : difference), size);
    return true;
}

}  // namespace pixmora::jpeg
