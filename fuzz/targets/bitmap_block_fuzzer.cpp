// Reading a clipboard bitmap block: its header, masks, colour table and
// sizes checked, made into a BMP file, and its pixels read with alpha.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "formats/bitmap_block.h"
#include "fuzz/targets/fuzz_oracles.h"

namespace {

using namespace pixmora::formats;
using pixmora::jpeg::fuzzing::check;

void put32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
    for (std::size_t i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// The pixels written again as a top-down BITMAPV5HEADER block with 8-bit masks.
std::vector<std::uint8_t> v5BlockOf(const ArgbPixels& picture) {
    std::vector<std::uint8_t> bytes(124 + 4 * picture.pixels.size());
    put32(bytes, 0, 124);
    put32(bytes, 4, static_cast<std::uint32_t>(picture.width));
    put32(bytes, 8, static_cast<std::uint32_t>(-picture.height));
    bytes[12] = 1;
    bytes[14] = 32;
    put32(bytes, 16, kMaskedBitmap);
    put32(bytes, 40, 0x00FF0000);
    put32(bytes, 44, 0x0000FF00);
    put32(bytes, 48, 0x000000FF);
    put32(bytes, 52, 0xFF000000);
    for (std::size_t i = 0; i < picture.pixels.size(); ++i) put32(bytes, 124 + 4 * i, picture.pixels[i]);
    return bytes;
}

// Whether the twelve bytes after a larger header with masks repeat its masks.
bool repeatsMasks(std::span<const std::uint8_t> block, const BitmapLayout& layout) {
    if (layout.headerSize <= 40 || layout.compression != kMaskedBitmap || block.size() < layout.headerSize + 12)
        return false;
    auto at = [&](std::size_t offset) {
        return block[offset] | block[offset + 1] << 8 | block[offset + 2] << 16 |
               std::uint32_t{block[offset + 3]} << 24;
    };
    const std::size_t h = layout.headerSize;
    return at(h) == layout.masks.red && at(h + 4) == layout.masks.green && at(h + 8) == layout.masks.blue;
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
        const std::uint32_t raw =
            block[at] | block[at + 1] << 8 | block[at + 2] << 16 | std::uint32_t{block[at + 3]} << 24;
        check(pixels.pixels[0] == raw, "the top left pixel is not the block's");
    }
    bool anyAlpha = false;
    for (std::uint32_t pixel : pixels.pixels) anyAlpha = anyAlpha || (pixel >> 24) != 0;
    if (!anyAlpha) return;
    // Written again with 8-bit masks and read back, the pixels stay the same.
    const std::vector<std::uint8_t> again = v5BlockOf(pixels);
    const BitmapBlock reread = readBitmapBlock(again);
    check(reread.problem == BitmapBlockProblem::none, "its own pixels refused");
    const std::optional<ArgbPixels> back = transparentPixels(again, reread.layout);
    check(back && back->pixels == pixels.pixels, "its own pixels read back otherwise");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> block(data, size);
    const BitmapBlock read = readBitmapBlock(block);
    const BitmapFile file = bitmapFileFromBlock(block);
    check(file.problem == read.problem || file.problem == BitmapBlockProblem::tooLarge, "file and block disagree");
    if (read.problem != BitmapBlockProblem::none) {
        check(file.bytes.empty(), "a file of a refused block");
        return 0;
    }
    checkLayout(read.layout, size);
    check(file.bytes.size() == size + 14 && file.bytes[0] == 'B' && file.bytes[1] == 'M', "not a BMP file");
    const std::uint32_t offBits =
        file.bytes[10] | file.bytes[11] << 8 | file.bytes[12] << 16 | std::uint32_t{file.bytes[13]} << 24;
    check(offBits == read.layout.pixelOffset + 14, "the file points elsewhere");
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
