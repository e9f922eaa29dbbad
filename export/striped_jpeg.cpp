#include "export/striped_jpeg.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

#include "imaging/decoded_picture.h"
#include "imaging/guid_text.h"

namespace pixmora {
namespace {

// Stripes begin at multiples of this many rows: an MCU row of 4:2:0 (or
// 4:4:4, or grey) sampling.
constexpr std::int32_t kStripeRowStep = 16;

struct HuffmanTable {
    bool defined = false;
    std::array<std::int32_t, 17> minCode{};
    std::array<std::int32_t, 17> maxCode{};
    std::array<std::int32_t, 17> firstSymbol{};
    std::vector<std::uint8_t> symbols;
    // The codes of up to 9 bits by their first 9 bits: length << 8 | symbol.
    std::array<std::uint16_t, 512> fast{};
    // For writing a symbol again.
    std::array<std::uint16_t, 256> code{};
    std::array<std::uint8_t, 256> codeLength{};

    bool build(const std::uint8_t* counts, const std::uint8_t* values, std::size_t available) {
        std::size_t total = 0;
        for (int length = 1; length <= 16; ++length) total += counts[length - 1];
        if (total > 256 || total > available) return false;
        symbols.assign(values, values + total);
        fast.fill(0);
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
                if (length <= 9)
                    for (int fill = 0; fill < (1 << (9 - length)); ++fill)
                        fast[static_cast<std::size_t>((next << (9 - length)) | fill)] =
                            static_cast<std::uint16_t>(length << 8 | symbol);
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

// What the joining needs of one encoded stripe.
struct EncodedStripe {
    ByteArray bytes;
    std::size_t heightField = 0;  // where the SOF's height is
    std::size_t scanStart = 0;    // the first byte of entropy-coded data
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

std::uint16_t bigEndian(const ByteArray& bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] << 8 | bytes[at + 1]);
}

// Reads the markers up to the scan: a baseline, Huffman-coded picture in
// one interleaved scan without restart intervals, or false.
bool readHeaders(EncodedStripe& stripe) {
    const ByteArray& b = stripe.bytes;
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
            stripe.heightField = body + 1;
            stripe.height = bigEndian(b, body + 1);
            stripe.width = bigEndian(b, body + 3);
            const int count = b[body + 5];
            if ((count != 1 && count != 3) || length != 8u + 3u * count) return false;
            stripe.components.assign(static_cast<std::size_t>(count), {});
            for (int c = 0; c < count; ++c) {
                stripe.components[c].horizontal = b[body + 7 + 3 * c] >> 4;
                stripe.components[c].vertical = b[body + 7 + 3 * c] & 15;
            }
            frame = true;
        } else if (marker == 0xC4) {
            for (std::size_t t = body; t < end;) {
                if (t + 17 > end) return false;
                const int kind = b[t] >> 4, id = b[t] & 15;
                if (kind > 1 || id > 3) return false;
                HuffmanTable& table = kind == 0 ? stripe.dc[id] : stripe.ac[id];
                if (!table.build(&b[t + 1], &b[t + 17], end - (t + 17))) return false;
                t += 17 + table.symbols.size();
            }
        } else if (marker == 0xDA) {
            if (!frame || length != 6u + 2u * stripe.components.size() || b[body] != stripe.components.size())
                return false;
            for (std::size_t c = 0; c < stripe.components.size(); ++c) {
                stripe.components[c].dcTable = b[body + 2 + 2 * c] >> 4;
                stripe.components[c].acTable = b[body + 2 + 2 * c] & 15;
                if (stripe.components[c].dcTable > 3 || stripe.components[c].acTable > 3) return false;
            }
            const std::size_t spectral = body + 1 + 2 * stripe.components.size();
            if (b[spectral] != 0 || b[spectral + 1] != 63 || b[spectral + 2] != 0) return false;
            stripe.scanStart = end;
            return true;
        } else if ((marker >= 0xC1 && marker <= 0xCF) || marker == 0xDD || marker == 0xD8 || marker == 0xD9 ||
                   (marker >= 0xD0 && marker <= 0xD7)) {
            return false;  // another coding, restart intervals, or no scan
        }
        at = end;
    }
    return false;
}

// The entropy-coded data without the zero bytes stuffed after each 0xFF; false
// at any marker inside it.
bool unstuff(EncodedStripe& stripe) {
    const ByteArray& b = stripe.bytes;
    const std::size_t end = b.size() - 2;
    stripe.data.clear();
    stripe.data.reserve(end - stripe.scanStart);
    for (std::size_t i = stripe.scanStart; i < end; ++i) {
        stripe.data.push_back(b[i]);
        if (b[i] == 0xFF) {
            if (i + 1 >= end || b[i + 1] != 0) return false;
            ++i;
        }
    }
    return true;
}

class BitReader {
public:
    explicit BitReader(const std::vector<std::uint8_t>& data) : data_(data.data()), size_(data.size()) {}
    // The next `count` bits (at most 24) at `at`, as a number.
    std::uint32_t peekAt(std::uint64_t at, int count) const {
        const std::size_t byte = static_cast<std::size_t>(at >> 3);
        std::uint32_t word = 0;
        for (std::size_t k = 0; k < 4; ++k) word = word << 8 | (byte + k < size_ ? data_[byte + k] : 0);
        return (word << (at & 7)) >> (32 - count);
    }
    std::uint32_t peek(int count) const { return peekAt(position, count); }
    std::uint32_t take(int count) {
        const std::uint32_t bits = peek(count);
        position += static_cast<std::uint64_t>(count);
        return bits;
    }
    int symbol(const HuffmanTable& table) {
        const std::uint16_t entry = table.fast[peek(9)];
        if (entry) {
            position += entry >> 8;
            return entry & 0xFF;
        }
        const std::uint32_t bits = peek(16);
        for (int length = 10; length <= 16; ++length) {
            const auto code = static_cast<std::int32_t>(bits >> (16 - length));
            if (code <= table.maxCode[length]) {
                position += static_cast<std::uint64_t>(length);
                return table.symbols[static_cast<std::size_t>(table.firstSymbol[length] + code - table.minCode[length])];
            }
        }
        return -1;
    }
    std::uint64_t bits() const { return std::uint64_t{size_} * 8; }
    std::uint64_t position = 0;

private:
    const std::uint8_t* data_;
    std::size_t size_;
};

int extend(std::uint32_t bits, int size) {
    return bits < (1u << (size - 1)) ? static_cast<int>(bits) - (1 << size) + 1 : static_cast<int>(bits);
}

// Reads every block of the stripe: the first DC code of each component, the
// last DC values, and where the data ends (followed only by padding 1 bits).
bool readThrough(EncodedStripe& stripe) {
    const int maxH = std::max_element(stripe.components.begin(), stripe.components.end(),
                                      [](auto& a, auto& b) { return a.horizontal < b.horizontal; })->horizontal;
    const int maxV = std::max_element(stripe.components.begin(), stripe.components.end(),
                                      [](auto& a, auto& b) { return a.vertical < b.vertical; })->vertical;
    const bool single = stripe.components.size() == 1;
    const int mcuWidth = single ? 8 : 8 * maxH;
    const int mcuHeight = single ? 8 : 8 * maxV;
    if (mcuHeight <= 0 || kStripeRowStep % mcuHeight != 0) return false;
    const std::uint64_t mcus = std::uint64_t((stripe.width + mcuWidth - 1) / mcuWidth) *
                               std::uint64_t((stripe.height + mcuHeight - 1) / mcuHeight);
    for (const ScanComponent& c : stripe.components)
        if (!stripe.dc[c.dcTable].defined || !stripe.ac[c.acTable].defined) return false;
    BitReader reader(stripe.data);
    std::vector<int> dc(stripe.components.size(), 0);
    stripe.firstDc.assign(stripe.components.size(), {});
    for (std::uint64_t mcu = 0; mcu < mcus; ++mcu) {
        for (std::size_t c = 0; c < stripe.components.size(); ++c) {
            const ScanComponent& component = stripe.components[c];
            const int blocks = single ? 1 : component.horizontal * component.vertical;
            for (int block = 0; block < blocks; ++block) {
                const std::uint64_t start = reader.position;
                const int size = reader.symbol(stripe.dc[component.dcTable]);
                if (size < 0 || size > 11) return false;
                const int difference = size ? extend(reader.take(size), size) : 0;
                if (mcu == 0 && block == 0) stripe.firstDc[c] = {start, reader.position, difference};
                dc[c] += difference;
                for (int k = 1; k < 64;) {
                    const int runSize = reader.symbol(stripe.ac[component.acTable]);
                    if (runSize < 0) return false;
                    const int run = runSize >> 4, bits = runSize & 15;
                    if (bits == 0) {
                        if (run != 15) break;
                        k += 16;
                        continue;
                    }
                    k += run;
                    reader.position += static_cast<std::uint64_t>(bits);
                    if (++k > 64) return false;
                }
                if (reader.position > reader.bits()) return false;
            }
        }
    }
    stripe.lastDc = dc;
    stripe.endBit = reader.position;
    const std::uint64_t padding = reader.bits() - reader.position;
    if (padding >= 8) return false;
    return padding == 0 || reader.peekAt(reader.position, static_cast<int>(padding)) == (1u << padding) - 1;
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
        while (from < to) {
            const int count = static_cast<int>(std::min<std::uint64_t>(24, to - from));
            put(reader.peekAt(from, count), count);
            from += static_cast<std::uint64_t>(count);
        }
    }
    // Fills the last byte with 1 bits, as the encoder does.
    void finish() {
        if (pending_) put((1u << (8 - pending_)) - 1, 8 - pending_);
    }

private:
    ByteArray& out_;
    std::uint64_t buffer_ = 0;
    int pending_ = 0;
};

