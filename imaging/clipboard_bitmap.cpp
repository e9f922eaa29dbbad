#include "imaging/clipboard_bitmap.h"

#include <cstring>
#include <limits>

#include "imaging/locked_pixels.h"

namespace pixmora {
namespace {

constexpr std::uint32_t kCoreHeader = 12;
constexpr std::uint32_t kInfoHeader = 40;
constexpr std::uint32_t kFileHeader = 14;
// Compressions: plain, run-length 8 and 4 bits, three masks, four masks.
constexpr std::uint32_t kPlain = 0, kRle8 = 1, kRle4 = 2, kMasks = 3, kAlphaMasks = 6;

std::uint32_t readU32(const ByteArray& bytes, std::size_t at) {
    return std::uint32_t{bytes[at]} | std::uint32_t{bytes[at + 1]} << 8 | std::uint32_t{bytes[at + 2]} << 16 |
           std::uint32_t{bytes[at + 3]} << 24;
}
std::uint16_t readU16(const ByteArray& bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}
void putU32(ByteArray& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
}

bool knownHeaderSize(std::uint32_t size) {
    return size == kCoreHeader || size == kInfoHeader || size == 52 || size == 56 || size == 108 || size == 124;
}

struct Layout {
    std::int64_t width = 0;
    std::int64_t height = 0;  // rows, always positive
    std::uint32_t bitCount = 0;
    std::uint32_t compression = kPlain;
    std::uint32_t imageSize = 0;
    std::uint64_t pixelOffset = 0;  // from the start of the block
};

bool validDepthAndCompression(const Layout& layout) {
    switch (layout.compression) {
    case kPlain:
        return layout.bitCount == 1 || layout.bitCount == 4 || layout.bitCount == 8 || layout.bitCount == 16 ||
               layout.bitCount == 24 || layout.bitCount == 32;
    case kRle8: return layout.bitCount == 8;
    case kRle4: return layout.bitCount == 4;
    case kMasks:
    case kAlphaMasks: return layout.bitCount == 16 || layout.bitCount == 32;
    default: return false;
    }
}

// Reads the header into the layout; the problem, or none.
ClipboardBitmapProblem readLayout(const ByteArray& block, Layout& layout) {
    if (block.size() < 4) return ClipboardBitmapProblem::truncated;
    const std::uint32_t headerSize = readU32(block, 0);
    if (!knownHeaderSize(headerSize)) return ClipboardBitmapProblem::unknownHeader;
    if (block.size() < headerSize) return ClipboardBitmapProblem::truncated;
    std::uint32_t planes = 0, colours = 0;
    bool topDown = false;
    if (headerSize == kCoreHeader) {
        layout.width = readU16(block, 4);
        layout.height = readU16(block, 6);
        planes = readU16(block, 8);
        layout.bitCount = readU16(block, 10);
    } else {
        layout.width = static_cast<std::int32_t>(readU32(block, 4));
        const std::int32_t height = static_cast<std::int32_t>(readU32(block, 8));
        topDown = height < 0;
        layout.height = topDown ? -std::int64_t{height} : height;
        planes = readU16(block, 12);
        layout.bitCount = readU16(block, 14);
        layout.compression = readU32(block, 16);
        layout.imageSize = readU32(block, 20);
        colours = readU32(block, 32);
    }
    if (layout.width <= 0 || layout.height <= 0 || planes != 1) return ClipboardBitmapProblem::unknownHeader;
    if (!validDepthAndCompression(layout)) return ClipboardBitmapProblem::unsupportedLayout;
    if (topDown && (layout.compression == kRle8 || layout.compression == kRle4))
        return ClipboardBitmapProblem::unknownHeader;
    if (layout.width * layout.height > kMostClipboardPixels) return ClipboardBitmapProblem::tooLarge;
    const std::uint32_t paletteLimit = layout.bitCount <= 8 ? 1u << layout.bitCount : 0;
    if (colours == 0 || colours > paletteLimit) colours = paletteLimit;
    std::uint64_t masks = 0;
    if (headerSize == kInfoHeader && layout.compression == kMasks) masks = 12;
    if (headerSize == kInfoHeader && layout.compression == kAlphaMasks) masks = 16;
    layout.pixelOffset = headerSize + masks + std::uint64_t{colours} * (headerSize == kCoreHeader ? 3 : 4);
    return ClipboardBitmapProblem::none;
}

// The bytes the pixels take after the offset.
std::uint64_t pixelBytes(const Layout& layout) {
    if (layout.compression == kRle8 || layout.compression == kRle4) return layout.imageSize;
    const std::uint64_t stride = (static_cast<std::uint64_t>(layout.width) * layout.bitCount + 31) / 32 * 4;
    return stride * static_cast<std::uint64_t>(layout.height);
}

}  // namespace

BitmapFile bitmapFileFromClipboard(const ByteArray& block) {
    BitmapFile result;
    Layout layout;
    result.problem = readLayout(block, layout);
    if (result.problem != ClipboardBitmapProblem::none) return result;
    const std::uint64_t needed = pixelBytes(layout);
    if (layout.pixelOffset > block.size() || needed == 0 || needed > block.size() - layout.pixelOffset) {
        result.problem = ClipboardBitmapProblem::truncated;
        return result;
    }
    if (block.size() > std::numeric_limits<std::uint32_t>::max() - kFileHeader) {
        result.problem = ClipboardBitmapProblem::tooLarge;
        return result;
    }
    result.bytes.resize(kFileHeader + block.size());
    result.bytes[0] = 'B';
    result.bytes[1] = 'M';
    putU32(result.bytes, 2, static_cast<std::uint32_t>(result.bytes.size()));
    putU32(result.bytes, 10, static_cast<std::uint32_t>(kFileHeader + layout.pixelOffset));
    std::memcpy(result.bytes.data() + kFileHeader, block.data(), block.size());
    return result;
}

ByteArray clipboardBlockFromBitmap(BitmapObject& bitmap) {
    const std::int64_t width = bitmap.getImageWidth();
    const std::int64_t height = bitmap.getImageHeight();
    if (width <= 0 || height <= 0) return {};
    const std::uint64_t rowBytes = static_cast<std::uint64_t>(width) * 4;
    const std::uint64_t total = kInfoHeader + rowBytes * static_cast<std::uint64_t>(height);
    if (total > std::numeric_limits<std::uint32_t>::max() || total > std::numeric_limits<std::size_t>::max()) return {};
    const LockedPixels pixels(bitmap, RectI{0, 0, static_cast<std::int32_t>(width), static_cast<std::int32_t>(height)},
                              1 /* read */, kPixelFormat32bppARGB);
    if (!pixels.locked()) return {};
    ByteArray block(static_cast<std::size_t>(total));
    putU32(block, 0, kInfoHeader);
    putU32(block, 4, static_cast<std::uint32_t>(width));
    putU32(block, 8, static_cast<std::uint32_t>(height));
    block[12] = 1;   // planes
    block[14] = 32;  // bits per pixel; compression 0 (plain)
    putU32(block, 20, static_cast<std::uint32_t>(total - kInfoHeader));
    std::uint8_t* out = block.data() + kInfoHeader;
    for (std::int64_t y = height - 1; y >= 0; --y, out += rowBytes)
        std::memcpy(out, pixels.row(static_cast<std::int32_t>(y)), static_cast<std::size_t>(rowBytes));
    return block;
}

}  // namespace pixmora
