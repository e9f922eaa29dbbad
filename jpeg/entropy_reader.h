#pragma once
// Reading the entropy-coded data of a scan MCU by MCU, as a decoder does,
// keeping where each block's codes are and each component's DC value.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "jpeg/jpeg_headers.h"

namespace pixmora::jpeg {

// The scan's data from byte `from` to the file's EOI without the zero bytes
// stuffed after each 0xFF; false at any marker inside it.
bool unstuff(const Bytes& bytes, std::size_t from, std::vector<std::uint8_t>& data);

class BitReader {
public:
    explicit BitReader(const std::vector<std::uint8_t>& data) : data_(data.data()), size_(data.size()) {}
    // The 64 bits from bit `at` on, the first of them the highest; bits past
    // the data read as 0.
    std::uint64_t wordAt(std::uint64_t at) const;
    // The next `count` bits (1 to 32) at `at`, as a number.
    std::uint32_t peekAt(std::uint64_t at, int count) const {
        return static_cast<std::uint32_t>(wordAt(at) >> (64 - count));
    }
    std::uint64_t bits() const { return std::uint64_t{size_} * 8; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
};

// An MCU row is at most this tall (2 × 2 sampling); stripes and pieces are cut
// at multiples of it, which are MCU rows of every sampling read here.
inline constexpr int kLargestMcuHeight = 16;

struct McuLayout {
    int width = 8, height = 8;  // pixels of one MCU
    std::uint64_t perRow = 0, rows = 0;
    bool single = false;  // one component: an MCU is one block
};

// The MCUs of the scan; false for sampling factors other than 1 and 2, more
// than 10 blocks in an MCU, a component without its tables, or an empty picture.
bool mcuLayout(const JpegHeaders& headers, McuLayout& layout);

// Where a component's first DC code in an MCU is, and the difference it holds.
struct DcCode {
    std::uint64_t start = 0, end = 0;  // bits of the code and its extra bits
    std::int32_t difference = 0;
};

// Reads the scan's data one MCU at a time. The DC values are summed in 64
// bits: a damaged file can step them past any 32-bit range.
class McuReader {
public:
    McuReader(const JpegHeaders& headers, const McuLayout& layout, const std::vector<std::uint8_t>& data)
        : bits_(data), dc_(headers.components.size(), 0), headers_(headers), layout_(layout) {}

    // Reads the next MCU; with `firstDc`, tells where each component's first
    // DC code in it is. False on data that is no such MCU.
    bool read(std::vector<DcCode>* firstDc = nullptr);
    // Reads `count` MCUs; false as read() is.
    bool skip(std::uint64_t count);
    // True when nothing but padding 1 bits of the last byte follows.
    bool atPaddedEnd() const;

    std::uint64_t position() const { return position_; }
    const std::vector<std::int64_t>& dc() const { return dc_; }
    const BitReader& bits() const { return bits_; }

private:
    BitReader bits_;
    std::uint64_t position_ = 0;
    std::vector<std::int64_t> dc_;
    const JpegHeaders& headers_;
    McuLayout layout_;
};

// A scan read through: its data, the first DC code of each component, the
// last DC values, and the bit where the data ends.
struct ReadScan {
    JpegHeaders headers;
    McuLayout layout;
    std::vector<std::uint8_t> data;
    std::vector<DcCode> firstDc;
    std::vector<std::int64_t> lastDc;
    std::uint64_t endBit = 0;
};

// Reads the headers and every MCU of `scan.headers.bytes`; false unless the
// data holds all the MCUs the headers say, and, with `toPaddedEnd`, nothing
// after them but the padding 1 bits of the last byte.
bool readThrough(ReadScan& scan, bool toPaddedEnd = true);

}  // namespace pixmora::jpeg
