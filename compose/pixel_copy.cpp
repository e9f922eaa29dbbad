/*
 * Puts a picture on the canvas by copying its pixels when it sits at whole pixels at its own size.
 * canvasPixelFormatFor picks the canvas format, and coversCellExactly tells whether a cell
 * qualifies. copyPictureInto then locks the source for reading and the cell of the canvas for
 * writing and copies one row at a time. Whenever the format, the transparency or a lock rules the
 * copy out, it returns false before writing anything, and the caller draws the picture instead.
 */
#include "compose/pixel_copy.h"

#include <cmath>
#include <cstring>

#include "compose/picture_transparency.h"
#include "imaging/guid_text.h"
#include "imaging/locked_pixels.h"
#include "imaging/pixel_formats.h"

namespace pixmora {
namespace {

// What drawing leaves in the unused fourth byte of a 32-bit RGB canvas pixel.
constexpr std::uint8_t kDrawnPaddingByte = 0;
// The alpha an opaque picture drawn on a 32-bit ARGB canvas leaves.
constexpr std::uint8_t kOpaqueAlpha = 0xFF;

bool isCopiedIntoFormat(std::int32_t canvasFormat) {
    return canvasFormat == kPixelFormat24bppRGB || canvasFormat == kPixelFormat32bppRGB ||
           canvasFormat == kPixelFormat32bppARGB;
}

bool isCopiedFormat(std::int32_t format) {
    return format == kPixelFormat24bppRGB || format == kPixelFormat32bppRGB || format == kPixelFormat32bppARGB;
}

// One row of pixels from the source's layout into the canvas's.
void copyRow(const std::uint8_t* from, std::int32_t fromBytes, std::uint8_t* to, std::int32_t toBytes,
             std::uint8_t fourthByte, std::int32_t width) {
    // With three bytes per pixel on both sides the layouts match, so the whole row is one block
    // copy of width * 3 bytes.
    if (fromBytes == 3 && toBytes == 3) {
        std::memcpy(to, from, static_cast<std::size_t>(width) * 3);
        return;
    }
    for (std::int32_t x = 0; x < width; ++x, from += fromBytes, to += toBytes) {
        to[0] = from[0];
        to[1] = from[1];
        to[2] = from[2];
        // A 32-bit source's own fourth byte is never carried over; the canvas gets what drawing
        // would leave there instead.
        if (toBytes == 4) to[3] = fourthByte;
    }
}

}  // namespace

std::int32_t canvasPixelFormatFor(const std::string& outputFormat, bool transparentPictures) {
    // Examples: a PNG with a transparent picture gets 32-bit ARGB, and a PNG without one gets
    // 32-bit RGB. A JPEG gets 24-bit RGB whether or not pictures are transparent, since
    // formatKeepsTransparency is false for it.
    if (transparentPictures && formatKeepsTransparency(outputFormat)) return kPixelFormat32bppARGB;
    return outputFormat == kJpegFormatText ? kPixelFormat24bppRGB : kPixelFormat32bppRGB;
}

bool coversCellExactly(const DecodedPicture& picture, float x, float y, float width, float height) {
    // x 3.0 passes while x 3.5 fails, since its floor is 3. Negative positions are refused, and
    // the size must match the picture's pixel size exactly.
    return std::floor(x) == x && std::floor(y) == y && x >= 0 && y >= 0 &&
           width == static_cast<float>(picture.pixelWidth()) && height == static_cast<float>(picture.pixelHeight());
}

bool copyPictureInto(BitmapObject& canvas, std::int32_t canvasFormat, DecodedPicture& picture, std::int32_t x,
                     std::int32_t y) {
    BitmapObject* source = picture.bitmap();
    const std::int32_t format = picture.pixelFormat();
    const std::int32_t width = picture.pixelWidth();
    const std::int32_t height = picture.pixelHeight();
    if (!source || !isCopiedFormat(format) || width <= 0 || height <= 0) return false;
    if (!isCopiedIntoFormat(canvasFormat)) return false;
    // Asked before the pixels are locked: the look at them takes the same lock.
    if (format == kPixelFormat32bppARGB && picture.hasTransparentPixels()) return false;
    // The source is locked in its own pixel format, so reading it converts nothing, and the rows
    // copied match fromBytes below.
    const LockedPixels from(*source, RectI{0, 0, width, height}, Gdiplus::ImageLockModeRead, format);
    if (!from.locked()) return false;
    // Only the cell's rectangle of the canvas is locked, so the canvas outside it is left as it
    // was.
    const LockedPixels to(canvas, RectI{x, y, width, height}, Gdiplus::ImageLockModeWrite, canvasFormat);
    if (!to.locked()) return false;
    const std::int32_t fromBytes = format == kPixelFormat24bppRGB ? 3 : 4;
    const std::int32_t toBytes = canvasFormat == kPixelFormat24bppRGB ? 3 : 4;
    const std::uint8_t fourthByte = canvasFormat == kPixelFormat32bppARGB ? kOpaqueAlpha : kDrawnPaddingByte;
    for (std::int32_t row = 0; row < height; ++row)
        copyRow(from.row(row), fromBytes, to.row(row), toBytes, fourthByte, width);
    return true;
}

}  // namespace pixmora
