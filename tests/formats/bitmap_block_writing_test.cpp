// Writing the clipboard bitmaps this program puts on the clipboard: the
// blocks read back through the reader as the pixels they were made of (over
// white for CF_DIB), their headers hold the fields other programs look for,
// and sizes a block cannot hold are refused.
#include "formats/bitmap_block_writing.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "formats/bitmap_block.h"
#include "tests/support/bitmap_blocks.h"

namespace pixmora::formats {
namespace {

using Bytes = std::vector<std::uint8_t>;
using testing::ArgbPicture;
using testing::putLittle;

// How the rows lie in memory: bytes left over after each row, and whether
// the bottom row comes first (a bitmap stored bottom-up).
struct RowsShape {
    std::size_t padding = 0;
    bool bottomRowFirst = false;
};

// The picture's pixels as blue, green, red and alpha bytes laid out as the
// shape says; the padding holds 0xEE, which no pixel of a block may show.
Bytes bgraBytes(const ArgbPicture& picture, const RowsShape& shape) {
    const std::size_t rowBytes = 4 * static_cast<std::size_t>(picture.width) + shape.padding;
    Bytes bytes(rowBytes * static_cast<std::size_t>(picture.height), 0xEE);
    for (int y = 0; y < picture.height; ++y) {
        const int stored = shape.bottomRowFirst ? picture.height - 1 - y : y;
        for (int x = 0; x < picture.width; ++x)
            putLittle(bytes, rowBytes * static_cast<std::size_t>(stored) + 4 * static_cast<std::size_t>(x),
                      picture.at(x, y));
    }
    return bytes;
}

BgraRows rowsOver(const Bytes& bytes, const ArgbPicture& picture, const RowsShape& shape) {
    return {picture.width, picture.height, 4 * static_cast<std::size_t>(picture.width) + shape.padding,
            shape.bottomRowFirst, bytes};
}

// The banded picture with pixels of every kind of alpha in its top row.
ArgbPicture mixedPicture() {
    ArgbPicture picture = testing::bandedPicture(7, 5);
    picture.pixels[1] = 0x00102030;  // wholly transparent
    picture.pixels[2] = 0xFE000000;  // nearly opaque black
    picture.pixels[3] = 0x40FF8000;  // a quarter opaque orange
    picture.pixels[4] = 0x80010203;  // half-transparent, nearly black: channels that round up
    return picture;
}

// Each colour of mixedPicture() as it shows over white, worked out by hand.
std::uint32_t shownOverWhite(std::uint32_t pixel) {
    switch (pixel) {
    case testing::kBandColour: return 0xFF7FDFAF;
    case 0x00102030: return 0xFFFFFFFF;
    case 0xFE000000: return 0xFF010101;
    case 0x40FF8000: return 0xFFFFDFBF;
    case 0x80010203: return 0xFF808081;
    default: return pixel;  // the opaque ones
    }
}

std::optional<ArgbPixels> readBack(const Bytes& block) {
    const BitmapBlock read = readBitmapBlock(block);
    if (read.problem != BitmapBlockProblem::none) return std::nullopt;
    return transparentPixels(block, read.layout);
}

TEST(BitmapBlockWriting, BlocksReadBackAsThePixelsTheyWereMadeOf) {
    const ArgbPicture picture = mixedPicture();
    std::vector<std::uint32_t> overWhite = picture.pixels;
    for (std::uint32_t& pixel : overWhite) pixel = shownOverWhite(pixel);
    const struct {
        const char* what;
        RowsShape shape;
    } layouts[] = {
        {"rows one after the other", {0, false}},
        {"rows with bytes left over", {12, false}},
        {"the bottom row first", {4, true}},
    };
    for (const auto& layout : layouts) {
        SCOPED_TRACE(layout.what);
        const Bytes bytes = bgraBytes(picture, layout.shape);
        const BgraRows rows = rowsOver(bytes, picture, layout.shape);
        const std::optional<ArgbPixels> v5 = readBack(clipboardV5BlockFromRows(rows));
        ASSERT_TRUE(v5);
        EXPECT_EQ(v5->pixels, picture.pixels);
        const std::optional<ArgbPixels> plain = readBack(clipboardBlockFromRows(rows));
        ASSERT_TRUE(plain);
        EXPECT_EQ(plain->pixels, overWhite);
    }
}

std::uint32_t little(const Bytes& bytes, std::size_t at, int count) {
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = value << 8 | bytes[at + static_cast<std::size_t>(i)];
    return value;
}

TEST(BitmapBlockWriting, TheHeadersHoldTheirFieldsAndZeroElsewhere) {
    const ArgbPicture picture = testing::bandedPicture(3, 2);
    const Bytes bytes = bgraBytes(picture, {});
    const BgraRows rows = rowsOver(bytes, picture, {});
    struct Field {
        std::size_t at;
        int count;
        std::uint32_t value;
    };
    const struct {
        const char* what;
        Bytes block;
        std::uint32_t headerBytes;
        std::vector<Field> fields;
    } cases[] = {
        {"CF_DIB",
         clipboardBlockFromRows(rows),
         40,
         {{0, 4, 40}, {4, 4, 3}, {8, 4, 2}, {12, 2, 1}, {14, 2, 32}, {16, 4, kPlainBitmap}, {20, 4, 24}}},
        {"CF_DIBV5",
         clipboardV5BlockFromRows(rows),
         124,
         {{0, 4, 124},
          {4, 4, 3},
          {8, 4, 2},
          {12, 2, 1},
          {14, 2, 32},
          {16, 4, kMaskedBitmap},
          {20, 4, 24},
          {40, 4, 0x00FF0000},
          {44, 4, 0x0000FF00},
          {48, 4, 0x000000FF},
          {52, 4, 0xFF000000},
          {56, 4, 0x73524742},  // sRGB
          {108, 4, 4}}},        // meant for pictures
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(c.block.size(), c.headerBytes + 24);
        std::vector<bool> named(c.headerBytes, false);
        for (const Field& field : c.fields) {
            EXPECT_EQ(little(c.block, field.at, field.count), field.value) << "at " << field.at;
            for (int i = 0; i < field.count; ++i) named[field.at + static_cast<std::size_t>(i)] = true;
        }
        for (std::size_t at = 0; at < c.headerBytes; ++at)
            EXPECT_TRUE(named[at] || c.block[at] == 0) << "a byte not zero at " << at;
        // The pixels follow the header, the bottom row first: its left pixel
        // is opaque, so both blocks hold its bytes as they are.
        EXPECT_EQ(little(c.block, c.headerBytes, 4), picture.at(0, 1));
        const BitmapBlock read = readBitmapBlock(c.block);
        ASSERT_EQ(read.problem, BitmapBlockProblem::none);
        EXPECT_EQ(read.layout.pixelOffset, c.headerBytes);
        EXPECT_FALSE(read.layout.topDown);
    }
}

TEST(BitmapBlockWriting, SizesABlockCannotHoldAreRefused) {
    const struct {
        std::uint32_t headerBytes;
        std::int64_t width, height;
        bool fits;
    } cases[] = {
        {40, 1, 1, true},
        {40, 0, 5, false},
        {40, 5, 0, false},
        {40, -3, 5, false},
        {40, 0x3FFFFFF5, 1, true},   // 2^32 - 4 bytes in all
        {40, 0x3FFFFFF6, 1, false},  // 2^32 bytes
        {124, 0x3FFFFFE0, 1, true},
        {124, 0x3FFFFFE1, 1, false},
        {40, 65536, 16383, true},
        {40, 65536, 16384, false},
        {40, 1, std::int64_t{1} << 40, false},
        {40, std::int64_t{1} << 40, 1, false},
        {40, std::int64_t{1} << 62, std::int64_t{1} << 62, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(blockFits(c.headerBytes, c.width, c.height), c.fits)
            << c.headerBytes << ": " << c.width << " x " << c.height;
}

TEST(BitmapBlockWriting, RowsThatDoNotHoldThePictureAreRefused) {
    const ArgbPicture picture = testing::bandedPicture(4, 3);
    const Bytes bytes = bgraBytes(picture, {});
    const BgraRows whole = rowsOver(bytes, picture, {});
    BgraRows shortLastRow = whole;
    shortLastRow.bytes = shortLastRow.bytes.first(bytes.size() - 1);
    BgraRows overlapping = whole;
    overlapping.rowBytes = 12;  // rows narrower than their pixels
    BgraRows tooLarge = whole;
    tooLarge.width = 65536;
    tooLarge.height = 16384;
    const struct {
        const char* what;
        BgraRows rows;
    } cases[] = {
        {"the last row one byte short", shortLastRow},
        {"rows narrower than their pixels", overlapping},
        {"a block of 2^32 bytes", tooLarge},
        {"no pixels", {0, 0, 0, false, {}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(clipboardBlockFromRows(c.rows).empty());
        EXPECT_TRUE(clipboardV5BlockFromRows(c.rows).empty());
    }
    EXPECT_FALSE(clipboardBlockFromRows(whole).empty());
}

}  // namespace
}  // namespace pixmora::formats
