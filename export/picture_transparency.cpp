#include "export/picture_transparency.h"

#include <algorithm>
#include <cmath>

#include "imaging/brush_object.h"
#include "imaging/graphics_object.h"
#include "imaging/guid_text.h"
#include "imaging/locked_pixels.h"

namespace pixmora {
namespace {

// GDI+'s pixel format flags: the format carries alpha; its pixels are
// indices into a palette.
constexpr std::int32_t kPixelFormatAlphaFlag = 0x40000;
constexpr std::int32_t kPixelFormatIndexedFlag = 0x10000;
constexpr std::uint32_t kOpaqueWhite = 0xFFFFFFFF;
// Rows looked at per lock, so that a large indexed picture is never converted
// whole into a second copy of 32 bits per pixel.
constexpr std::int32_t kRowsPerLock = 256;

bool paletteHasTransparentColour(ImageObject& image) {
    PaletteRecord palette;
    if (!image.getImagePalette(palette)) return false;
    return std::any_of(palette.entries.begin(), palette.entries.end(),
                       [](std::uint32_t colour) { return (colour >> 24) != 0xFF; });
}

// The pixels in 32-bit ARGB (premultiplied when the picture is), a band of
// rows at a time, until one that is not opaque.
bool anyPixelNotOpaque(BitmapObject& bitmap, std::int32_t format, std::int32_t width, std::int32_t height) {
    const std::int32_t lockFormat = format == kPixelFormat32bppPARGB ? kPixelFormat32bppPARGB : kPixelFormat32bppARGB;
    for (std::int32_t top = 0; top < height; top += kRowsPerLock) {
        const std::int32_t rows = std::min(kRowsPerLock, height - top);
        const LockedPixels pixels(bitmap, RectI{0, top, width, rows}, Gdiplus::ImageLockModeRead, lockFormat);
        // Pixels that cannot be read are drawn as GDI+ draws them, on the
        // canvas the program has always used.
        if (!pixels.locked()) return false;
        for (std::int32_t y = 0; y < rows; ++y) {
            const std::uint8_t* row = pixels.row(y);
            for (std::int32_t x = 0; x < width; ++x)
                if (row[4 * x + 3] != 0xFF) return true;
        }
    }
    return false;
}

}  // namespace

bool formatKeepsTransparency(const std::string& outputFormat) {
    return outputFormat == kPngFormatText || outputFormat == kTiffFormatText;
}

bool hasTransparentPixels(DecodedPicture& picture) {
    BitmapObject* bitmap = picture.bitmap();
    const std::int32_t format = picture.pixelFormat();
    if (!bitmap || picture.pixelWidth() <= 0 || picture.pixelHeight() <= 0) return false;
    if ((format & kPixelFormatIndexedFlag) != 0) {
        if (!paletteHasTransparentColour(*bitmap)) return false;
    } else if ((format & kPixelFormatAlphaFlag) == 0) {
        return false;
    }
    return anyPixelNotOpaque(*bitmap, format, picture.pixelWidth(), picture.pixelHeight());
}

RectF wholePixelsAround(const RectF& area) {
    const float left = std::floor(area.x);
    const float top = std::floor(area.y);
    const float right = std::ceil(area.x + area.width);
    const float bottom = std::ceil(area.y + area.height);
    return RectF{left, top, right - left, bottom - top};
}

void fillWhite(BitmapObject& canvas, const std::vector<RectF>& areas) {
    if (areas.empty()) return;
    GraphicsObject graphics;
    BrushObject white;
    graphics.getImageGraphicsContext(canvas);
    white.createSolidFill(kOpaqueWhite);
    for (const RectF& area : areas) {
        const RectF whole = wholePixelsAround(area);
        graphics.fillRectangle(white, whole.x, whole.y, whole.width, whole.height);
    }
}

}  // namespace pixmora
