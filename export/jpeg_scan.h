#pragma once
// Reading the one scan of a baseline JPEG file block by block, and writing
// entropy-coded bits again: what cutting JPEG data into pieces and joining
// pieces takes. Only baseline, Huffman-coded files with one interleaved scan,
// 8-bit samples, one or three components and no restart intervals are read.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/shared_types.h"

namespace pixmora::jpeg {

struct HuffmanTable {
    bool defined = false;
    std::array<std::int32_t, 17> minCode{};
    std::array<std::int32_t, 17> maxCode{};
    std::array<std::int32_t, 17> firstSymbol{};
    std::vector<std::uint8_t> symbols;
    // The codes of up to kFastBits bits by their first kFastBits bits:
    // length << 8 | symbol.
    static constexpr int kFastBits = 9;
    std::array<std::uint16_t, 1u << kFastBits> fast{};
    // The same for AC codes whose extra bits fit in those bits as well:
    // (length + extra bits) << 8 | symbol, so that one look skips both.
    std::array<std::uint16_t, 1u << kFastBits> fastWithBits{};
    // For writing a symbol again.
    std::array<std::uint16_t, 256> code{};
    std::array<std::uint8_t, 256> codeLength{};

    bool build(const std::uint8_t* counts, const std::uint8_t* values, std::size_t available) {
        std::size_t total = 0;
        for (int length = 1; length <= 16; ++length) total += counts[length - 1];
        if (total > 256 || total > available) return false;
        symbols.assign(values, values + total);
        fast.fill(0);
        fastWithBits.fill(0);
        codeLength.fill(0);
        std::int32_t next = 0;
        std::size_t k = 0;
        for (int length = 1; length <= 16; ++length) {
            minCode[length] = next;
            firstSymbol[length] = static_cast<std::int32_t>(k);
            for (int i = 0; i < counts[length - 1]; ++i, ++k, ++next) {
                const std::uint8_t symbol = symbols[k];
                code[symbol] = static_cast<std::uint16_t>(next);
                codeLength[symbol] = static_cast<std::uint8_t>(length);
                if (length <= kFastBits)
                    for (int fill = 0; fill < (1 << (kFastBits - length)); ++fill) {
                        const auto at = static_cast<std::size_t>((next << (kFastBits - length)) | fill);
                        fast[at] = static_cast<std::uint16_t>(length << 8 | symbol);
                        const int total = length + (symbol & 15);
                        if (total <= kFastBits) fastWithBits[at] = static_cast<std::uint16_t>(total << 8 | symbol);
                    }
            }
            maxCode[length] = counts[length - 1] ? next - 1 : -1;
            if (next > (1 << length)) return false;
            next <<= 1;
        }
        defined = true;
        return true;
    }
};

struct ScanComponent {
    int horizontal = 1, vertical = 1;  // sampling factors
    int dcTable = 0, acTable = 0;
};

// A JPEG file with its one scan, and what reading the scan through found.
struct JpegScan {
    ByteArray bytes;
    std::size_t heightField = 0;     // where the SOF's height is
    std::size_t scanStart = 0;       // the first byte of entropy-coded data
    std::vector<std::uint8_t> data;  // the entropy-coded data without stuffed zero bytes
    std::vector<ScanComponent> components;
    std::array<HuffmanTable, 4> dc, ac;
    int width = 0, height = 0;
    // From reading the data through:
    struct FirstDc {
        std::uint64_t start = 0, end = 0;  // bits of the code and its extra bits
        int value = 0;                     // the difference as written (the DC itself)
    };
    std::vector<FirstDc> firstDc;
    std::vector<int> lastDc;
    std::uint64_t endBit = 0;
};

inline std::uint16_t bigEndian(const ByteArray& bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] << 8 | bytes[at + 1]);
}

// Writes the picture height into the SOF of a file's bytes, at `heightField`.
inline void setHeight(ByteArray& bytes, std::size_t heightField, std::int32_t height) {
    bytes[heightField] = static_cast<std::uint8_t>(height >> 8);
    bytes[heightField + 1] = static_cast<std::uint8_t>(height & 0xFF);
}

