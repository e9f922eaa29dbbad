// Pictures made once at the size their box shows them, and the wait cursor.
#include <gtest/gtest.h>

#include <windows.h>

#include <vector>

#include "host/core/busy_cursor.h"
#include "imaging/picture_reduction.h"
#include "imaging/decoded_picture.h"
#include "imaging/pixel_formats.h"

namespace pixmora::host {
namespace {

// A bitmap of the format with four quadrants of the given ARGB colours.
void fillQuadrants(BitmapObject& bitmap, std::int32_t format, int width, int height,
                   const std::uint32_t (&colours)[4]) {
    ASSERT_TRUE(bitmap.createBitmapFromScan0(width, height, format));
    // A pixel's quadrant index is 0 or 1 across the top half and 2 or 3 across the bottom, chosen
    // by comparing x and y with half the size.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            bitmap.bitmapSetPixel(x, y, colours[(y >= height / 2 ? 2 : 0) + (x >= width / 2 ? 1 : 0)]);
}

TEST(MakeShownPicture, AShrunkPictureAveragesThePixelsEachShownPixelCovers) {
    const std::uint32_t colours[4] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};
    for (const std::int32_t format : {kPixelFormat24bppRGB, kPixelFormat32bppRGB, kPixelFormat32bppARGB}) {
        SCOPED_TRACE(format);
        BitmapObject picture;
        fillQuadrants(picture, format, 400, 200, colours);
        BitmapObject shown;
        ASSERT_TRUE(makeShownPicture(picture, 40, 20, shown));
        EXPECT_EQ(shown.getImageWidth(), 40u);
        EXPECT_EQ(shown.getImageHeight(), 20u);
        // Whatever the input format, the shown picture is premultiplied 32-bit ARGB.
        EXPECT_EQ(shown.getImagePixelFormat(), kPixelFormat32bppPARGB);
        // Each shown pixel covers a 10 x 10 block of one quadrant.
        EXPECT_EQ(shown.bitmapGetPixel(5, 5), colours[0]);
        EXPECT_EQ(shown.bitmapGetPixel(35, 5), colours[1]);
        // (0, 19) is the bottom-left corner, in the blue quadrant.
        EXPECT_EQ(shown.bitmapGetPixel(0, 19), colours[2]);
        EXPECT_EQ(shown.bitmapGetPixel(39, 10), colours[3]);
    }
    // Three columns into one: red, red and white average to pink.
    BitmapObject stripes;
    ASSERT_TRUE(stripes.createBitmapFromScan0(6, 2, kPixelFormat24bppRGB));
    for (int x = 0; x < 6; ++x)
        for (int y = 0; y < 2; ++y) stripes.bitmapSetPixel(x, y, x % 3 == 2 ? 0xFFFFFFFF : 0xFFFF0000);
    BitmapObject pink;
    ASSERT_TRUE(makeShownPicture(stripes, 2, 1, pink));
    // Red is (255 + 255 + 255) / 3 = 255; green and blue are (0 + 0 + 255) / 3 = 85, which is
    // 0x55.
    EXPECT_EQ(pink.bitmapGetPixel(0, 0), 0xFFFF5555u);
}

TEST(MakeShownPicture, TransparentPixelsWeighByTheirAlpha) {
    // Half the pixels opaque red, half fully transparent green: half-opaque red.
    BitmapObject picture;
    ASSERT_TRUE(picture.createBitmapFromScan0(4, 4, kPixelFormat32bppARGB));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) picture.bitmapSetPixel(x, y, x % 2 ? 0x0000FF00 : 0xFFFF0000);
    BitmapObject shown;
    ASSERT_TRUE(makeShownPicture(picture, 2, 2, shown));
    const std::uint32_t pixel = shown.bitmapGetPixel(0, 0);
    // Alpha averages (255 + 0) / 2 = 127.5, hence the tolerance of one; red stays full because the
    // transparent green adds no colour, which also leaves the low two bytes zero.
    EXPECT_NEAR(static_cast<int>(pixel >> 24), 128, 1);
    EXPECT_NEAR(static_cast<int>((pixel >> 16) & 0xFF), 255, 1);
    EXPECT_EQ(pixel & 0xFFFF, 0u);
}

TEST(MakeShownPicture, NearItsOwnSizeGdiplusScalesIt) {
    const std::uint32_t colours[4] = {0xFF102030, 0xFF405060, 0xFF708090, 0xFFA0B0C0};
    BitmapObject picture;
    fillQuadrants(picture, kPixelFormat24bppRGB, 40, 20, colours);
    BitmapObject same;
    // At its own size the picture must come back pixel for pixel.
    ASSERT_TRUE(makeShownPicture(picture, 40, 20, same));
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x)
            ASSERT_EQ(same.bitmapGetPixel(x, y), picture.bitmapGetPixel(x, y)) << x << "," << y;
    BitmapObject smaller;
    // 30 x 15 is not a whole fraction of 40 x 20, yet points well inside the top-left and
    // bottom-right quadrants keep their colours.
    ASSERT_TRUE(makeShownPicture(picture, 30, 15, smaller));
    EXPECT_EQ(smaller.getImageWidth(), 30u);
    EXPECT_EQ(smaller.bitmapGetPixel(3, 3), colours[0]);
    EXPECT_EQ(smaller.bitmapGetPixel(27, 12), colours[3]);
    BitmapObject none;
    // A zero width gives no picture.
    EXPECT_FALSE(makeShownPicture(picture, 0, 10, none));
}

TEST(BusyCursor, ShowsTheWaitCursorWhileAnyLives) {
    HCURSOR arrow = LoadCursorW(nullptr, IDC_ARROW);
    HCURSOR wait = LoadCursorW(nullptr, IDC_WAIT);
    SetCursor(arrow);
    std::vector<bool> told;
    // The observer hears only when the first BusyCursor appears and the last one goes, not of the
    // nested one, hence exactly true then false.
    setBusyObserver([&](bool busy) { told.push_back(busy); });
    EXPECT_FALSE(isBusy());
    {
        BusyCursor outer;
        EXPECT_TRUE(isBusy());
        EXPECT_EQ(GetCursor(), wait);
        {
            BusyCursor inner;
            EXPECT_EQ(GetCursor(), wait);
        }
        EXPECT_TRUE(isBusy());
        EXPECT_EQ(GetCursor(), wait);
    }
    EXPECT_FALSE(isBusy());
    // The cursor shown before the outermost object comes back once it ends.
    EXPECT_EQ(GetCursor(), arrow);
    EXPECT_EQ(told, (std::vector<bool>{true, false}));
    // Clears the observer so the lambda holding told is not called after the test.
    setBusyObserver(nullptr);
}

}  // namespace
}  // namespace pixmora::host
