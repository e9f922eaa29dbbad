// Reading a clipboard bitmap block: its header, masks, colour table and
// sizes checked, made into a BMP file, and its pixels read with alpha, then
// written again as this program's own blocks and read back. The same bytes
// are also taken as rows of pixels to write.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <vector>

#include "formats/bitmap_block.h"
#include "formats/bitmap_block_writing.h"
#include "fuzz/targets/fuzz_oracles.h"

namespace {

using namespace pixmora::formats;
using pixmora::jpeg::fuzzing::check;

std::uint32_t little32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | std::uint32_t{bytes[at + 3]} << 24;
}

// A pixel as it shows over opaque white, alpha not multiplied in: what the
// CF_DIB block must hold of it.
std::uint32_t shownOverWhite(std::uint32_t pixel) {
    const std::uint32_t alpha = pixel >> 24;
    if (alpha == 0xFF) return pixel;
    std::uint32_t shown = 0xFF000000u;
    for (int shift : {0, 8, 16}) {
        const std::uint32_t channel = (pixel >> shift) & 0xFF;
        shown |= (channel * alpha + 255 * (255 - alpha) + 127) / 255 << shift;
    }
    return shown;
}

// The pixels a written block reads back as: its header must be read as
// written, its pixels found right after it, and every pixel's bytes read.
std::vector<std::uint32_t> readBackWritten(const std::vector<std::uint8_t>& block, std::uint32_t headerBytes,
                                           const BgraRows& rows) {
    const std::uint64_t pixelBytes = 4 * std::uint64_t(rows.width) * std::uint64_t(rows.height);
    check(block.size() == headerBytes + pixelBytes, "a written block of another length");
    const BitmapBlock read = readBitmapBlock(block);
    check(read.problem == BitmapBlockProblem::none, "a written block refused");
    check(read.layout.headerSize == headerBytes && read.layout.width == rows.width &&
              read.layout.height == rows.height && !read.layout.topDown && read.layout.bitCount == 32 &&
              read.layout.pixelOffset == headerBytes && read.layout.pixelBytes == pixelBytes,
          "a written block read with another layout");
    const std::optional<ArgbPixels> back = transparentPixels(block, read.layout);
    check(back.has_value(), "a written block's pixels not read");
    return back->pixels;
}

// The rows written as both blocks and read back: the CF_DIBV5 block gives
// each pixel back (opaque when every alpha is zero, as the reader takes an
// alpha channel of nothing but zeros), the CF_DIB block each pixel as it
// shows over white.
void checkWrittenBack(const BgraRows& rows, const std::vector<std::uint32_t>& pixels) {
    bool anyAlpha = false;
    for (std::uint32_t pixel : pixels) anyAlpha = anyAlpha || (pixel >> 24) != 0;
    std::vector<std::uint32_t> kept = pixels, overWhite = pixels;
    for (std::uint32_t& pixel : kept) pixel |= anyAlpha ? 0 : 0xFF000000u;
    for (std::uint32_t& pixel : overWhite) pixel = shownOverWhite(pixel);
    check(readBackWritten(clipboardV5BlockFromRows(rows), kV5HeaderBytes, rows) == kept,
          "a CF_DIBV5 block read back otherwise");
    check(readBackWritten(clipboardBlockFromRows(rows), kInfoHeaderBytes, rows) == overWhite,
          "a CF_DIB block read back otherwise");
}

// The pixels read from a block, written again as blocks and read back.
void checkPixelsWrittenBack(const ArgbPixels& picture) {
    std::vector<std::uint8_t> bytes(4 * picture.pixels.size());
    for (std::size_t i = 0; i < picture.pixels.size(); ++i)
        for (std::size_t b = 0; b < 4; ++b) bytes[4 * i + b] = static_cast<std::uint8_t>(picture.pixels[i] >> (8 * b));
    const BgraRows rows{picture.width, picture.height, 4 * static_cast<std::size_t>(picture.width), false, bytes};
    checkWrittenBack(rows, picture.pixels);
}

