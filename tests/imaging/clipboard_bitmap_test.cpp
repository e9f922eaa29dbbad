// Bitmaps as the clipboard holds them: checked whole before they are read,
// made into BMP files, and made from a picture's pixels.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "imaging/bitmap_object.h"
#include "imaging/clipboard_bitmap.h"
#include "imaging/guid_text.h"
#include "tests/support/test_pictures.h"

namespace pixmora {
namespace {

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
    const BitmapFile file = bitmapFileFromClipboard(twoRowBitmap());
    ASSERT_EQ(file.problem, ClipboardBitmapProblem::none);
    const testing::DecodedPicture decoded = testing::decodePicture(file.bytes);
    ASSERT_TRUE(decoded.loaded);
    EXPECT_EQ(decoded.format, kBmpFormatText);
    ASSERT_EQ(decoded.picture.width, 3);
    ASSERT_EQ(decoded.picture.height, 2);
    EXPECT_EQ(decoded.picture.at(1, 0), 0xFF00FF00u);
    EXPECT_EQ(decoded.picture.at(1, 1), 0xFFFF0000u);
}

TEST(ClipboardBitmap, BlocksThatAreNoBitmapAreRefusedWithTheirReason) {
    using P = ClipboardBitmapProblem;
    ByteArray hugeHeader = block(40, 1, 1, 24, 0, 0, 4);
    put32(hugeHeader, 0, 0x7FFFFFFF);
    ByteArray headerLongerThanBlock = block(124, 1, 1, 24, 0, 0, 4);
    headerLongerThanBlock.resize(60);
    ByteArray shortPixels = twoRowBitmap();
    shortPixels.pop_back();
    const struct {
        const char* what;
        ByteArray bytes;
        P problem;
    } cases[] = {
        {"no bytes", {}, P::truncated},
        {"three bytes", {40, 0, 0}, P::truncated},
        {"header size 0x7FFFFFFF", hugeHeader, P::unknownHeader},
        {"a 124-byte header in 60 bytes", headerLongerThanBlock, P::truncated},
        {"width 0", block(40, 0, 5, 24, 0, 0, 64), P::unknownHeader},
        {"height 0", block(40, 5, 0, 24, 0, 0, 64), P::unknownHeader},
        {"negative width", block(40, -4, 5, 24, 0, 0, 64), P::unknownHeader},
        {"100000 x 100000 in 40 bytes", block(40, 100000, 100000, 32, 0, 0, 0), P::tooLarge},
        {"one pixel row too few", shortPixels, P::truncated},
        {"7 bits per pixel", block(40, 2, 2, 7, 0, 0, 64), P::unsupportedLayout},
        {"JPEG inside", block(40, 2, 2, 24, 4, 0, 64), P::unsupportedLayout},
        {"masks without their 12 bytes", block(40, 2, 2, 32, 3, 0, 16), P::truncated},
        {"a palette without its colours", block(40, 2, 2, 8, 0, 0, 8), P::truncated},
        {"run-length coding without data", block(40, 2, 2, 8, 1, 1024, 0), P::truncated},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const BitmapFile file = bitmapFileFromClipboard(c.bytes);
        EXPECT_EQ(file.problem, c.problem);
        EXPECT_TRUE(file.bytes.empty());
    }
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
        const BitmapFile file = bitmapFileFromClipboard(bytes);
        ASSERT_EQ(file.problem, ClipboardBitmapProblem::none);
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
    const BitmapFile file = bitmapFileFromClipboard(made);
    ASSERT_EQ(file.problem, ClipboardBitmapProblem::none);
    const testing::DecodedPicture decoded = testing::decodePicture(file.bytes);
    ASSERT_TRUE(decoded.loaded);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(decoded.picture.at(x, y) | 0xFF000000u, picture.at(x, y)) << x << "," << y;
}

}  // namespace
}  // namespace pixmora