bool putDc(BitWriter& writer, const HuffmanTable& table, int value) {
    int size = 0;
    for (int magnitude = std::abs(value); magnitude; magnitude >>= 1) ++size;
    if (size > 11 || table.codeLength[size] == 0) return false;
    writer.put(table.code[size], table.codeLength[size]);
    if (size) writer.put(static_cast<std::uint32_t>(value < 0 ? value - 1 : value), size);
    return true;
}

std::optional<ByteArray> join(std::vector<EncodedStripe>& stripes, std::int32_t height) {
    EncodedStripe& first = stripes.front();
    // Every stripe must have been written with the same headers but its height.
    ByteArray headers(first.bytes.begin(), first.bytes.begin() + static_cast<std::ptrdiff_t>(first.scanStart));
    for (EncodedStripe& stripe : stripes) {
        if (stripe.scanStart != first.scanStart || stripe.heightField != first.heightField) return std::nullopt;
        ByteArray own(stripe.bytes.begin(), stripe.bytes.begin() + static_cast<std::ptrdiff_t>(stripe.scanStart));
        own[stripe.heightField] = headers[first.heightField];
        own[stripe.heightField + 1] = headers[first.heightField + 1];
        if (own != headers) return std::nullopt;
    }
    headers[first.heightField] = static_cast<std::uint8_t>(height >> 8);
    headers[first.heightField + 1] = static_cast<std::uint8_t>(height & 0xFF);
    ByteArray out = std::move(headers);
    std::size_t size = out.size() + 2;
    for (const EncodedStripe& stripe : stripes) size += stripe.bytes.size() - stripe.scanStart + 16;
    out.reserve(size);
    BitWriter writer(out);
    for (std::size_t s = 0; s < stripes.size(); ++s) {
        const EncodedStripe& stripe = stripes[s];
        const BitReader reader(stripe.data);
        std::uint64_t at = 0;
        if (s > 0) {
            for (std::size_t c = 0; c < stripe.components.size(); ++c) {
                const auto& firstDc = stripe.firstDc[c];
                writer.copy(reader, at, firstDc.start);
                if (!putDc(writer, stripe.dc[stripe.components[c].dcTable], firstDc.value - stripes[s - 1].lastDc[c]))
                    return std::nullopt;
                at = firstDc.end;
            }
        }
        writer.copy(reader, at, stripe.endBit);
    }
    writer.finish();
    out.push_back(0xFF);
    out.push_back(0xD9);
    return out;
}

