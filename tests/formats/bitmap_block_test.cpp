// Reading the bitmaps other programs put on the clipboard: every size, mask
// and table checked before the pixels are read, the pixels found past the
// masks and the colour table, and transparency read from the alpha channel.
#include "formats/bitmap_block.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "tests/support/bitmap_blocks.h"

namespace pixmora::formats {
namespace {

using Bytes = std::vector<std::uint8_t>;
using testing::ArgbPicture;
using testing::BlockShape;
using testing::putLittle;

// A block with a header of `headerSize` bytes (40 or larger), then `extra`
// bytes of masks or colours and `pixelBytes` bytes of pixels, all zero.
Bytes block(std::uint32_t headerSize, std::int32_t width, std::int32_t height, std::uint16_t bitCount,
            std::uint32_t compression, std::size_t extra, std::size_t pixelBytes) {
    // Header fields at 0 (size), 4 (width), 8 (height), 12 (planes, set to 1), 14 (bit count, two
    // bytes) and 16 (compression); everything else, biClrUsed at 32 included, stays zero.
    Bytes bytes(headerSize + extra + pixelBytes);
    putLittle(bytes, 0, headerSize);
    putLittle(bytes, 4, static_cast<std::uint32_t>(width));
    putLittle(bytes, 8, static_cast<std::uint32_t>(height));
    bytes[12] = 1;
    putLittle(bytes, 14, bitCount, 2);
    putLittle(bytes, 16, compression);
    return bytes;
}

// A 40-byte header with compression 3 followed by the three masks.
Bytes maskedBlock(std::uint16_t bitCount, std::uint32_t red, std::uint32_t green, std::uint32_t blue) {
    // A 2x2 picture: 16-bit rows are 4 bytes and 32-bit rows 8, giving 8 or 16 pixel bytes after
    // the 12 mask bytes at 40, 44 and 48.
    Bytes bytes = block(40, 2, 2, bitCount, kMaskedBitmap, 12, 2 * (bitCount == 16 ? 4u : 8u));
    putLittle(bytes, 40, red);
    putLittle(bytes, 44, green);
    putLittle(bytes, 48, blue);
    return bytes;
}

// A BITMAPV5HEADER with masks, the alpha mask given.
Bytes v5Block(std::uint32_t alphaMask) {
    // In a 124-byte header the masks lie inside it at 40 to 52, so no extra bytes follow; 16 pixel
    // bytes are two rows of 8.
    Bytes bytes = block(124, 2, 2, 32, kMaskedBitmap, 0, 16);
    putLittle(bytes, 40, 0x00FF0000);
    putLittle(bytes, 44, 0x0000FF00);
    putLittle(bytes, 48, 0x000000FF);
    putLittle(bytes, 52, alphaMask);
    return bytes;
}

// The cases show the order of the checks: 100000 x 100000 in 40 bytes is tooLarge, not truncated,
// so the pixel count is judged before the bytes are counted, while a 124-byte header claimed in 60
// bytes is truncated.
TEST(BitmapBlock, BlocksThatAreNoBitmapAreRefusedWithTheirReason) {
    using P = BitmapBlockProblem;
    // Built whole, then its header size is overwritten.
    Bytes hugeHeader = block(40, 1, 1, 24, 0, 0, 4);
    putLittle(hugeHeader, 0, 0x7FFFFFFF);
    Bytes headerLongerThanBlock = block(124, 1, 1, 24, 0, 0, 4);
    headerLongerThanBlock.resize(60);
    // 3 pixels of 24 bits are 9 bytes, padded to 12 per row: 24 bytes for two rows, then one
    // removed.
    Bytes shortPixels = block(40, 3, 2, 24, 0, 0, 24);
    shortPixels.pop_back();
    Bytes tableTooLong = block(40, 2, 2, 32, 0, 0, 16);
    putLittle(tableTooLong, 32, 1);  // one colour entry claimed, none there: the pixels fall short
    Bytes hugeTable = block(40, 2, 2, 24, 0, 0, 16);
    // A colour count of 0xFFFFFFFF must come out truncated, not tooLarge.
    putLittle(hugeTable, 32, 0xFFFFFFFF);
    // A negative height marks top-down rows; with run-length coding that is unknownHeader even
    // though the palette and data are present.
    const struct {
        const char* what;
        Bytes bytes;
        P problem;
    } cases[] = {
        {"no bytes", {}, P::truncated},
        {"three bytes", {40, 0, 0}, P::truncated},
        {"header size 0x7FFFFFFF", hugeHeader, P::unknownHeader},
        {"a 124-byte header in 60 bytes", headerLongerThanBlock, P::truncated},
        {"width 0", block(40, 0, 5, 24, 0, 0, 64), P::unknownHeader},
        {"height 0", block(40, 5, 0, 24, 0, 0, 64), P::unknownHeader},
        {"negative width", block(40, -4, 5, 24, 0, 0, 64), P::unknownHeader},
        {"two planes",
         [] {
             // The planes field must be 1.
             Bytes b = block(40, 1, 1, 24, 0, 0, 4);
             b[12] = 2;
             return b;
         }(),
         P::unknownHeader},
        {"100000 x 100000 in 40 bytes", block(40, 100000, 100000, 32, 0, 0, 0), P::tooLarge},
        {"height -2^31", block(40, 1, INT32_MIN, 32, 0, 0, 0), P::tooLarge},
        {"2^31-1 wide", block(40, INT32_MAX, 1, 32, 0, 0, 0), P::tooLarge},
        {"2^28 + 1 pixels", block(40, 16385, 16384, 1, 0, 8, 0), P::tooLarge},
        {"one pixel row too few", shortPixels, P::truncated},
        {"a colour table pushing the pixels past the end", tableTooLong, P::truncated},
        {"biClrUsed 0xFFFFFFFF", hugeTable, P::truncated},
        {"7 bits per pixel", block(40, 2, 2, 7, 0, 0, 64), P::unsupportedLayout},
        {"JPEG inside", block(40, 2, 2, 24, 4, 0, 64), P::unsupportedLayout},
        {"masks at 24 bits", block(40, 2, 2, 24, 3, 12, 64), P::unsupportedLayout},
        {"run-length coded top-down", block(40, 2, -2, 8, 1, 1024, 64), P::unknownHeader},
        {"masks without their 12 bytes", block(40, 2, 2, 32, 3, 0, 0), P::truncated},
        {"a palette without its colours", block(40, 2, 2, 8, 0, 0, 8), P::truncated},
        {"run-length coding without data", block(40, 2, 2, 8, 1, 1024, 0), P::truncated},
        {"a red mask of zero", maskedBlock(32, 0, 0xFF00, 0xFF), P::badMasks},
        {"all masks zero", maskedBlock(32, 0, 0, 0), P::badMasks},
        {"red and green overlapping", maskedBlock(32, 0xFFFF00, 0xFF00, 0xFF), P::badMasks},
        {"a broken-up mask", maskedBlock(32, 0xF0F00000, 0xFF00, 0xFF), P::badMasks},
        {"a 16-bit mask wider than the pixel", maskedBlock(16, 0x1F0000, 0x7E0, 0x1F), P::badMasks},
        {"alpha overlapping blue", v5Block(0x000000FF), P::badMasks},
        {"a broken-up alpha mask", v5Block(0x81000000), P::badMasks},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(readBitmapBlock(c.bytes).problem, c.problem);
        // The BMP file built from the block must refuse with the same problem and carry no bytes.
        const BitmapFile file = bitmapFileFromBlock(c.bytes);
        EXPECT_EQ(file.problem, c.problem);
        EXPECT_TRUE(file.bytes.empty());
    }
}

TEST(BitmapBlock, ThePixelsAreFoundPastTheMasksAndTheColourTable) {
    // A 12-byte core header: width 2 and height 2 in two-byte fields, one plane, 8 bits; then 256
    // three-byte colours and two 4-byte rows, so the pixels start at 12 + 768.
    Bytes core = {12, 0, 0, 0, 2, 0, 2, 0, 1, 0, 8, 0};
    core.resize(12 + 256 * 3 + 8);
    // Three 16-bit pixels are 6 bytes, padded to 8 per row; with no masks given, the expected
    // masks are 5-5-5.
    Bytes rgb16 = block(40, 3, 2, 16, 0, 0, 16);
    // Compression kAlphaMaskedBitmap with 16 extra bytes: four masks at 40 to 52, so the pixels
    // start at 56.
    Bytes fourMasks = block(40, 2, 2, 32, kAlphaMaskedBitmap, 16, 16);
    putLittle(fourMasks, 40, 0xFF0000);
    putLittle(fourMasks, 44, 0xFF00);
    putLittle(fourMasks, 48, 0xFF);
    putLittle(fourMasks, 52, 0xFF000000);
    // A colour count of 2 gives an 8-byte table, so the pixels start at 48; two 4-bit pixels are
    // one byte, padded to a 4-byte row.
    Bytes twoColours = block(40, 2, 2, 4, 0, 8, 8);
    putLittle(twoColours, 32, 2);
    const struct {
        const char* what;
        Bytes bytes;
        std::uint64_t pixelOffset;
        std::uint64_t stride;
        ChannelMasks masks;
    } cases[] = {
        {"24 bits, no table", block(40, 3, 2, 24, 0, 0, 24), 40, 12, {}},
        {"24 bits, a table of 3",
         [] {
             // Even at 24 bits a claimed table of 3 is passed over: 40 + 12 gives 52.
             Bytes b = block(40, 3, 2, 24, 0, 12, 24);
             putLittle(b, 32, 3);
             return b;
         }(),
         52,
         12,
         {}},
        {"16 bits plain: 5-5-5", rgb16, 40, 8, {0x7C00, 0x3E0, 0x1F, 0}},
        {"32 bits plain: no alpha mask", block(40, 2, 2, 32, 0, 0, 16), 40, 8, {0xFF0000, 0xFF00, 0xFF, 0}},
        {"three masks after 40 bytes", maskedBlock(32, 0xFF0000, 0xFF00, 0xFF), 52, 8, {0xFF0000, 0xFF00, 0xFF, 0}},
        {"three masks and a table of 2",
         [] {
             // The masks are read as given, blue and red swapped here, and two table entries
             // inserted after them put the pixels at 52 + 8 = 60.
             Bytes b = maskedBlock(32, 0xFF, 0xFF00, 0xFF0000);
             putLittle(b, 32, 2);
             b.insert(b.begin() + 52, 8, 0);
             return b;
         }(),
         60,
         8,
         {0xFF, 0xFF00, 0xFF0000, 0}},
        {"four masks after 40 bytes", fourMasks, 56, 8, {0xFF0000, 0xFF00, 0xFF, 0xFF000000}},
        {"masks in a V5 header", v5Block(0xFF000000), 124, 8, {0xFF0000, 0xFF00, 0xFF, 0xFF000000}},
        {"8 bits, every colour", block(40, 2, 2, 8, 0, 1024, 8), 40 + 1024, 4, {}},
        {"4 bits, two colours", twoColours, 48, 4, {}},
        {"a core header's three-byte colours", core, 12 + 768, 4, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const BitmapBlock read = readBitmapBlock(c.bytes);
        ASSERT_EQ(read.problem, BitmapBlockProblem::none);
        EXPECT_EQ(read.layout.pixelOffset, c.pixelOffset);
        EXPECT_EQ(read.layout.stride, c.stride);
        EXPECT_EQ(read.layout.masks.red, c.masks.red);
        EXPECT_EQ(read.layout.masks.green, c.masks.green);
        EXPECT_EQ(read.layout.masks.blue, c.masks.blue);
        EXPECT_EQ(read.layout.masks.alpha, c.masks.alpha);
        // The BMP file points at the same pixels.
        const BitmapFile file = bitmapFileFromBlock(c.bytes);
        // The file is a 14-byte file header followed by the whole block; bytes 10 and 11 are the
        // low half of its pixel offset.
        ASSERT_EQ(file.bytes.size(), 14 + c.bytes.size());
        EXPECT_EQ(file.bytes[0], 'B');
        EXPECT_EQ(file.bytes[1], 'M');
        EXPECT_EQ(file.bytes[10] | file.bytes[11] << 8, static_cast<int>(14 + c.pixelOffset));
        // Bytes after the pixels change nothing.
        Bytes longer = c.bytes;
        // 64 trailing bytes of 0xAB must not move the pixels.
        longer.resize(longer.size() + 64, 0xAB);
        EXPECT_EQ(readBitmapBlock(longer).layout.pixelOffset, c.pixelOffset);
    }
}

// Pixels are compared row by row from the top, whatever the block's row order; ASSERT stops at the
// first pixel that differs.
void expectPicture(const ArgbPixels& got, const ArgbPicture& expected) {
    ASSERT_EQ(got.width, expected.width);
    ASSERT_EQ(got.height, expected.height);
    for (int y = 0; y < expected.height; ++y)
        for (int x = 0; x < expected.width; ++x)
            ASSERT_EQ(got.pixels[static_cast<std::size_t>(y * expected.width + x)], expected.at(x, y))
                << std::hex << "at " << x << "," << y;
}

// The table the window's paste goes through too: what each kind of block
// gives, with alpha or taken as opaque.
TEST(BitmapBlock, AlphaIsReadWhereItCarriesSomething) {
    // In each shape the first three values are header size, compression (0 plain, 3 three masks, 6
    // four masks) and top-down, the fourth a colour count, as the case names give them.
    const ArgbPicture picture = testing::bandedPicture();
    const struct {
        const char* what;
        BlockShape shape;
        bool transparent;  // gives ARGB pixels: the picture with alpha; otherwise none
    } cases[] = {
        {"plain with alpha bytes, bottom-up", {40, 0, false}, true},
        {"plain with alpha bytes, top-down", {40, 0, true}, true},
        {"plain with alpha bytes and a table of 3", {40, 0, false, 3}, true},
        {"plain with every fourth byte zero", {40, 0, false, 0, 0, false}, false},
        {"V5, plain, alpha bytes", {124, 0, true}, true},
        {"three masks after 40 bytes: no alpha", {40, 3, false}, false},
        {"four masks after 40 bytes", {40, 6, false}, true},
        {"four masks after 40 bytes and a table of 2, top-down", {40, 6, true, 2}, true},
        {"V4 with an alpha mask", {108, 3, false}, true},
        {"V5 with an alpha mask, top-down", {124, 3, true}, true},
        {"V5 with an alpha mask and a table of 5", {124, 3, false, 5}, true},
        {"V5 without an alpha mask", {124, 3, false, 0, 0}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Bytes bytes = testing::block32(picture, c.shape);
        const BitmapBlock read = readBitmapBlock(bytes);
        ASSERT_EQ(read.problem, BitmapBlockProblem::none);
        // The answer is empty when the alpha carries nothing: plain 32-bit with every fourth byte
        // zero, or masks without an alpha mask, count as opaque.
        const std::optional<ArgbPixels> pixels = transparentPixels(bytes, read.layout);
        ASSERT_EQ(pixels.has_value(), c.transparent);
        if (pixels) expectPicture(*pixels, picture);
    }
}

// A larger header with masks, and the three masks once more after it (as some
// programs write it): the pixels lie after them when the twelve bytes repeat
// the header's masks and the block holds every pixel there; otherwise those
// bytes are the first pixels.
TEST(BitmapBlock, MasksRepeatedAfterALargerHeaderArePassedOver) {
    // 9x5, so each row is 36 bytes and the pixels fill 180.
    const ArgbPicture picture = testing::bandedPicture(9, 5);
    auto repeated = [&](std::uint32_t headerSize, bool topDown, std::uint32_t colours = 0) {
        // masksRepeated places the three masks a second time right after the header.
        BlockShape shape{headerSize, kMaskedBitmap, topDown, colours};
        shape.masksRepeated = true;
        return testing::block32(picture, shape);
    };
    auto padded = [](Bytes bytes, std::size_t extra, std::uint8_t value) {
        bytes.resize(bytes.size() + extra, value);
        return bytes;
    };
    // A picture whose first three pixels stored (the bottom row's, left to
    // right) are the masks' own values, in a block of exactly its size.
    ArgbPicture maskColoured = picture;
    // Row 4 is the bottom row, stored first in a bottom-up block; its first three pixels become
    // 0x00FF0000, 0x0000FF00 and 0x000000FF, the masks' values, so the twelve bytes after the
    // header match the masks but the block has no room for the pixels after them, and they are
    // read at 124.
    for (int x = 0; x < 3; ++x) maskColoured.pixels[static_cast<std::size_t>(4 * 9 + x)] = 0x00FF0000u >> (8 * x);
    const Bytes plainV5 = testing::block32(picture, {124, kMaskedBitmap, false});
    const struct {
        const char* what;
        Bytes bytes;
        const ArgbPicture& expected;
        std::uint64_t pixelOffset;
    } cases[] = {
        {"V5, masks repeated", repeated(124, false), picture, 136},
        {"V5, masks repeated, top-down", repeated(124, true), picture, 136},
        {"V4, masks repeated", repeated(108, false), picture, 120},
        {"V5, masks repeated, then a table of 2", repeated(124, false, 2), picture, 144},
        {"V5, masks repeated, the block rounded up by 4", padded(repeated(124, false), 4, 0), picture, 136},
        {"V5, masks repeated, the block rounded up by 12", padded(repeated(124, false), 12, 0), picture, 136},
        {"V5 plain", plainV5, picture, 124},
        {"V5 followed by 12 bytes of zeros", padded(plainV5, 12, 0), picture, 124},
        {"V5 whose first pixels have the masks' values", testing::block32(maskColoured, {124, kMaskedBitmap, false}),
         maskColoured, 124},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const BitmapBlock read = readBitmapBlock(c.bytes);
        ASSERT_EQ(read.problem, BitmapBlockProblem::none);
        // Offsets: 124 + 12 = 136, 108 + 12 = 120, and 136 + 8 with a table of 2 gives 144;
        // padding by 4 or 12 still gives 136 because the twelve bytes repeat the masks, while 12
        // zeros after a plain V5 leave it at 124.
        EXPECT_EQ(read.layout.pixelOffset, c.pixelOffset);
        const std::optional<ArgbPixels> pixels = transparentPixels(c.bytes, read.layout);
        ASSERT_TRUE(pixels);
        expectPicture(*pixels, c.expected);
        const BitmapFile file = bitmapFileFromBlock(c.bytes);
        ASSERT_EQ(file.problem, BitmapBlockProblem::none);
        EXPECT_EQ(file.bytes[10] | file.bytes[11] << 8, static_cast<int>(14 + c.pixelOffset));
    }
}

// Unlike plain 32-bit with zero alpha bytes, which gives no pixels, an alpha mask whose every
// alpha is zero gives pixels, all of them opaque.
TEST(BitmapBlock, AnAlphaMaskWithEveryAlphaZeroIsAnOpaquePicture) {
    const ArgbPicture picture = testing::bandedPicture();
    BlockShape shape{124, 3, false};
    shape.alphaBytes = false;
    const Bytes bytes = testing::block32(picture, shape);
    const std::optional<ArgbPixels> pixels = transparentPixels(bytes, readBitmapBlock(bytes).layout);
    ASSERT_TRUE(pixels);
    expectPicture(*pixels, testing::opaqueOf(picture));
}

TEST(BitmapBlock, NarrowChannelsAreScaledToEightBits) {
    // 16 bits, 4-4-4-4 with alpha on top, two pixels a row, bottom-up.
    Bytes bytes = block(124, 2, 1, 16, kMaskedBitmap, 0, 4);
    // The masks lie inside the 124-byte header at 40 to 52; the pixels start at 124, two 2-byte
    // pixels making one 4-byte row.
    putLittle(bytes, 40, 0x0F00);
    putLittle(bytes, 44, 0x00F0);
    putLittle(bytes, 48, 0x000F);
    putLittle(bytes, 52, 0xF000);
    // A 4-bit value v becomes v * 17: alpha 8 gives 0x88, red 15 gives 0xFF, green 3 gives 0x33.
    putLittle(bytes, 124, 0x8F30, 2);  // alpha 8, red 15, green 3, blue 0
    // Alpha 15 and blue 15 give 0xFF each, red and green 0.
    putLittle(bytes, 126, 0xF00F, 2);  // opaque blue
    const BitmapBlock read = readBitmapBlock(bytes);
    ASSERT_EQ(read.problem, BitmapBlockProblem::none);
    const std::optional<ArgbPixels> pixels = transparentPixels(bytes, read.layout);
    ASSERT_TRUE(pixels);
    EXPECT_EQ(pixels->pixels, (std::vector<std::uint32_t>{0x88FF3300, 0xFF0000FF}));
    // A wider channel keeps its top eight bits: 10-bit colours.
    Bytes wide = block(124, 1, 1, 32, kMaskedBitmap, 0, 4);
    putLittle(wide, 40, 0x3FF00000);
    putLittle(wide, 44, 0x000FFC00);
    putLittle(wide, 48, 0x000003FF);
    putLittle(wide, 52, 0xC0000000);
    // Red 0x3FF keeps its top eight bits as 0xFF, green 0x200 as 0x80, blue 4 as 1; the 2-bit
    // alpha 2 becomes 2 * 85 = 0xAA.
    putLittle(wide, 124, 0x80000000 | 0x3FF00000 | 0x200 << 10 | 0x004);
    const std::optional<ArgbPixels> widePixels = transparentPixels(wide, readBitmapBlock(wide).layout);
    ASSERT_TRUE(widePixels);
    EXPECT_EQ(widePixels->pixels, (std::vector<std::uint32_t>{0xAAFF8001}));
}

}  // namespace
}  // namespace pixmora::formats
