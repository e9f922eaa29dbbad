/*
 * Decodes one piece of a cut JPEG with GDI+ and keeps its pixels locked for reading and writing.
 * pictureRow then addresses them by picture row, offset by the piece's top. A piece is refused
 * unless it decodes as a 24-bit JPEG of the expected width and row count.
 */
#include "export/decoded_jpeg_piece.h"

#include "imaging/decoded_picture.h"
#include "imaging/guid_text.h"
#include "imaging/pixel_formats.h"

namespace pixmora {

bool DecodedJpegPiece::decode(const jpeg::JpegPiece& piece, std::int32_t width) {
    top = piece.top;
    rows = piece.rows;
    if (!bitmap.loadImageFromStream(piece.bytes) || bitmap.getImagePixelFormat() != kPixelFormat24bppRGB ||
        static_cast<std::int32_t>(bitmap.getImageWidth()) != width ||
        static_cast<std::int32_t>(bitmap.getImageHeight()) != rows || bitmap.getImageRawFormat() != kJpegFormatText)
        return false;
    horizontalDpi = bitmap.getImageHorizontalResolution();
    verticalDpi = bitmap.getImageVerticalResolution();
    return pixels
        .emplace(bitmap, RectI{0, 0, width, rows}, Gdiplus::ImageLockModeRead | Gdiplus::ImageLockModeWrite,
                 kPixelFormat24bppRGB)
        .locked();
}

void DecodedJpegPiece::release() {
    // The lock is dropped before the bitmap is disposed, since the locked pixels belong to that
    // bitmap.
    pixels.reset();
    bitmap.disposeImage();
}

}  // namespace pixmora
