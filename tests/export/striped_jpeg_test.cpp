// A canvas encoded in stripes on several threads gives the bytes of encoding
// it whole.
#include <gtest/gtest.h>

#include <string>

#include "export/striped_jpeg.h"
#include "imaging/decoded_picture.h"
#include "imaging/guid_text.h"
#include "tests/support/reference_composition.h"
#include "imaging/pixel_formats.h"

namespace pixmora {
namespace {

// A 24-bit canvas holding noise with smooth patches, so that DC values run
// both ways across the stripes' borders.
void fillCanvas(BitmapObject& canvas, int width, int height, std::uint32_t seed) {
    // ASSERT in a void helper returns only from fillCanvas; the calling test goes on with whatever
    // canvas it got.
    ASSERT_TRUE(canvas.createBitmapFromScan0(width, height, kPixelFormat24bppRGB));
    Gdiplus::BitmapData data{};
    ASSERT_TRUE(
        canvas.bitmapLockBits(RectI{0, 0, width, height}, Gdiplus::ImageLockModeWrite, kPixelFormat24bppRGB, data));
    const testing::Picture noise = testing::noisePicture(width, height, seed);
    for (int y = 0; y < height; ++y) {
        // Rows are reached through the stride, which can exceed 3 * width because each row is
        // padded.
        auto* row = static_cast<std::uint8_t*>(data.Scan0) + static_cast<std::ptrdiff_t>(y) * data.Stride;
        for (int x = 0; x < width; ++x) {
            // Every third 24x20 cell, counted along diagonals, is a smooth gradient; e.g. x = 10,
            // y = 4 gives red 50, green 12, blue 0x40.
            const bool smooth = ((x / 24) + (y / 20)) % 3 == 0;
            const std::uint32_t pixel =
                smooth ? 0xFF000000u | (x * 5 % 256) << 16 | (y * 3 % 256) << 8 | 0x40 : noise.at(x, y);
            // Bytes go in blue, green, red order, the 24-bit layout; the alpha byte of the value
            // is dropped.
            row[3 * x] = static_cast<std::uint8_t>(pixel);
            row[3 * x + 1] = static_cast<std::uint8_t>(pixel >> 8);
            row[3 * x + 2] = static_cast<std::uint8_t>(pixel >> 16);
        }
    }
    ASSERT_TRUE(canvas.bitmapUnlockBits(data));
}

TEST(StripedJpeg, GivesTheWholeEncodingsBytes) {
    struct Case {
        int width, height;
        std::size_t stripes;
    };
    // Sizes that are not multiples of 8 or 16, and 95 rows in five stripes, test stripes of uneven
    // or ragged height.
    for (const Case c : {Case{64, 64, 2}, Case{101, 77, 2}, Case{37, 200, 3}, Case{300, 161, 4}, Case{8, 33, 2},
                         Case{640, 480, 2}, Case{17, 95, 5}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " in " + std::to_string(c.stripes));
        BitmapObject canvas;
        // Seeding with the area gives each case its own noise.
        fillCanvas(canvas, c.width, c.height, static_cast<std::uint32_t>(c.width * c.height));
        const ByteArray whole = canvas.saveImageToStream(std::string(kJpegFormatText));
        ASSERT_FALSE(whole.empty());
        const std::optional<ByteArray> striped = encodeJpegInStripes(canvas, c.width, c.height, c.stripes);
        ASSERT_TRUE(striped);
        // Sizes are compared first so a mismatch reports both lengths before the bytes.
        EXPECT_EQ(striped->size(), whole.size());
        EXPECT_TRUE(*striped == whole);
    }
}

TEST(StripedJpeg, RefusesWhatCannotBeCut) {
    BitmapObject small;
    fillCanvas(small, 40, 31, 1);
    // 31 rows in two stripes is 15.5 rows each, under the 16 a stripe needs.
    EXPECT_FALSE(encodeJpegInStripes(small, 40, 31, 2));  // less than a stripe of 16 rows each
    // One stripe is refused too, so the plain encoding is never taken through this path.
    EXPECT_FALSE(encodeJpegInStripes(small, 40, 31, 1));
    BitmapObject wide;
    ASSERT_TRUE(wide.createBitmapFromScan0(40, 64, kPixelFormat32bppRGB));
    EXPECT_FALSE(encodeJpegInStripes(wide, 40, 64, 2));  // only a 24-bit canvas is cut
}

}  // namespace
}  // namespace pixmora
