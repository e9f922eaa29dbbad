#include "formats/bitmap_block_writing.h"

#include <algorithm>
#include <limits>

#include "formats/bitmap_block.h"

namespace pixmora::formats {
namespace {

// Where the header fields written here lie, from the block's first byte:
// BITMAPINFOHEADER's, which BITMAPV5HEADER begins with, then the larger
// header's own. Every field not named is zero: no resolution, no colour
// table, no colour space end points, gamma or profile.
namespace field {
constexpr std::size_t kSize = 0;          // biSize: the header's own length
constexpr std::size_t kWidth = 4;         // biWidth
constexpr std::size_t kHeight = 8;        // biHeight: positive, so rows run from the bottom up
constexpr std::size_t kPlanes = 12;       // biPlanes, 16 bits
constexpr std::size_t kBitCount = 14;     // biBitCount, 16 bits
constexpr std::size_t kCompression = 16;  // biCompression
constexpr std::size_t kImageSize = 20;    // biSizeImage: the pixels' bytes
constexpr std::size_t kRedMask = 40;      // bV5RedMask
constexpr std::size_t kGreenMask = 44;    // bV5GreenMask
constexpr std::size_t kBlueMask = 48;     // bV5BlueMask
constexpr std::size_t kAlphaMask = 52;    // bV5AlphaMask
constexpr std::size_t kColourSpace = 56;  // bV5CSType
constexpr std::size_t kIntent = 108;      // bV5Intent
}  // namespace field

constexpr std::uint32_t kBitsPerPixel = 32;
constexpr std::uint32_t kSrgbSpace = 0x73524742;  // LCS_sRGB, 'sRGB'
constexpr std::uint32_t kPictureIntent = 4;       // LCS_GM_IMAGES
constexpr std::uint64_t kMostBlockBytes = std::numeric_limits<std::uint32_t>::max();
static_assert(std::numeric_limits<std::size_t>::max() >= kMostBlockBytes, "a block that fits is addressable");

void putLittle(std::span<std::uint8_t> bytes, std::size_t at, std::uint32_t value, std::size_t count = 4) {
    for (std::size_t i = 0; i < count; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// The BITMAPINFOHEADER fields both blocks begin with.
void putInfoHeader(std::span<std::uint8_t> block, std::uint32_t headerBytes, const BgraRows& rows,
                   std::uint32_t compression) {
    putLittle(block, field::kSize, headerBytes);
    putLittle(block, field::kWidth, static_cast<std::uint32_t>(rows.width));
    putLittle(block, field::kHeight, static_cast<std::uint32_t>(rows.height));
    putLittle(block, field::kPlanes, 1, 2);
    putLittle(block, field::kBitCount, kBitsPerPixel, 2);
    putLittle(block, field::kCompression, compression);
    putLittle(block, field::kImageSize, static_cast<std::uint32_t>(block.size() - headerBytes));
}

// The BITMAPV5HEADER fields past those: the four 8-bit masks and the sRGB
// colour space, meant for pictures.
void putV5Fields(std::span<std::uint8_t> block) {
    putLittle(block, field::kRedMask, 0x00FF0000);
    putLittle(block, field::kGreenMask, 0x0000FF00);
    putLittle(block, field::kBlueMask, 0x000000FF);
    putLittle(block, field::kAlphaMask, 0xFF000000);
    putLittle(block, field::kColourSpace, kSrgbSpace);
    putLittle(block, field::kIntent, kPictureIntent);
}

// Whether `bytes` holds every row the sizes say: each row at least a whole
// row of pixels long, and the last one's pixels within the bytes.
bool rowsComplete(const BgraRows& rows) {
    const std::uint64_t pixelBytes = 4 * static_cast<std::uint64_t>(rows.width);
    if (rows.rowBytes < pixelBytes || rows.bytes.size() < pixelBytes) return false;
    if (rows.height == 1) return true;
    return (rows.bytes.size() - pixelBytes) / static_cast<std::uint64_t>(rows.height - 1) >= rows.rowBytes;
}

// The pixels of the picture's row `y` (from 0, the top).
std::span<const std::uint8_t> pictureRow(const BgraRows& rows, std::int32_t y) {
    const std::int32_t stored = rows.bottomRowFirst ? rows.height - 1 - y : y;
    return rows.bytes.subspan(static_cast<std::size_t>(stored) * rows.rowBytes,
                              4 * static_cast<std::size_t>(rows.width));
}

// One channel of alpha `alpha` (alpha not multiplied in) over opaque white.
std::uint8_t channelOverWhite(std::uint32_t channel, std::uint32_t alpha) {
    return static_cast<std::uint8_t>((channel * alpha + 255 * (255 - alpha) + 127) / 255);
}

// A row of blue, green, red, alpha pixels shown over white: each pixel not
// wholly opaque gets the colour it shows there and alpha 255; opaque ones
// keep their bytes.
void putOverWhite(std::span<std::uint8_t> row) {
    for (std::size_t at = 0; at + 4 <= row.size(); at += 4) {
        const std::uint32_t alpha = row[at + 3];
        if (alpha == 0xFF) continue;
        for (std::size_t channel = 0; channel < 3; ++channel)
            row[at + channel] = channelOverWhite(row[at + channel], alpha);
        row[at + 3] = 0xFF;
    }
}

enum class Alpha { kept, overWhite };

// A block of `headerBytes` of zeros followed by the rows, the bottom one
// first, with their alpha kept or shown over white; empty when it cannot be
// made.
std::vector<std::uint8_t> blockWithRows(const BgraRows& rows, std::uint32_t headerBytes, Alpha alpha) {
    if (!blockFits(headerBytes, rows.width, rows.height) || !rowsComplete(rows)) return {};
    const std::size_t pixelBytes = 4 * static_cast<std::size_t>(rows.width);
    std::vector<std::uint8_t> block(headerBytes + pixelBytes * static_cast<std::size_t>(rows.height));
    auto out = block.begin() + headerBytes;
    for (std::int32_t y = rows.height - 1; y >= 0; --y, out += static_cast<std::ptrdiff_t>(pixelBytes)) {
        const std::span<const std::uint8_t> row = pictureRow(rows, y);
        std::copy(row.begin(), row.end(), out);
        if (alpha == Alpha::overWhite) putOverWhite({out, pixelBytes});
    }
    return block;
}

}  // namespace

bool blockFits(std::uint32_t headerBytes, std::int64_t width, std::int64_t height) {
    if (width <= 0 || height <= 0) return false;
    // Past these the product below could overflow; the block would not fit anyway.
    if (static_cast<std::uint64_t>(width) > kMostBlockBytes / 4 || static_cast<std::uint64_t>(height) > kMostBlockBytes)
        return false;
    return headerBytes + 4 * static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) <= kMostBlockBytes;
}

std::vector<std::uint8_t> clipboardBlockFromRows(const BgraRows& rows) {
    std::vector<std::uint8_t> block = blockWithRows(rows, kInfoHeaderBytes, Alpha::overWhite);
    if (!block.empty()) putInfoHeader(block, kInfoHeaderBytes, rows, kPlainBitmap);
    return block;
}

std::vector<std::uint8_t> clipboardV5BlockFromRows(const BgraRows& rows) {
    std::vector<std::uint8_t> block = blockWithRows(rows, kV5HeaderBytes, Alpha::kept);
    if (block.empty()) return block;
    putInfoHeader(block, kV5HeaderBytes, rows, kMaskedBitmap);
    putV5Fields(block);
    return block;
}

}  // namespace pixmora::formats
