/*
 * Walks a baseline scan's entropy-coded data the way a decoder does, without producing pixels.
 * unstuff first strips the stuffed zeros into a plain buffer, and BitReader serves 64-bit windows
 * of it. mcuLayout derives the MCU grid from the headers, and McuReader decodes Huffman codes
 * block by block, summing each component's DC differences and noting where each first DC code
 * lies. readThrough chains these steps in that order and checks that the data ends right after the
 * last MCU.
 */
#include "jpeg/entropy_reader.h"

#include <algorithm>
#include <cstring>

namespace pixmora::jpeg {
namespace {

// The value of a coefficient written in `size` extra bits (1 to 16).
std::int32_t extend(std::uint32_t bits, int size) {
    // Values below half the range are negative: with size 3, bits 010 (2) are below 4 and give 2 -
    // 8 + 1 = -5, while 110 (6) stays 6.
    return bits < (1u << (size - 1)) ? static_cast<std::int32_t>(bits) - (1 << size) + 1
                                     : static_cast<std::int32_t>(bits);
}

// The largest DC difference a baseline file writes takes 11 bits.
constexpr int kLargestDcSize = 11;
// A decoder refuses an interleaved MCU of more blocks.
constexpr int kLargestBlocksPerMcu = 10;

}  // namespace

bool unstuff(const Bytes& bytes, std::size_t from, std::vector<std::uint8_t>& data) {
    // The last two bytes are left out as the end marker; input shorter than that yields empty
    // data.
    const std::size_t end = bytes.size() >= 2 ? bytes.size() - 2 : 0;
    data.resize(end > from ? end - from : 0);
    std::uint8_t* out = data.data();
    for (std::size_t i = from; i < end;) {
        // memchr finds the next 0xFF, and the bytes before it are copied as one run.
        const void* mark = std::memchr(bytes.data() + i, 0xFF, end - i);
        const std::size_t run =
            (mark ? static_cast<std::size_t>(static_cast<const std::uint8_t*>(mark) - bytes.data()) : end) - i;
        if (run) std::memcpy(out, bytes.data() + i, run);
        out += run;
        i += run;
        if (i == end) break;
        // A 0xFF must be followed by a stuffed zero; anything else, or a 0xFF as the final byte,
        // is a marker inside the scan.
        if (end - i < 2 || bytes[i + 1] != 0) return false;
        *out++ = 0xFF;
        i += 2;
    }
    // Shrunk to what was written, one byte fewer for each stuffed pair.
    data.resize(static_cast<std::size_t>(out - data.data()));
    return true;
}

std::uint64_t BitReader::wordAt(std::uint64_t at) const {
    const std::uint64_t byte = at >> 3;
    std::uint64_t word = 0;
    // Eight whole bytes are loaded and byte-swapped so that the first one is highest; near the
    // end, bytes are assembled one by one with zeros past the data.
    if (byte < size_ && size_ - byte >= 8) {
        std::memcpy(&word, data_ + byte, 8);
        word = __builtin_bswap64(word);
    } else {
        for (std::uint64_t k = 0; k < 8; ++k) word = word << 8 | (byte + k < size_ ? data_[byte + k] : 0);
    }
    // The bits before `at` are shifted out, so the low (at & 7) bits are zeros, not data; ensure()
    // counts only 64 - (position & 7) bits as read for this reason.
    return word << (at & 7);
}

bool mcuLayout(const JpegHeaders& headers, McuLayout& layout) {
    if (headers.components.empty() || headers.width <= 0 || headers.height <= 0) return false;
    int maxH = 1, maxV = 1, blocks = 0;
    for (const ScanComponent& c : headers.components) {
        if (c.horizontal < 1 || c.horizontal > 2 || c.vertical < 1 || c.vertical > 2) return false;
        maxH = std::max(maxH, c.horizontal);
        maxV = std::max(maxV, c.vertical);
        blocks += c.horizontal * c.vertical;
        if (!headers.dc[static_cast<std::size_t>(c.dcTable)].defined() ||
            !headers.ac[static_cast<std::size_t>(c.acTable)].defined())
            return false;
    }
    layout.single = headers.components.size() == 1;
    // The block limit applies only to interleaved scans; a single-component scan reads one block
    // per MCU, whatever its factors.
    if (!layout.single && blocks > kLargestBlocksPerMcu) return false;
    layout.width = layout.single ? 8 : 8 * maxH;
    layout.height = layout.single ? 8 : 8 * maxV;
    // Rounded up: a width of 100 with 16-wide MCUs gives 7 per row.
    layout.perRow = static_cast<std::uint64_t>((headers.width + layout.width - 1) / layout.width);
    layout.rows = static_cast<std::uint64_t>((headers.height + layout.height - 1) / layout.height);
    // With factors of 1 or 2 the height is 8 or 16, and both divide kLargestMcuHeight.
    return kLargestMcuHeight % layout.height == 0;
}

bool McuReader::read(std::vector<DcCode>* firstDc) {
    if (firstDc) firstDc->assign(headers_.components.size(), {});
    // The bits from `position` on are kept in `word`, the next one the
    // highest, `left` of them read from the data; taken from there, and read
    // again when fewer than 32 are left: a code and its extra bits take at
    // most 16 + 15.
    std::uint64_t position = position_;
    std::uint64_t word = 0;
    int left = 0;
    const auto take = [&](int count) {
        word <<= count;
        left -= count;
        position += static_cast<std::uint64_t>(count);
    };
    const auto ensure = [&] {
        // A reload happens when fewer than 32 bits remain, enough for any code plus its extra
        // bits.
        if (left < 32) {
            word = bits_.wordAt(position);
            left = 64 - static_cast<int>(position & 7);
        }
    };
    // A code of the table at the start of `word`: its symbol, taken; -1 when none.
    const auto symbol = [&](const HuffmanTable& table) {
        // A nonzero fast entry holds the code length in its high byte and the symbol in its low
        // byte; zero sends the lookup to the longer codes.
        if (const std::uint16_t entry = table.fast(word)) {
            take(entry >> 8);
            return entry & 0xFF;
        }
        int length = 0;
        const int found = table.longCode(word, length);
        if (found >= 0) take(length);
        return found;
    };
    for (std::size_t c = 0; c < headers_.components.size(); ++c) {
        const ScanComponent& component = headers_.components[c];
        const HuffmanTable& dcTable = headers_.dc[static_cast<std::size_t>(component.dcTable)];
        const HuffmanTable& ac = headers_.ac[static_cast<std::size_t>(component.acTable)];
        const int blocks = layout_.single ? 1 : component.horizontal * component.vertical;
        for (int block = 0; block < blocks; ++block) {
            ensure();
            const std::uint64_t start = position;
            const int size = symbol(dcTable);
            // Refusing sizes above 11 also keeps the code plus its extra bits within the bits
            // ensure() guarantees.
            if (size < 0 || size > kLargestDcSize) return false;
            std::int32_t difference = 0;
            if (size) {
                difference = extend(static_cast<std::uint32_t>(word >> (64 - size)), size);
                take(size);
            }
            // Only block 0 of each component is recorded, spanning from before its code to after
            // its extra bits.
            if (firstDc && block == 0) (*firstDc)[c] = {start, position, difference};
            dc_[c] += difference;
            for (int k = 1; k < 64;) {
                ensure();
                // The entry's length covers the code and the coefficient's extra bits; the value
                // itself is not needed, so both are taken at once.
                if (const std::uint16_t entry = ac.fastWithBits(word)) {
                    // A short code and its extra bits at once.
                    take(entry >> 8);
                    const int run = (entry >> 4) & 15;
                    if ((entry & 15) == 0) {
                        // Symbol 0x00 ends the block early; 0xF0 stands for sixteen zero
                        // coefficients.
                        if (run != 15) break;  // end of block
                        k += 16;
                        continue;
                    }
                    // Each coefficient advances k by its zero run plus one; reaching exactly 64
                    // ends the block, and going past it is invalid.
                    k += run + 1;
                    if (k > 64) return false;
                    continue;
                }
                const int runSize = symbol(ac);
                if (runSize < 0) return false;
                const int run = runSize >> 4, extra = runSize & 15;
                if (extra == 0) {
                    if (run != 15) break;
                    k += 16;
                    continue;
                }
                take(extra);
                k += run + 1;
                if (k > 64) return false;
            }
            // Bits past the data read as zeros, so a block that ends beyond the data means the
            // data ran short.
            if (position > bits_.bits()) return false;
        }
    }
    // position_ moves only when the whole MCU reads, although dc_ has already been summed.
    position_ = position;
    return true;
}

bool McuReader::skip(std::uint64_t count) {
    for (std::uint64_t mcu = 0; mcu < count; ++mcu)
        if (!read()) return false;
    return true;
}

bool McuReader::atPaddedEnd() const {
    if (position_ > bits_.bits()) return false;
    const std::uint64_t padding = bits_.bits() - position_;
    // The leftover must be under a byte and all ones: 3 bits left must read 111, which is 7.
    return padding < 8 && (padding == 0 || bits_.peekAt(position_, static_cast<int>(padding)) == (1u << padding) - 1);
}

bool readThrough(ReadScan& scan, bool toPaddedEnd) {
    if (!readHeaders(scan.headers) || !mcuLayout(scan.headers, scan.layout) ||
        !unstuff(scan.headers.bytes, scan.headers.scanStart, scan.data))
        return false;
    McuReader reader(scan.headers, scan.layout, scan.data);
    // The first MCU records the DC codes and the rest are only read; mcuLayout refuses empty
    // pictures, so the count is at least 1.
    if (!reader.read(&scan.firstDc) || !reader.skip(scan.layout.perRow * scan.layout.rows - 1)) return false;
    scan.lastDc = reader.dc();
    scan.endBit = reader.position();
    return !toPaddedEnd || reader.atPaddedEnd();
}

}  // namespace pixmora::jpeg