// The input as rows to write: its first byte gives the width (1 to 16), the
// bytes left over after each row (0 to 7) and whether the bottom row comes
// first; the bytes after it hold as many rows as fit.
void checkRowsWrittenBack(std::span<const std::uint8_t> input) {
    if (input.empty()) return;
    const std::int32_t width = 1 + (input[0] & 0x0F);
    const std::size_t rowBytes = 4 * static_cast<std::size_t>(width) + (input[0] >> 4 & 0x07);
    const bool bottomRowFirst = (input[0] & 0x80) != 0;
    const std::span<const std::uint8_t> bytes = input.subspan(1);
    if (bytes.size() < 4 * static_cast<std::size_t>(width)) return;
    const auto height = static_cast<std::int32_t>((bytes.size() - 4 * static_cast<std::size_t>(width)) / rowBytes + 1);
    std::vector<std::uint32_t> pixels;
    for (std::int32_t y = 0; y < height; ++y) {
        const std::size_t row = static_cast<std::size_t>(bottomRowFirst ? height - 1 - y : y) * rowBytes;
        for (std::int32_t x = 0; x < width; ++x)
            pixels.push_back(little32(bytes, row + 4 * static_cast<std::size_t>(x)));
    }
    checkWrittenBack({width, height, rowBytes, bottomRowFirst, bytes}, pixels);
}

// Whether the twelve bytes after a larger header with masks repeat its masks.
bool repeatsMasks(std::span<const std::uint8_t> block, const BitmapLayout& layout) {
    if (layout.headerSize <= 40 || layout.compression != kMaskedBitmap || block.size() < layout.headerSize + 12)
        return false;
    const std::size_t h = layout.headerSize;
    return little32(block, h) == layout.masks.red && little32(block, h + 4) == layout.masks.green &&
           little32(block, h + 8) == layout.masks.blue;
}

void checkLayout(const BitmapLayout& layout, std::size_t size) {
    check(layout.width > 0 && layout.height > 0, "a bitmap of no pixels");
    check(std::int64_t{layout.width} * layout.height <= kMostClipboardPixels, "more pixels than are taken");
    check(layout.pixelOffset <= size && layout.pixelBytes <= size - layout.pixelOffset, "pixels past the block");
    const ChannelMasks& m = layout.masks;
    if (layout.bitCount == 16 || layout.bitCount == 32)
        check(m.red && m.green && m.blue && !((m.red | m.green | m.blue) & m.alpha) && !(m.red & m.green) &&
                  !(m.red & m.blue) && !(m.green & m.blue),
              "masks empty or overlapping");
}

void checkPixels(std::span<const std::uint8_t> block, const BitmapLayout& layout, const ArgbPixels& pixels) {
    check(pixels.width == layout.width && pixels.height == layout.height, "pixels of another size");
    check(pixels.pixels.size() == static_cast<std::size_t>(layout.width) * static_cast<std::size_t>(layout.height),
          "pixels of another count");
    if (layout.compression == kPlainBitmap && layout.bitCount == 32) {
        // The top left pixel is the first stored row's first, or the last row's.
        const std::uint64_t row = layout.topDown ? 0 : static_cast<std::uint64_t>(layout.height - 1);
        const std::uint64_t at = layout.pixelOffset + row * layout.stride;
        check(pixels.pixels[0] == little32(block, at), "the top left pixel is not the block's");
    }
    checkPixelsWrittenBack(pixels);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> block(data, size);
    checkRowsWrittenBack(block);
    const BitmapBlock read = readBitmapBlock(block);
    const BitmapFile file = bitmapFileFromBlock(block);
    check(file.problem == read.problem || file.problem == BitmapBlockProblem::tooLarge, "file and block disagree");
    if (read.problem != BitmapBlockProblem::none) {
        check(file.bytes.empty(), "a file of a refused block");
        return 0;
    }
    checkLayout(read.layout, size);
    check(file.bytes.size() == size + 14 && file.bytes[0] == 'B' && file.bytes[1] == 'M', "not a BMP file");
    check(little32(file.bytes, 10) == read.layout.pixelOffset + 14, "the file points elsewhere");
    // Bytes after the pixels change nothing, but for one thing: they can make
    // room for the masks a larger header's block repeats after it, which
    // then come before the pixels.
    std::vector<std::uint8_t> longer(data, data + size);
    longer.resize(size + 64, 0xFF);
    const BitmapBlock again = readBitmapBlock(longer);
    const bool roomForMasks =
        again.layout.pixelOffset == read.layout.pixelOffset + 12 && repeatsMasks(block, read.layout);
    check(again.problem == BitmapBlockProblem::none &&
              (again.layout.pixelOffset == read.layout.pixelOffset || roomForMasks) &&
              again.layout.pixelBytes == read.layout.pixelBytes,
          "a layout changed by the bytes after it");
    if (const std::optional<ArgbPixels> pixels = transparentPixels(block, read.layout))
        checkPixels(block, read.layout, *pixels);
    return 0;
}