// Reads the markers up to the scan: a baseline, Huffman-coded picture in
// one interleaved scan without restart intervals, or false.
inline bool readHeaders(JpegScan& scan) {
    const ByteArray& b = scan.bytes;
    if (b.size() < 4 || b[0] != 0xFF || b[1] != 0xD8 || b[b.size() - 2] != 0xFF || b[b.size() - 1] != 0xD9)
        return false;
    std::size_t at = 2;
    bool frame = false;
    while (at + 4 <= b.size()) {
        if (b[at] != 0xFF) return false;
        const std::uint8_t marker = b[at + 1];
        const std::size_t length = bigEndian(b, at + 2);
        const std::size_t body = at + 4;
        if (length < 2 || at + 2 + length > b.size()) return false;
        const std::size_t end = at + 2 + length;
        if (marker == 0xC0) {
            if (length < 8 || b[body] != 8) return false;
            scan.heightField = body + 1;
            scan.height = bigEndian(b, body + 1);
            scan.width = bigEndian(b, body + 3);
            const int count = b[body + 5];
            if ((count != 1 && count != 3) || length != 8u + 3u * count) return false;
            scan.components.assign(static_cast<std::size_t>(count), {});
            for (int c = 0; c < count; ++c) {
                scan.components[c].horizontal = b[body + 7 + 3 * c] >> 4;
                scan.components[c].vertical = b[body + 7 + 3 * c] & 15;
            }
            frame = true;
        } else if (marker == 0xC4) {
            for (std::size_t t = body; t < end;) {
                if (t + 17 > end) return false;
                const int kind = b[t] >> 4, id = b[t] & 15;
                if (kind > 1 || id > 3) return false;
                HuffmanTable& table = kind == 0 ? scan.dc[id] : scan.ac[id];
                if (!table.build(&b[t + 1], &b[t + 17], end - (t + 17))) return false;
                t += 17 + table.symbols.size();
            }
        } else if (marker == 0xDA) {
            if (!frame || length != 6u + 2u * scan.components.size() || b[body] != scan.components.size()) return false;
            for (std::size_t c = 0; c < scan.components.size(); ++c) {
                scan.components[c].dcTable = b[body + 2 + 2 * c] >> 4;
                scan.components[c].acTable = b[body + 2 + 2 * c] & 15;
                if (scan.components[c].dcTable > 3 || scan.components[c].acTable > 3) return false;
            }
            const std::size_t spectral = body + 1 + 2 * scan.components.size();
            if (b[spectral] != 0 || b[spectral + 1] != 63 || b[spectral + 2] != 0) return false;
            scan.scanStart = end;
            return true;
        } else if ((marker >= 0xC1 && marker <= 0xCF) || marker == 0xDD || marker == 0xD8 || marker == 0xD9 ||
                   (marker >= 0xD0 && marker <= 0xD7)) {
            return false;  // another coding, restart intervals, or no scan
        }
        at = end;
    }
    return false;
}

// The entropy-coded data from `from` to the EOI marker without the zero
// bytes stuffed after each 0xFF; false at any marker inside it.
inline bool unstuff(const ByteArray& bytes, std::size_t from, std::vector<std::uint8_t>& data) {
    const std::size_t end = bytes.size() - 2;
    data.resize(end > from ? end - from : 0);
    std::uint8_t* out = data.data();
    for (std::size_t i = from; i < end;) {
        const void* mark = std::memchr(bytes.data() + i, 0xFF, end - i);
        const std::size_t run =
            (mark ? static_cast<std::size_t>(static_cast<const std::uint8_t*>(mark) - bytes.data()) : end) - i;
        std::memcpy(out, bytes.data() + i, run);
        out += run;
        i += run;
        if (i == end) break;
        if (i + 1 >= end || bytes[i + 1] != 0) return false;
        *out++ = 0xFF;
        i += 2;
    }
    data.resize(static_cast<std::size_t>(out - data.data()));
    return true;
}

inline bool unstuff(JpegScan& scan) { return unstuff(scan.bytes, scan.scanStart, scan.data); }

class BitReader {
public:
    explicit BitReader(const std::vector<std::uint8_t>& data) : data_(data.data()), size_(data.size()) {}
    // The next `count` bits (1 to 32) at `at`, as a number; bits past the
    // data read as 0.
    std::uint32_t peekAt(std::uint64_t at, int count) const {
        return static_cast<std::uint32_t>(wordAt(at) >> (64 - count));
    }
    // The 64 bits from bit `at` on, the first of them the highest; bits past
    // the data read as 0, and the lowest (at & 7) bits are 0.
    std::uint64_t wordAt(std::uint64_t at) const {
        const std::size_t byte = static_cast<std::size_t>(at >> 3);
        std::uint64_t word = 0;
        if (byte + 8 <= size_) {
            std::memcpy(&word, data_ + byte, 8);
            word = __builtin_bswap64(word);
        } else {
            for (std::size_t k = 0; k < 8; ++k) word = word << 8 | (byte + k < size_ ? data_[byte + k] : 0);
        }
        return word << (at & 7);
    }
    std::uint64_t bits() const { return std::uint64_t{size_} * 8; }
    std::uint64_t position = 0;

private:
    const std::uint8_t* data_;
    std::size_t size_;
};

