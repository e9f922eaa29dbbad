#pragma once
// Bitmaps as the clipboard holds them (CF_DIB, CF_DIBV5): a BITMAPINFO
// header, then the colour masks where a 40-byte header asks for them, the
// colour table, and the pixels, without the file header of a BMP file. The
// block comes from another program, so the header, the masks, the table and
// the length of the pixels are all checked before anything is made from it;
// a block whose header gives sizes it does not have is refused rather than
// read past. It uses the C++ standard library only and is fuzzed natively.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace pixmora::formats {

// Pictures larger than this many pixels are not taken from the clipboard.
inline constexpr std::int64_t kMostClipboardPixels = std::int64_t{1} << 28;

// Compressions: plain, run-length 8 and 4 bits, three masks, four masks.
inline constexpr std::uint32_t kPlainBitmap = 0, kRle8Bitmap = 1, kRle4Bitmap = 2, kMaskedBitmap = 3,
                               kAlphaMaskedBitmap = 6;

enum class BitmapBlockProblem {
    none,
    truncated,          // fewer bytes than the header says the bitmap needs
    unknownHeader,      // not a header this program reads, or values no bitmap has
    unsupportedLayout,  // a compression or bit depth this program does not read
    badMasks,           // colour masks that are empty, broken up, overlapping or wider than a pixel
    tooLarge,           // more than kMostClipboardPixels pixels
};

// Which bits of a 16- or 32-bit pixel hold each channel.
struct ChannelMasks {
    std::uint32_t red = 0;
    std::uint32_t green = 0;
    std::uint32_t blue = 0;
    std::uint32_t alpha = 0;  // 0: no alpha channel
};

struct BitmapLayout {
    std::uint32_t headerSize = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;  // rows, always positive
    bool topDown = false;     // the first row in the block is the picture's top row
    std::uint32_t bitCount = 0;
    std::uint32_t compression = kPlainBitmap;
    // For 16 and 32 bits: the masks given (with masks) or those of the plain
    // layout (5-5-5 or 8-8-8, without alpha).
    ChannelMasks masks;
    std::uint64_t pixelOffset = 0;  // from the start of the block: past header, masks and colour table
    std::uint64_t stride = 0;       // bytes from one row to the next (unused when run-length coded)
    std::uint64_t pixelBytes = 0;   // bytes the pixels take from pixelOffset on
};

struct BitmapBlock {
    BitmapLayout layout;  // valid only when problem is none
    BitmapBlockProblem problem = BitmapBlockProblem::none;
};

// Reads and checks the block's header, masks and sizes: headers of 12, 40,
// 52, 56, 108 and 124 bytes; 1, 4, 8, 16, 24 and 32 bits per pixel, plain,
// with masks, or run-length coded (8 and 4 bits). The colour table (biClrUsed
// entries, for any depth) is passed over to find the pixels, and the block
// must hold all of them. A larger header with masks followed by the same
// three masks again (as some programs write it) has its pixels after them,
// when the block holds every pixel there.
BitmapBlock readBitmapBlock(std::span<const std::uint8_t> block);

struct BitmapFile {
    std::vector<std::uint8_t> bytes;  // a BMP file; empty unless problem is none
    BitmapBlockProblem problem = BitmapBlockProblem::none;
};

// The block as a BMP file's bytes: the 14-byte file header (pointing past the
// header, the masks and the colour table) followed by the block as it is.
BitmapFile bitmapFileFromBlock(std::span<const std::uint8_t> block);

// A picture's pixels as 32-bit ARGB values (alpha in the top byte, not
// multiplied into the colours), the top row first.
struct ArgbPixels {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<std::uint32_t> pixels;
};

// The pixels of a checked block whose alpha carries something: 16 or 32 bits
// with an alpha mask, or 32 bits plain with any fourth byte not zero (the
// byte is then taken as alpha). Nothing for every other bitmap, and for a
// plain 32-bit one whose fourth bytes are all zero (programs that leave that
// byte unset mean an opaque picture). With an alpha mask whose every alpha is
// zero the picture is taken as opaque, for the same reason.
std::optional<ArgbPixels> transparentPixels(std::span<const std::uint8_t> block, const BitmapLayout& layout);

}  // namespace pixmora::formats
