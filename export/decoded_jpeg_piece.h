#pragma once
// One piece of a JPEG file cut in two (jpeg/jpeg_pieces.h), decoded by GDI+
// with its pixels locked, so that stripes can be made over its rows.
#include <cstdint>
#include <optional>

#include "imaging/bitmap_object.h"
#include "imaging/locked_pixels.h"
#include "jpeg/jpeg_pieces.h"

namespace pixmora {

struct DecodedJpegPiece {
    std::int32_t top = 0, rows = 0;  // the picture rows the piece holds
    BitmapObject bitmap;
    std::optional<LockedPixels> pixels;
    float horizontalDpi = 0, verticalDpi = 0;

    // Decodes the piece and locks its pixels; false unless it decodes to a
    // 24-bit JPEG picture of `width` and the piece's rows.
    bool decode(const jpeg::JpegPiece& piece, std::int32_t width);
    // The first byte of picture row y, which the piece must hold.
    std::uint8_t* pictureRow(std::int32_t y) const { return pixels->row(y - top); }
    // Lets go of the pixels; no bitmap may lie over them any more.
    void release();
};

}  // namespace pixmora
