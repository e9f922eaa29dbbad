#pragma once
// Bitmaps made for the clipboard from a picture's pixels (CF_DIB, CF_DIBV5),
// and a PNG made from pixels read off the clipboard. The pixels are locked
// here; formats/bitmap_block_writing lays out the blocks, and reading the
// blocks other programs put there is formats/bitmap_block's, which checks
// them whole.
#include <cstdint>
#include <vector>

#include "base/shared_types.h"
#include "imaging/bitmap_object.h"

namespace pixmora {

// The bitmap's pixels as a clipboard block (CF_DIB): a 40-byte
// BITMAPINFOHEADER, 32 bits per pixel, rows from the bottom up, each pixel
// blue, green, red and alpha. Programs that read this format mostly take no
// alpha from it, so the pixels are as they show over white: a pixel not
// wholly opaque gets that colour and alpha 255 (an opaque picture's bytes are
// its own). Empty when the pixels cannot be read or are too many.
ByteArray clipboardBlockFromBitmap(BitmapObject& bitmap);

// The bitmap's pixels as a CF_DIBV5 block that keeps transparency: a 124-byte
// BITMAPV5HEADER with masks (red 0x00FF0000, green 0x0000FF00, blue
// 0x000000FF, alpha 0xFF000000) in the sRGB colour space, 32 bits per pixel,
// rows from the bottom up, alpha not multiplied into the colours. Empty when
// the pixels cannot be read or are too many.
ByteArray clipboardV5BlockFromBitmap(BitmapObject& bitmap);

// A PNG file of width x height ARGB pixels (alpha not multiplied into the
// colours), the top row first; empty when it cannot be made.
ByteArray pngFromArgbPixels(std::int32_t width, std::int32_t height, const std::vector<std::uint32_t>& pixels);

}  // namespace pixmora
