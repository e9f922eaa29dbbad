#pragma once
// Clipboard bitmap blocks (CF_DIB, CF_DIBV5) made from a picture's 32-bit
// pixels: the header this program puts on the clipboard, then the pixels,
// rows from the bottom up. Reading blocks is bitmap_block's; what is written
// here reads back through it. It uses the C++ standard library only and is
// fuzzed natively.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace pixmora::formats {

inline constexpr std::uint32_t kInfoHeaderBytes = 40;  // BITMAPINFOHEADER, the CF_DIB block's
inline constexpr std::uint32_t kV5HeaderBytes = 124;   // BITMAPV5HEADER, the CF_DIBV5 block's

// A picture's rows as a locked bitmap holds them: 32 bits per pixel, each
// pixel blue, green, red and alpha bytes (alpha not multiplied into the
// colours), `rowBytes` from the start of one row to the next. `bytes` runs
// from the row at the lowest address to the end of the one at the highest:
// the top row, unless `bottomRowFirst` (a bitmap stored bottom-up, whose
// stride is negative).
struct BgraRows {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::size_t rowBytes = 0;
    bool bottomRowFirst = false;
    std::span<const std::uint8_t> bytes;
};

// Whether a block of a width x height picture behind a header of
// `headerBytes` can be made: both sizes positive and the whole block fewer
// than 2^32 bytes, as the clipboard's memory and the header's image size
// count it.
bool blockFits(std::uint32_t headerBytes, std::int64_t width, std::int64_t height);

// The CF_DIB block: a 40-byte BITMAPINFOHEADER, 32 bits per pixel without
// masks, rows from the bottom up. Programs that read this format mostly take
// no alpha from it, so each pixel is as it shows over white: one not wholly
// opaque gets that colour and alpha 255, an opaque one keeps its bytes. Empty
// when the block does not fit or the rows are shorter than their sizes say.
std::vector<std::uint8_t> clipboardBlockFromRows(const BgraRows& rows);

// The CF_DIBV5 block, which keeps transparency: a 124-byte BITMAPV5HEADER
// with masks (red 0x00FF0000, green 0x0000FF00, blue 0x000000FF, alpha
// 0xFF000000) in the sRGB colour space meant for pictures, 32 bits per pixel,
// rows from the bottom up, every byte of every pixel as given. Empty as above.
std::vector<std::uint8_t> clipboardV5BlockFromRows(const BgraRows& rows);

}  // namespace pixmora::formats
