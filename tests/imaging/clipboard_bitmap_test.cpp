// Bitmaps as the clipboard holds them: read blocks made into BMP files that
// GDI+ decodes, blocks made from a picture's pixels (with alpha for CF_DIBV5),
// and PNG files made from pixels with alpha.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#include "formats/bitmap_block.h"
#include "imaging/bitmap_object.h"
#include "imaging/bitmap_transparency.h"
#include "imaging/clipboard_bitmap.h"
#include "imaging/guid_text.h"
#include "tests/support/bitmap_blocks.h"
#include "tests/support/test_pictures.h"
#include "imaging/pixel_formats.h"

namespace pixmora {
namespace {

using formats::BitmapBlockProblem;
using formats::BitmapFile;

void put32(ByteArray& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
}

// A block with a header of `headerSize` bytes (40 or larger), then `extra`
// bytes of masks or colours and `pixelBytes` bytes of pixels, all zero.
ByteArray block(std::uint32_t headerSize, std::int32_t width, std::int32_t height, std::uint16_t bitCount,
                std::uint32_t compression, std::size_t extra, std::size_t pixelBytes) {
    ByteArray bytes(headerSize + extra + pixelBytes);
    put32(bytes, 0, headerSize);
    put32(bytes, 4, static_cast<std::uint32_t>(width));
    put32(bytes, 8, static_cast<std::uint32_t>(height));
    bytes[12] = 1;
    bytes[14] = static_cast<std::uint8_t>(bitCount);
    put32(bytes, 16, compression);
    return bytes;
}

// A 3 x 2 bitmap of 24 bits, bottom-up: the lower row red, the upper green.
ByteArray twoRowBitmap() {
    ByteArray bytes = block(40, 3, 2, 24, 0, 0, 2 * 12);
    for (int x = 0; x < 3; ++x) {
        bytes[40 + 3 * x + 2] = 0xFF;       // bottom row: red
        bytes[40 + 12 + 3 * x + 1] = 0xFF;  // top row: green
    }
    return bytes;
}

TEST(ClipboardBitmap, AReadableBlockBecomesABmpFileOfItsPixels) {
    const BitmapFile file = formats::bitmapFileFromBlock(twoRowBitmap());
    ASSERT_EQ(file.problem, BitmapBlockProblem::none);
    const testing::DecodedPicture decoded = testing::decodePicture(file.bytes);
    ASSERT_TRUE(decoded.loaded);
    EXPECT_EQ(decoded.format, kBmpFormatText);
    ASSERT_EQ(decoded.picture.width, 3);
    ASSERT_EQ(decoded.picture.height, 2);
    EXPECT_EQ(decoded.picture.at(1, 0), 0xFF00FF00u);
    EXPECT_EQ(decoded.picture.at(1, 1), 0xFFFF0000u);
}

TEST(ClipboardBitmap, MasksAndPalettesArePassedOverToReachThePixels) {
    // 32 bits with three masks after a 40-byte header: blue everywhere.
    ByteArray masked = block(40, 2, 2, 32, 3, 12, 16);
    put32(masked, 40, 0x00FF0000);
    put32(masked, 44, 0x0000FF00);
    put32(masked, 48, 0x000000FF);
    for (int i = 0; i < 4; ++i) put32(masked, 52 + 4 * static_cast<std::size_t>(i), 0x000000FF);
    // 8 bits with a two-colour palette: every pixel colour 1, yellow.
    ByteArray paletted = block(40, 2, 2, 8, 0, 8, 8);
    put32(paletted, 32, 2);
    put32(paletted, 44, 0x00FFFF00);
    for (int i = 0; i < 2; ++i) paletted[48 + 4 * static_cast<std::size_t>(i)] = paletted[49 + 4 * i] = 1;
    const std::pair<ByteArray, std::uint32_t> cases[] = {{masked, 0xFF0000FFu}, {paletted, 0xFFFFFF00u}};
    for (const auto& [bytes, colour] : cases) {
        const BitmapFile file = formats::bitmapFileFromBlock(bytes);
        ASSERT_EQ(file.problem, BitmapBlockProblem::none);
        const testing::DecodedPicture decoded = testing::decodePicture(file.bytes);
        ASSERT_TRUE(decoded.loaded);
        EXPECT_EQ(decoded.picture.at(0, 0), colour);
        EXPECT_EQ(decoded.picture.at(1, 1), colour);
    }
}

TEST(ClipboardBitmap, APicturesBlockHoldsItsPixelsBottomUp) {
    const testing::Picture picture = testing::quadrantPicture(6, 4, 0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFF808080);
    BitmapObject bitmap;
    ASSERT_TRUE(bitmap.loadImageFromStream(testing::encodePicture(picture, kPngFormatText)));
    const ByteArray made = clipboardBlockFromBitmap(bitmap);
    ASSERT_EQ(made.size(), 40u + 6 * 4 * 4);
    // The first row of pixels is the picture's bottom row: blue, then grey.
    EXPECT_EQ(made[40 + 0], 0xFF);
    EXPECT_EQ(made[40 + 2], 0x00);
    const BitmapFile file = formats::bitmapFileFromBlock(made);
    ASSERT_EQ(file.problem, BitmapBlockProblem::none);
    const testing::DecodedPicture decoded = testing::decodePicture(file.bytes);
    ASSERT_TRUE(decoded.loaded);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(decoded.picture.at(x, y) | 0xFF000000u, picture.at(x, y)) << x << "," << y;
}

testing::Picture asPicture(const testing::ArgbPicture& picture) {
    return {picture.width, picture.height, picture.pixels};
}

// A GDI+ bitmap of the picture, alpha and all, as a canvas with transparency is.
bool loadArgb(BitmapObject& bitmap, const testing::ArgbPicture& picture) {
    return bitmap.loadImageFromStream(testing::encodePicture(asPicture(picture), kPngFormatText));
}

TEST(ClipboardBitmap, AV5BlockKeepsEachPixelsAlpha) {
    const testing::ArgbPicture picture = testing::bandedPicture(9, 6);
    BitmapObject bitmap;
    ASSERT_TRUE(loadArgb(bitmap, picture));
    ASSERT_EQ(bitmap.getImagePixelFormat(), kPixelFormat32bppARGB);
    const ByteArray block = clipboardV5BlockFromBitmap(bitmap);
    ASSERT_EQ(block.size(), 124u + 9 * 6 * 4);
    const formats::BitmapBlock read = formats::readBitmapBlock(block);
    ASSERT_EQ(read.problem, BitmapBlockProblem::none);
    EXPECT_EQ(read.layout.headerSize, 124u);
    EXPECT_EQ(read.layout.compression, formats::kMaskedBitmap);
    EXPECT_FALSE(read.layout.topDown);
    EXPECT_EQ(read.layout.masks.alpha, 0xFF000000u);
    EXPECT_EQ(read.layout.masks.red, 0x00FF0000u);
    // The first row stored is the bottom one; alpha is not multiplied in.
    EXPECT_EQ(block[124 + 3], 0xFF);
    EXPECT_EQ(block[124 + 4 * 9 * 3 + 1], 0xC0);  // the fourth row from the bottom is the band's: green C0, alpha 80
    EXPECT_EQ(block[124 + 4 * 9 * 3 + 3], 0x80);
    const std::optional<formats::ArgbPixels> pixels = formats::transparentPixels(block, read.layout);
    ASSERT_TRUE(pixels);
    EXPECT_EQ(pixels->pixels, picture.pixels);
}

// CF_DIB, which most programs read without alpha: a picture with
// transparency in it as it shows over white, every pixel opaque.
TEST(ClipboardBitmap, APlainBlockShowsTransparencyOverWhite) {
    testing::ArgbPicture picture = testing::bandedPicture(9, 6);
    picture.pixels[8] = 0x00102030;  // wholly transparent, top right
    BitmapObject bitmap;
    ASSERT_TRUE(loadArgb(bitmap, picture));
    const ByteArray block = clipboardBlockFromBitmap(bitmap);
    ASSERT_EQ(block.size(), 40u + 9 * 6 * 4);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 9; ++x) {
            const std::uint8_t* stored = block.data() + 40 + 4 * (9 * (5 - y) + x);
            const std::uint32_t got = std::uint32_t{stored[3]} << 24 | std::uint32_t{stored[2]} << 16 |
                                      std::uint32_t{stored[1]} << 8 | stored[0];
            const std::uint32_t pixel = picture.at(x, y);
            const std::uint32_t expected = (pixel >> 24) == 0xFF ? pixel : testing::overWhite(pixel, pixel >> 24);
            EXPECT_EQ(got, expected) << std::hex << x << "," << y;
        }
    EXPECT_EQ(block[40 + 4 * (9 * 5 + 8)], 0xFF);  // the transparent pixel is white
    // The band, green C0 at alpha 80 over white: red and blue 7F, green DF.
    EXPECT_EQ(block[40 + 4 * (9 * 3) + 1], 0xDF);
    EXPECT_EQ(block[40 + 4 * (9 * 3) + 2], 0x7F);
}

TEST(ClipboardBitmap, TransparencyIsAnAlphaChannelWithAPixelNotOpaque) {
    const testing::ArgbPicture banded = testing::bandedPicture();
    const struct {
        const char* what;
        testing::ArgbPicture picture;
        bool transparent;
    } cases[] = {
        {"a half-transparent band", banded, true},
        {"one pixel wholly transparent",
         [] {
             testing::ArgbPicture p = testing::opaqueOf(testing::bandedPicture());
             p.pixels.back() = 0;
             return p;
         }(),
         true},
        {"every pixel opaque", testing::opaqueOf(banded), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BitmapObject bitmap;
        ASSERT_TRUE(loadArgb(bitmap, c.picture));
        EXPECT_EQ(bitmapHasTransparency(bitmap), c.transparent);
    }
    // A canvas without an alpha channel has none, whatever its fourth bytes.
    BitmapObject rgb;
    ASSERT_TRUE(rgb.createBitmapFromScan0(4, 4, kPixelFormat32bppRGB));
    EXPECT_FALSE(bitmapHasTransparency(rgb));
}

TEST(ClipboardBitmap, APngMadeFromPixelsKeepsTheirAlpha) {
    const testing::ArgbPicture picture = testing::bandedPicture(11, 7);
    const ByteArray png = pngFromArgbPixels(picture.width, picture.height, picture.pixels);
    const testing::DecodedPicture decoded = testing::decodePicture(png);
    ASSERT_TRUE(decoded.loaded);
    EXPECT_EQ(decoded.format, kPngFormatText);
    EXPECT_EQ(decoded.picture.pixels, picture.pixels);
    EXPECT_TRUE(pngFromArgbPixels(3, 3, picture.pixels).empty());  // pixels of another size
}

}  // namespace
}  // namespace pixmora
