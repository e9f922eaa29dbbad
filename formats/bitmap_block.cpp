#include "formats/bitmap_block.h"

#include <bit>
#include <cstring>
#include <initializer_list>
#include <limits>

#include "formats/byte_reading.h"

namespace pixmora::formats {
namespace {

constexpr std::uint32_t kCoreHeader = 12;
constexpr std::uint32_t kInfoHeader = 40;
constexpr std::uint32_t kFileHeader = 14;
constexpr std::uint64_t kRepeatedMaskBytes = 12;

void putLittle32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
    for (std::size_t i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

bool knownHeaderSize(std::uint32_t size) {
    return size == kCoreHeader || size == kInfoHeader || size == 52 || size == 56 || size == 108 || size == 124;
}

bool validDepthAndCompression(const BitmapLayout& layout) {
    switch (layout.compression) {
    case kPlainBitmap:
        return layout.bitCount == 1 || layout.bitCount == 4 || layout.bitCount == 8 || layout.bitCount == 16 ||
               layout.bitCount == 24 || layout.bitCount == 32;
    case kRle8Bitmap: return layout.bitCount == 8;
    case kRle4Bitmap: return layout.bitCount == 4;
    case kMaskedBitmap:
    case kAlphaMaskedBitmap: return layout.bitCount == 16 || layout.bitCount == 32;
    default: return false;
    }
}

bool runLengthCoded(const BitmapLayout& layout) {
    return layout.compression == kRle8Bitmap || layout.compression == kRle4Bitmap;
}

struct HeaderFields {
    std::uint32_t coloursUsed = 0;  // biClrUsed
    std::uint32_t imageSize = 0;    // biSizeImage
};

// Reads the header's sizes, depth and compression into the layout.
BitmapBlockProblem readHeader(Bytes b, BitmapLayout& layout, HeaderFields& fields) {
    if (b.size() < 4) return BitmapBlockProblem::truncated;
    layout.headerSize = little32(b, 0);
    if (!knownHeaderSize(layout.headerSize)) return BitmapBlockProblem::unknownHeader;
    if (b.size() < layout.headerSize) return BitmapBlockProblem::truncated;
    std::int64_t width = 0, height = 0;
    std::uint32_t planes = 0;
    if (layout.headerSize == kCoreHeader) {
        width = little16(b, 4);
        height = little16(b, 6);
        planes = little16(b, 8);
        layout.bitCount = little16(b, 10);
    } else {
        width = static_cast<std::int32_t>(little32(b, 4));
        height = static_cast<std::int32_t>(little32(b, 8));
        planes = little16(b, 12);
        layout.bitCount = little16(b, 14);
        layout.compression = little32(b, 16);
        fields.imageSize = little32(b, 20);
        fields.coloursUsed = little32(b, 32);
    }
    layout.topDown = height < 0;
    height = height < 0 ? -height : height;
    if (width <= 0 || height == 0 || planes != 1) return BitmapBlockProblem::unknownHeader;
    if (!validDepthAndCompression(layout)) return BitmapBlockProblem::unsupportedLayout;
    if (layout.topDown && runLengthCoded(layout)) return BitmapBlockProblem::unknownHeader;
    // Both are below 2^32, so the product cannot overflow.
    if (width * height > kMostClipboardPixels) return BitmapBlockProblem::tooLarge;
    layout.width = static_cast<std::int32_t>(width);
    layout.height = static_cast<std::int32_t>(height);
    return BitmapBlockProblem::none;
}

// A mask of one run of set bits.
bool contiguous(std::uint32_t mask) {
    if (mask == 0) return false;
    mask >>= std::countr_zero(mask);
    return (mask & (mask + 1)) == 0;
}

bool validMasks(const ChannelMasks& masks, std::uint32_t bitCount) {
    const std::uint64_t widest = (std::uint64_t{1} << bitCount) - 1;
    for (std::uint32_t mask : {masks.red, masks.green, masks.blue})
        if (!contiguous(mask) || mask > widest) return false;
    if (masks.alpha != 0 && (!contiguous(masks.alpha) || masks.alpha > widest)) return false;
    const std::uint32_t overlaps = (masks.red & masks.green) | (masks.red & masks.blue) | (masks.green & masks.blue) |
                                   ((masks.red | masks.green | masks.blue) & masks.alpha);
    return overlaps == 0;
}

// The masks in effect for 16 and 32 bits, and how many bytes of masks follow
// the header: a 40-byte header is followed by three masks (four for the
// compression with alpha); larger headers hold them.
BitmapBlockProblem readMasks(Bytes b, BitmapLayout& layout, std::uint64_t& maskBytes) {
    maskBytes = 0;
    if (layout.bitCount != 16 && layout.bitCount != 32) return BitmapBlockProblem::none;
    if (layout.compression == kPlainBitmap) {
        layout.masks = layout.bitCount == 16 ? ChannelMasks{0x7C00, 0x03E0, 0x001F, 0}
                                             : ChannelMasks{0x00FF0000, 0x0000FF00, 0x000000FF, 0};
        return BitmapBlockProblem::none;
    }
    const bool withAlpha = layout.compression == kAlphaMaskedBitmap;
    std::uint64_t alphaAt = 0;  // 0: no alpha mask
    if (layout.headerSize == kInfoHeader) {
        maskBytes = withAlpha ? 16 : 12;
        if (b.size() < kInfoHeader + maskBytes) return BitmapBlockProblem::truncated;
        if (withAlpha) alphaAt = kInfoHeader + 12;
    } else if (layout.headerSize >= 56) {
        alphaAt = 52;  // the alpha mask of the larger headers counts with either compression
    }
    layout.masks.red = little32(b, kInfoHeader);
    layout.masks.green = little32(b, kInfoHeader + 4);
    layout.masks.blue = little32(b, kInfoHeader + 8);
    layout.masks.alpha = alphaAt ? little32(b, alphaAt) : 0;
    return validMasks(layout.masks, layout.bitCount) ? BitmapBlockProblem::none : BitmapBlockProblem::badMasks;
}

// Entries of the colour table: a palette of up to 2^bits colours for 8 bits
// and fewer (all of them when biClrUsed is 0 or too large), and for more bits
// the optional table of biClrUsed entries that stands before the pixels.
std::uint64_t colourEntries(const BitmapLayout& layout, std::uint32_t coloursUsed) {
    if (layout.bitCount > 8) return coloursUsed;
    const std::uint32_t palette = 1u << layout.bitCount;
    return coloursUsed == 0 || coloursUsed > palette ? palette : coloursUsed;
}

// Some programs write a larger header with masks (BI_BITFIELDS) and then the
// three masks once more after it, where a 40-byte header has them. The twelve
// bytes after the header are taken for such masks only when they repeat the
// header's own red, green and blue masks and the block is long enough to hold
// them and every pixel after them; otherwise they are the first pixels.
bool masksRepeatedAfterHeader(Bytes b, const BitmapLayout& layout) {
    if (layout.headerSize <= kInfoHeader || layout.compression != kMaskedBitmap) return false;
    const std::uint64_t after = layout.pixelOffset + kRepeatedMaskBytes;
    if (after > b.size() || layout.pixelBytes > b.size() - after) return false;
    const std::uint64_t at = layout.headerSize;
    return little32(b, at) == layout.masks.red && little32(b, at + 4) == layout.masks.green &&
           little32(b, at + 8) == layout.masks.blue;
}

}  // namespace

BitmapBlock readBitmapBlock(std::span<const std::uint8_t> block) {
    BitmapBlock result;
    BitmapLayout& layout = result.layout;
    HeaderFields fields;
    std::uint64_t maskBytes = 0;
    result.problem = readHeader(block, layout, fields);
    if (result.problem == BitmapBlockProblem::none) result.problem = readMasks(block, layout, maskBytes);
    if (result.problem != BitmapBlockProblem::none) return {{}, result.problem};
    const std::uint64_t entrySize = layout.headerSize == kCoreHeader ? 3 : 4;
    layout.pixelOffset = layout.headerSize + maskBytes + colourEntries(layout, fields.coloursUsed) * entrySize;
    layout.stride = (static_cast<std::uint64_t>(layout.width) * layout.bitCount + 31) / 32 * 4;
    layout.pixelBytes =
        runLengthCoded(layout) ? fields.imageSize : layout.stride * static_cast<std::uint64_t>(layout.height);
    if (layout.pixelOffset > block.size() || layout.pixelBytes == 0 ||
        layout.pixelBytes > block.size() - layout.pixelOffset)
        return {{}, BitmapBlockProblem::truncated};
    if (masksRepeatedAfterHeader(block, layout)) layout.pixelOffset += kRepeatedMaskBytes;
    return result;
}

BitmapFile bitmapFileFromBlock(std::span<const std::uint8_t> block) {
    const BitmapBlock read = readBitmapBlock(block);
    if (read.problem != BitmapBlockProblem::none) return {{}, read.problem};
    if (block.size() > std::numeric_limits<std::uint32_t>::max() - kFileHeader)
        return {{}, BitmapBlockProblem::tooLarge};
    BitmapFile file;
    file.bytes.resize(kFileHeader + block.size());
    file.bytes[0] = 'B';
    file.bytes[1] = 'M';
    putLittle32(file.bytes, 2, static_cast<std::uint32_t>(file.bytes.size()));
    putLittle32(file.bytes, 10, static_cast<std::uint32_t>(kFileHeader + read.layout.pixelOffset));
    std::memcpy(file.bytes.data() + kFileHeader, block.data(), block.size());
    return file;
}

namespace {

// One channel of a pixel made eight bits wide: a wider channel keeps its top
// eight bits, a narrower one is scaled so that its largest value is 255.
class Channel {
public:
    explicit Channel(std::uint32_t mask)
        : mask_(mask), shift_(mask ? std::countr_zero(mask) : 0), bits_(std::popcount(mask)) {}
    std::uint32_t eightBits(std::uint32_t pixel) const {
        const std::uint32_t value = (pixel & mask_) >> shift_;
        if (bits_ >= 8) return value >> (bits_ - 8);
        const std::uint32_t largest = (1u << bits_) - 1;
        return (value * 255 + largest / 2) / largest;
    }

private:
    std::uint32_t mask_;
    int shift_;
    int bits_;
};

std::uint64_t rowStart(const BitmapLayout& layout, std::int32_t y) {
    const std::int32_t stored = layout.topDown ? y : layout.height - 1 - y;
    return layout.pixelOffset + static_cast<std::uint64_t>(stored) * layout.stride;
}

std::uint32_t pixelAt(Bytes b, const BitmapLayout& layout, std::uint64_t row, std::int32_t x) {
    return layout.bitCount == 32 ? little32(b, row + 4 * static_cast<std::uint64_t>(x))
                                 : little16(b, row + 2 * static_cast<std::uint64_t>(x));
}

bool anyPixelHasAlpha(Bytes b, const BitmapLayout& layout, std::uint32_t alphaMask) {
    for (std::int32_t y = 0; y < layout.height; ++y) {
        const std::uint64_t row = rowStart(layout, y);
        for (std::int32_t x = 0; x < layout.width; ++x)
            if (pixelAt(b, layout, row, x) & alphaMask) return true;
    }
    return false;
}

}  // namespace

std::optional<ArgbPixels> transparentPixels(std::span<const std::uint8_t> block, const BitmapLayout& layout) {
    if (layout.bitCount != 16 && layout.bitCount != 32) return std::nullopt;
    const bool plain = layout.compression == kPlainBitmap;
    const std::uint32_t alphaMask = plain && layout.bitCount == 32 ? 0xFF000000u : layout.masks.alpha;
    if (alphaMask == 0) return std::nullopt;
    const bool anyAlpha = anyPixelHasAlpha(block, layout, alphaMask);
    if (plain && !anyAlpha) return std::nullopt;
    const Channel red(layout.masks.red), green(layout.masks.green), blue(layout.masks.blue), alpha(alphaMask);
    ArgbPixels result{layout.width, layout.height, {}};
    result.pixels.resize(static_cast<std::size_t>(layout.width) * static_cast<std::size_t>(layout.height));
    std::uint32_t* out = result.pixels.data();
    for (std::int32_t y = 0; y < layout.height; ++y) {
        const std::uint64_t row = rowStart(layout, y);
        for (std::int32_t x = 0; x < layout.width; ++x) {
            const std::uint32_t pixel = pixelAt(block, layout, row, x);
            const std::uint32_t a = anyAlpha ? alpha.eightBits(pixel) : 0xFF;
            *out++ = a << 24 | red.eightBits(pixel) << 16 | green.eightBits(pixel) << 8 | blue.eightBits(pixel);
        }
    }
    return result;
}

}  // namespace pixmora::formats