// Unlocks the bitmap's pixels when it goes.
class LockedCanvas {
public:
    LockedCanvas(BitmapObject& canvas, std::int32_t width, std::int32_t height) : canvas_(canvas) {
        locked_ = canvas.bitmapLockBits(RectI{0, 0, width, height}, Gdiplus::ImageLockModeRead, kPixelFormat24bppRGB,
                                        data_);
    }
    ~LockedCanvas() {
        if (locked_) canvas_.bitmapUnlockBits(data_);
    }
    LockedCanvas(const LockedCanvas&) = delete;
    LockedCanvas& operator=(const LockedCanvas&) = delete;
    bool locked() const { return locked_ && data_.Scan0; }
    BYTE* row(std::int32_t y) const { return static_cast<BYTE*>(data_.Scan0) + static_cast<std::ptrdiff_t>(y) * data_.Stride; }
    std::int32_t stride() const { return data_.Stride; }

private:
    BitmapObject& canvas_;
    Gdiplus::BitmapData data_{};
    bool locked_ = false;
};

}  // namespace

std::optional<ByteArray> encodeJpegInStripes(BitmapObject& canvas, std::int32_t width, std::int32_t height,
                                             std::size_t stripes) {
    const std::int32_t rowsEach = height / static_cast<std::int32_t>(std::max<std::size_t>(stripes, 1)) /
                                  kStripeRowStep * kStripeRowStep;
    if (stripes < 2 || rowsEach < kStripeRowStep || width <= 0 || width > 65535 || height > 65535) return std::nullopt;
    if (canvas.getImagePixelFormat() != kPixelFormat24bppRGB) return std::nullopt;
    const float horizontalDpi = canvas.getImageHorizontalResolution();
    const float verticalDpi = canvas.getImageVerticalResolution();
    std::vector<EncodedStripe> encoded(stripes);
    {
        // Each stripe is a bitmap over the canvas's own rows, not a copy.
        const LockedCanvas pixels(canvas, width, height);
        if (!pixels.locked()) return std::nullopt;
        std::vector<bool> ok(stripes, false);
        runInParallel(stripes, stripes, [&](std::size_t s) {
            const auto top = static_cast<std::int32_t>(s) * rowsEach;
            const std::int32_t rows = s + 1 == stripes ? height - top : rowsEach;
            BitmapObject stripe;
            if (!stripe.createBitmapFromScan0(width, rows, pixels.stride(), kPixelFormat24bppRGB, pixels.row(top)))
                return;
            stripe.bitmapSetResolution(horizontalDpi, verticalDpi);
            encoded[s].bytes = stripe.saveImageToStream(std::string(kJpegFormatText));
            ok[s] = readHeaders(encoded[s]) && encoded[s].width == width && encoded[s].height == rows &&
                    unstuff(encoded[s]) && readThrough(encoded[s]);
        });
        for (const bool stripeOk : ok)
            if (!stripeOk) return std::nullopt;
    }
    return join(encoded, height);
}

}  // namespace pixmora
