#include "imaging/clipboard_bitmap.h"

#include <cstring>
#include <limits>
#include <string>

#include "imaging/guid_text.h"
#include "imaging/locked_pixels.h"

namespace pixmora {
namespace {

constexpr std::uint32_t kInfoHeader = 40;
constexpr std::uint32_t kV5Header = 124;
constexpr std::uint32_t kMasks = 3;               // BI_BITFIELDS
constexpr std::uint32_t kSrgbSpace = 0x73524742;  // LCS_sRGB, 'sRGB'
constexpr std::uint32_t kPictureIntent = 4;       // LCS_GM_IMAGES
constexpr std::uint32_t kReadMode = 1;            // ImageLockModeRead

void putU32(ByteArray& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
}

// One channel of alpha `alpha` (alpha not multiplied in) over opaque white.
std::uint8_t channelOverWhite(std::uint32_t channel, std::uint32_t alpha) {
    return static_cast<std::uint8_t>((channel * alpha + 255 * (255 - alpha) + 127) / 255);
}

// A row of 32-bit blue, green, red, alpha pixels shown over white: each pixel
// not wholly opaque gets the colour it shows there and alpha 255; opaque ones
// keep their bytes.
void putOverWhite(std::uint8_t* row, std::size_t width) {
    for (std::uint8_t* pixel = row; pixel != row + 4 * width; pixel += 4) {
        const std::uint32_t alpha = pixel[3];
        if (alpha == 0xFF) continue;
        for (int channel = 0; channel < 3; ++channel) pixel[channel] = channelOverWhite(pixel[channel], alpha);
        pixel[3] = 0xFF;
    }
}

enum class Alpha { kept, overWhite };

// A block of `headerSize` bytes of header followed by the bitmap's pixels as
// 32-bit blue, green, red, alpha, rows from the bottom up; the header's size,
// dimensions, planes, depth and image size are filled in, the rest is zero.
ByteArray blockWithPixels(BitmapObject& bitmap, std::uint32_t headerSize, Alpha alpha) {
    const std::int64_t width = bitmap.getImageWidth();
    const std::int64_t height = bitmap.getImageHeight();
    if (width <= 0 || height <= 0) return {};
    const std::uint64_t rowBytes = static_cast<std::uint64_t>(width) * 4;
    const std::uint64_t total = headerSize + rowBytes * static_cast<std::uint64_t>(height);
    if (total > std::numeric_limits<std::uint32_t>::max() || total > std::numeric_limits<std::size_t>::max()) return {};
    const LockedPixels pixels(bitmap, RectI{0, 0, static_cast<std::int32_t>(width), static_cast<std::int32_t>(height)},
                              kReadMode, kPixelFormat32bppARGB);
    if (!pixels.locked()) return {};
    ByteArray block(static_cast<std::size_t>(total));
    putU32(block, 0, headerSize);
    putU32(block, 4, static_cast<std::uint32_t>(width));
    putU32(block, 8, static_cast<std::uint32_t>(height));
    block[12] = 1;   // planes
    block[14] = 32;  // bits per pixel
    putU32(block, 20, static_cast<std::uint32_t>(total - headerSize));
    std::uint8_t* out = block.data() + headerSize;
    for (std::int64_t y = height - 1; y >= 0; --y, out += rowBytes) {
        std::memcpy(out, pixels.row(static_cast<std::int32_t>(y)), static_cast<std::size_t>(rowBytes));
        if (alpha == Alpha::overWhite) putOverWhite(out, static_cast<std::size_t>(width));
    }
    return block;
}

}  // namespace

ByteArray clipboardBlockFromBitmap(BitmapObject& bitmap) {
    return blockWithPixels(bitmap, kInfoHeader, Alpha::overWhite);
}

ByteArray clipboardV5BlockFromBitmap(BitmapObject& bitmap) {
    ByteArray block = blockWithPixels(bitmap, kV5Header, Alpha::kept);
    if (block.empty()) return block;
    putU32(block, 16, kMasks);
    putU32(block, 40, 0x00FF0000);  // red
    putU32(block, 44, 0x0000FF00);  // green
    putU32(block, 48, 0x000000FF);  // blue
    putU32(block, 52, 0xFF000000);  // alpha
    putU32(block, 56, kSrgbSpace);
    putU32(block, 108, kPictureIntent);
    return block;
}

ByteArray pngFromArgbPixels(std::int32_t width, std::int32_t height, const std::vector<std::uint32_t>& pixels) {
    if (width <= 0 || height <= 0 || width > std::numeric_limits<std::int32_t>::max() / 4 ||
        pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        return {};
    // GDI+ reads the caller's pixels in place and never writes them.
    auto* first = reinterpret_cast<BYTE*>(const_cast<std::uint32_t*>(pixels.data()));
    BitmapObject bitmap;
    if (!bitmap.createBitmapFromScan0(width, height, width * 4, kPixelFormat32bppARGB, first)) return {};
    return bitmap.saveImageToStream(std::string(kPngFormatText));
}

}  // namespace pixmora
