#pragma once
// Bitmaps as the clipboard holds them (CF_DIB, CF_DIBV5): a BITMAPINFO
// header, its colour table or masks, then the pixels, without the file header
// of a BMP file. Data from another program is checked whole before anything is
// read from it, so a short block or a header giving sizes it does not have is
// refused rather than read past.
#include <cstdint>

#include "base/shared_types.h"
#include "imaging/bitmap_object.h"

namespace pixmora {

// Pictures larger than this many pixels are not taken from the clipboard.
inline constexpr std::int64_t kMostClipboardPixels = std::int64_t{1} << 28;

enum class ClipboardBitmapProblem {
    none,
    truncated,          // fewer bytes than the header says the bitmap needs
    unknownHeader,      // not a header this program reads, or values no bitmap has
    unsupportedLayout,  // a compression or bit depth this program does not read
    tooLarge,           // more than kMostClipboardPixels pixels
};

struct BitmapFile {
    ByteArray bytes;  // a BMP file; empty unless problem is none
    ClipboardBitmapProblem problem = ClipboardBitmapProblem::none;
};

// The clipboard's bitmap block as a BMP file's bytes: the 14-byte file header
// (pointing past the header, the masks and the colour table) followed by the
// block as it is. Bitmaps of 1, 4, 8, 16, 24 and 32 bits per pixel, plain,
// with masks, or run-length coded (8 and 4 bits).
BitmapFile bitmapFileFromClipboard(const ByteArray& block);

// The bitmap's pixels as a clipboard block: a 40-byte BITMAPINFOHEADER, 32
// bits per pixel, rows from the bottom up, each pixel blue, green, red and
// alpha. Empty when the pixels cannot be read or are too many.
ByteArray clipboardBlockFromBitmap(BitmapObject& bitmap);

}  // namespace pixmora
