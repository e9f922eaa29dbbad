#include "imaging/clipboard_bitmap.h"

#include <cstdlib>
#include <limits>
#include <string>

#include "formats/bitmap_block_writing.h"
#include "imaging/guid_text.h"
#include "imaging/locked_pixels.h"

namespace pixmora {
namespace {

constexpr std::uint32_t kReadMode = 1;  // ImageLockModeRead

using BlockWriter = std::vector<std::uint8_t> (*)(const formats::BgraRows&);

// The locked rows as the block writer takes them, in place: from the row at
// the lowest address (the bottom one when the stride is negative) to the end
// of the one at the highest.
formats::BgraRows rowsOf(const LockedPixels& pixels, std::int32_t width, std::int32_t height) {
    const bool bottomRowFirst = pixels.stride() < 0;
    const std::size_t rowBytes = static_cast<std::size_t>(std::abs(static_cast<std::int64_t>(pixels.stride())));
    const std::uint8_t* lowest = pixels.row(bottomRowFirst ? height - 1 : 0);
    const std::size_t span = rowBytes * static_cast<std::size_t>(height - 1) + 4 * static_cast<std::size_t>(width);
    return {width, height, rowBytes, bottomRowFirst, {lowest, span}};
}

// The bitmap's pixels, locked as 32-bit blue, green, red, alpha, written as a
// block behind a header of `headerBytes`; empty when the block would be too
// large (checked before anything is locked) or the pixels cannot be read.
ByteArray blockFromBitmap(BitmapObject& bitmap, std::uint32_t headerBytes, BlockWriter write) {
    const std::int64_t width = bitmap.getImageWidth();
    const std::int64_t height = bitmap.getImageHeight();
    if (!formats::blockFits(headerBytes, width, height)) return {};
    const auto w = static_cast<std::int32_t>(width), h = static_cast<std::int32_t>(height);
    const LockedPixels pixels(bitmap, RectI{0, 0, w, h}, kReadMode, kPixelFormat32bppARGB);
    if (!pixels.locked()) return {};
    return write(rowsOf(pixels, w, h));
}

}  // namespace

ByteArray clipboardBlockFromBitmap(BitmapObject& bitmap) {
    return blockFromBitmap(bitmap, formats::kInfoHeaderBytes, formats::clipboardBlockFromRows);
}

ByteArray clipboardV5BlockFromBitmap(BitmapObject& bitmap) {
    return blockFromBitmap(bitmap, formats::kV5HeaderBytes, formats::clipboardV5BlockFromRows);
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