// The symbol whose code longer than the fast tables' bits begins `word` (its first bit the
// highest), with the code's length; -1 when none does.
inline int longCodeSymbol(const HuffmanTable& table, std::uint64_t word, int& length) {
    const auto bits = static_cast<std::int32_t>(word >> 48);
    for (length = HuffmanTable::kFastBits + 1; length <= 16; ++length) {
        const std::int32_t code = bits >> (16 - length);
        if (code <= table.maxCode[length])
            return table.symbols[static_cast<std::size_t>(table.firstSymbol[length] + code - table.minCode[length])];
    }
    return -1;
}

inline int extend(std::uint32_t bits, int size) {
    return bits < (1u << (size - 1)) ? static_cast<int>(bits) - (1 << size) + 1 : static_cast<int>(bits);
}

// The tallest MCU row read: 4:2:0 sampling; 4:4:4 and grey have 8 rows.
inline constexpr int kLargestMcuHeight = 16;

struct McuLayout {
    int width = 8, height = 8;  // pixels of one MCU
    std::uint64_t perRow = 0, rows = 0;
    bool single = false;  // one component: an MCU is one block
};

inline bool mcuLayout(const JpegScan& scan, McuLayout& layout) {
    if (scan.components.empty() || scan.width <= 0 || scan.height <= 0) return false;
    int maxH = 1, maxV = 1;
    for (const ScanComponent& c : scan.components) {
        if (c.horizontal < 1 || c.horizontal > 2 || c.vertical < 1 || c.vertical > 2) return false;
        maxH = std::max(maxH, c.horizontal);
        maxV = std::max(maxV, c.vertical);
        if (!scan.dc[c.dcTable].defined || !scan.ac[c.acTable].defined) return false;
    }
    layout.single = scan.components.size() == 1;
    layout.width = layout.single ? 8 : 8 * maxH;
    layout.height = layout.single ? 8 : 8 * maxV;
    layout.perRow = static_cast<std::uint64_t>((scan.width + layout.width - 1) / layout.width);
    layout.rows = static_cast<std::uint64_t>((scan.height + layout.height - 1) / layout.height);
    return kLargestMcuHeight % layout.height == 0;
}

// Reads the scan's data one MCU at a time, keeping each component's DC value.
class McuReader {
    static constexpr int kFastShift = 64 - HuffmanTable::kFastBits;

public:
    McuReader(const JpegScan& scan, const McuLayout& layout) : McuReader(scan, scan.data, layout) {}
    // The same over the scan's data unstuffed elsewhere.
    McuReader(const JpegScan& scan, const std::vector<std::uint8_t>& data, const McuLayout& layout)
        : bits(data), dc(scan.components.size(), 0), scan_(scan), layout_(layout) {}

    // Reads the next MCU; with `firstDc`, tells where each component's first
    // DC code in it is and the difference it holds. False on data that is no
    // such MCU.
    bool read(std::vector<JpegScan::FirstDc>* firstDc = nullptr) {
        if (firstDc) firstDc->assign(scan_.components.size(), {});
        // The bits from `position` on are kept in `word`, the next one the
        // highest, `left` of them read from the data; taken from there, and
        // read again when fewer than 32 are left: a code and its extra bits
        // take at most 27.
        std::uint64_t position = bits.position;
        std::uint64_t word = 0;
        int left = 0;
        const auto take = [&](int count) {
            word <<= count;
            left -= count;
            position += static_cast<std::uint64_t>(count);
        };
        const auto ensure = [&] {
            if (left < 32) {
                word = bits.wordAt(position);
                left = 64 - static_cast<int>(position & 7);
            }
        };
        for (std::size_t c = 0; c < scan_.components.size(); ++c) {
            const ScanComponent& component = scan_.components[c];
            const HuffmanTable& dcTable = scan_.dc[component.dcTable];
            const HuffmanTable& ac = scan_.ac[component.acTable];
            const int blocks = layout_.single ? 1 : component.horizontal * component.vertical;
            for (int block = 0; block < blocks; ++block) {
                ensure();
                const std::uint64_t start = position;
                int size;
                if (const std::uint16_t entry = dcTable.fast[word >> kFastShift]) {
                    take(entry >> 8);
                    size = entry & 0xFF;
                } else {
                    int length = 0;
                    size = longCodeSymbol(dcTable, word, length);
                    if (size < 0) return false;
                    take(length);
                }
                if (size > 11) return false;
                int difference = 0;
                if (size) {
                    difference = extend(static_cast<std::uint32_t>(word >> (64 - size)), size);
                    take(size);
                }
                if (firstDc && block == 0) (*firstDc)[c] = {start, position, difference};
                dc[c] += difference;
                for (int k = 1; k < 64;) {
                    ensure();
                    if (const std::uint16_t entry = ac.fastWithBits[word >> kFastShift]) {
                        take(entry >> 8);
                        const int run = (entry >> 4) & 15;
                        if ((entry & 15) == 0) {
                            if (run != 15) break;
                            k += 16;
                            continue;
                        }
                        k += run;
                        if (++k > 64) return false;
                        continue;
                    }
                    // A code whose extra bits do not fit in the fast tables' bits,
                    // or a longer code.
                    int length = 0, runSize;
                    if (const std::uint16_t code = ac.fast[word >> kFastShift]) {
                        length = code >> 8;
                        runSize = code & 0xFF;
                    } else {
                        runSize = longCodeSymbol(ac, word, length);
                        if (runSize < 0) return false;
                    }
                    take(length);
                    const int run = runSize >> 4, extra = runSize & 15;
                    if (extra == 0) {
                        if (run != 15) break;
                        k += 16;
                        continue;
                    }
                    k += run;
                    take(extra);
                    if (++k > 64) return false;
                }
                if (position > bits.bits()) return false;
            }
        }
        bits.position = position;
        return true;
    }
    // True when nothing but the padding 1 bits of the last byte follow.
    bool atPaddedEnd() const {
        const std::uint64_t padding = bits.bits() - bits.position;
        return padding < 8 &&
               (padding == 0 || bits.peekAt(bits.position, static_cast<int>(padding)) == (1u << padding) - 1);
    }

