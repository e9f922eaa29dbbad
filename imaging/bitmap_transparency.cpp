#include "imaging/bitmap_transparency.h"

#include <algorithm>

#include "imaging/decoded_picture.h"
#include "imaging/locked_pixels.h"
#include "imaging/pixel_formats.h"

namespace pixmora {
namespace {

// GDI+'s pixel format flags: the format carries alpha; its pixels are
// indices into a palette.
constexpr std::int32_t kPixelFormatAlphaFlag = 0x40000;
constexpr std::int32_t kPixelFormatIndexedFlag = 0x10000;
// Rows looked at per lock, so that a large indexed picture is never converted
// whole into a second copy of 32 bits per pixel.
constexpr std::int32_t kRowsPerLock = 256;

bool paletteHasTransparentColour(ImageObject& image) {
    PaletteRecord palette;
    if (!image.getImagePalette(palette)) return false;
    return std::any_of(palette.entries.begin(), palette.entries.end(),
                       [](std::uint32_t colour) { return (colour >> 24) != 0xFF; });
}

// The pixels in 32-bit ARGB (premultiplied when the bitmap is), a band of
// rows at a time, until one that is not opaque; none when a band cannot be
// locked.
std::optional<bool> anyPixelNotOpaque(BitmapObject& bitmap, std::int32_t format, std::int32_t width,
                                      std::int32_t height) {
    const std::int32_t lockFormat = format == kPixelFormat32bppPARGB ? kPixelFormat32bppPARGB : kPixelFormat32bppARGB;
    for (std::int32_t top = 0; top < height; top += kRowsPerLock) {
        const std::int32_t rows = std::min(kRowsPerLock, height - top);
        const LockedPixels pixels(bitmap, RectI{0, top, width, rows}, Gdiplus::ImageLockModeRead, lockFormat);
        if (!pixels.locked()) return std::nullopt;
        for (std::int32_t y = 0; y < rows; ++y) {
            const std::uint8_t* row = pixels.row(y);
            for (std::int32_t x = 0; x < width; ++x)
                if (row[4 * x + 3] != 0xFF) return true;
        }
    }
    return false;
}

}  // namespace

std::optional<bool> bitmapTransparency(BitmapObject& bitmap) {
    const std::int32_t format = bitmap.getImagePixelFormat();
    const auto width = static_cast<std::int32_t>(bitmap.getImageWidth());
    const auto height = static_cast<std::int32_t>(bitmap.getImageHeight());
    if (!bitmap.isValid() || width <= 0 || height <= 0) return false;
    if ((format & kPixelFormatIndexedFlag) != 0) {
        if (!paletteHasTransparentColour(bitmap)) return false;
    } else if ((format & kPixelFormatAlphaFlag) == 0) {
        return false;
    }
    return anyPixelNotOpaque(bitmap, format, width, height);
}

bool bitmapHasTransparency(BitmapObject& bitmap) { return bitmapTransparency(bitmap).value_or(true); }

}  // namespace pixmora