    BitReader bits;
    std::vector<int> dc;

private:
    const JpegScan& scan_;
    McuLayout layout_;
};

// Reads every block of the scan: the first DC code of each component, the
// last DC values, and where the data ends (followed only by padding 1 bits).
inline bool readThrough(JpegScan& scan) {
    McuLayout layout;
    if (!mcuLayout(scan, layout)) return false;
    McuReader reader(scan, layout);
    const std::uint64_t mcus = layout.perRow * layout.rows;
    for (std::uint64_t mcu = 0; mcu < mcus; ++mcu)
        if (!reader.read(mcu == 0 ? &scan.firstDc : nullptr)) return false;
    scan.lastDc = reader.dc;
    scan.endBit = reader.bits.position;
    return reader.atPaddedEnd();
}

// Writes bits, stuffing a zero byte after each 0xFF as the data of a scan must.
class BitWriter {
public:
    explicit BitWriter(ByteArray& out) : out_(out) {}
    void put(std::uint32_t bits, int count) {
        if (count == 0) return;
        buffer_ = (buffer_ << count) | (bits & ((std::uint64_t{1} << count) - 1));
        pending_ += count;
        while (pending_ >= 8) {
            const auto byte = static_cast<std::uint8_t>(buffer_ >> (pending_ - 8));
            out_.push_back(byte);
            if (byte == 0xFF) out_.push_back(0);
            pending_ -= 8;
        }
        buffer_ &= (std::uint64_t{1} << pending_) - 1;
    }
    void copy(const BitReader& reader, std::uint64_t from, std::uint64_t to) {
        // Whole 32-bit words go straight into room made for them: with a zero
        // byte after each 0xFF, 4 bytes take at most 8.
        if (const std::uint64_t words = (to - from) / 32) {
            const std::size_t size = out_.size();
            out_.resize(size + static_cast<std::size_t>(words) * 8);
            std::uint8_t* out = out_.data() + size;
            for (std::uint64_t w = 0; w < words; ++w, from += 32) {
                buffer_ = (buffer_ << 32) | reader.peekAt(from, 32);
                for (int shift = pending_ + 24; shift >= pending_; shift -= 8) {
                    const auto byte = static_cast<std::uint8_t>(buffer_ >> shift);
                    *out++ = byte;
                    if (byte == 0xFF) *out++ = 0;
                }
                buffer_ &= (std::uint64_t{1} << pending_) - 1;
            }
            out_.resize(static_cast<std::size_t>(out - out_.data()));
        }
        while (from < to) {
            const int count = static_cast<int>(std::min<std::uint64_t>(24, to - from));
            put(reader.peekAt(from, count), count);
            from += static_cast<std::uint64_t>(count);
        }
    }
    // Fills the last byte with 1 bits, as the encoder does, or with 0 bits.
    void finish(std::uint32_t fill = 1) {
        if (pending_) put(fill ? (1u << (8 - pending_)) - 1 : 0, 8 - pending_);
    }

private:
    ByteArray& out_;
    std::uint64_t buffer_ = 0;
    int pending_ = 0;
};

inline bool putDc(BitWriter& writer, const HuffmanTable& table, int value) {
    int size = 0;
    for (int magnitude = std::abs(value); magnitude; magnitude >>= 1) ++size;
    if (size > 11 || table.codeLength[size] == 0) return false;
    writer.put(table.code[size], table.codeLength[size]);
    if (size) writer.put(static_cast<std::uint32_t>(value < 0 ? value - 1 : value), size);
    return true;
}

}  // namespace pixmora::jpeg
