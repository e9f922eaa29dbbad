/*
 * Checks that bitmaps, brushes and graphics contexts draw through GDI+ and that the shared
 * lastStatus follows each call. Most tests create a bitmap in memory, open a graphics context on
 * it, fill or draw into it, and delete the context. The pixels are then read back through a PNG
 * round trip and compared with colours worked out from the drawn coordinates. The remaining tests
 * cover empty objects: releasing one returns false and leaves lastStatus alone, and drawing with
 * one is refused by GDI+ with status 2.
 */
#include <gtest/gtest.h>

#include "imaging/bitmap_object.h"
#include "imaging/brush_object.h"
#include "imaging/gdiplus_api.h"
#include "imaging/graphics_object.h"
#include "imaging/guid_text.h"
#include "imaging/toolkit_status.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/test_pictures.h"
#include "imaging/pixel_formats.h"

namespace pixmora {
namespace {

using testing::Picture;

// Bound straight to GdipGetImagePixelFormat in gdiplus.dll, so the pixel-format test asks GDI+
// itself rather than going through the toolkit's own getter.
BoundFunction<decltype(&::Gdiplus::DllExports::GdipGetImagePixelFormat)> pixelFormatOf{L"gdiplus.dll",
                                                                                       "GdipGetImagePixelFormat"};

// The bitmap's pixels, read back from lossless PNG bytes.
Picture pixelsOf(BitmapObject& bitmap) {
    // EXPECT rather than ASSERT, because gtest's fatal assertions can only be used in functions
    // returning void; on a failed decode the test still gets whatever picture decodePicture
    // returned.
    const auto decoded = testing::decodePicture(bitmap.saveImageToStream(std::string(kPngFormatText)));
    EXPECT_TRUE(decoded.loaded);
    return decoded.picture;
}

TEST(BitmapObject, CreatesBlankBitmapsInBothPixelFormats) {
    // Two cases: with no format argument the bitmap must come out as 32bppARGB, and an explicit
    // 32bppRGB must be kept as given.
    for (auto [format, expected] : {std::pair{std::optional<int>{}, kPixelFormat32bppARGB},
                                    std::pair{std::optional<int>{kPixelFormat32bppRGB}, kPixelFormat32bppRGB}}) {
        BitmapObject bitmap;
        ASSERT_TRUE(format ? bitmap.createBitmapFromScan0(30, 20, *format) : bitmap.createBitmapFromScan0(30, 20));
        Gdiplus::PixelFormat actual = 0;
        // The native handle is cast to GpImage* because that is the handle type the GDI+
        // pixel-format query takes.
        pixelFormatOf(static_cast<Gdiplus::GpImage*>(bitmap.getNativeHandle()), &actual);
        EXPECT_EQ(static_cast<int>(actual), expected);
        EXPECT_EQ(bitmap.getImageWidth(), 30u);
        EXPECT_EQ(bitmap.getImageHeight(), 20u);
        // A bitmap made in memory reports the memory-bitmap raw format rather than a file format;
        // the encoder tests rely on that format having no encoder.
        EXPECT_EQ(bitmap.getImageRawFormat(), kMemoryBitmapFormatText);
    }
}

TEST(BitmapObject, ZeroSizeFailsAndLeavesItEmpty) {
    BitmapObject bitmap;
    // A zero width is refused. The failure must leave a nonzero status in lastStatus and leave the
    // object without a handle.
    EXPECT_FALSE(bitmap.createBitmapFromScan0(0, 10, kPixelFormat32bppRGB));
    EXPECT_NE(lastStatus, 0);
    EXPECT_FALSE(bitmap.isValid());
}

TEST(GraphicsObject, FillsWholeAndHalfPixelRectangles) {
    BitmapObject bitmap;
    ASSERT_TRUE(bitmap.createBitmapFromScan0(20, 10, kPixelFormat32bppRGB));
    GraphicsObject graphics;
    ASSERT_TRUE(graphics.getImageGraphicsContext(bitmap));
    BrushObject black, red;
    ASSERT_TRUE(black.createSolidFill(0xFF000000));
    ASSERT_TRUE(red.createSolidFill(0xFFFF0000));
    // Black covers the whole 20 x 10 bitmap first, so every pixel the red rectangles miss has a
    // known colour.
    ASSERT_TRUE(graphics.fillRectangle(black, 0, 0, 20, 10));
    ASSERT_TRUE(graphics.fillRectangle(red, 2, 1, 4, 3));
    // Three pixels high starting half-way through a pixel.
    ASSERT_TRUE(graphics.fillRectangle(red, 10, 2.5f, 5, 3));
    graphics.deleteGraphics();

    const Picture pixels = pixelsOf(bitmap);
    int redRowsRight = 0;
    // The left red rectangle (2, 1, 4, 3) covers x 2..5 and y 1..3, which gives the half-open
    // bounds below: (5, 3) is red, while (6, 3) and (5, 4) are black.
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 8; ++x) {
            const bool inside = x >= 2 && x < 6 && y >= 1 && y < 4;
            EXPECT_EQ(pixels.at(x, y), inside ? 0xFFFF0000u : 0xFF000000u) << x << "," << y;
        }
        // Column 12 lies inside the right rectangle, which spans x 10..14 and y 2.5..5.5. Red rows
        // are counted rather than named, so the check holds however the half-pixel edges round, as
        // long as exactly three rows are filled.
        redRowsRight += pixels.at(12, y) == 0xFFFF0000u;
    }
    EXPECT_EQ(redRowsRight, 3);
    // Rows 0 and 7 are more than a pixel away from the span 2.5..5.5, so they must stay black.
    EXPECT_EQ(pixels.at(12, 0), 0xFF000000u);
    EXPECT_EQ(pixels.at(12, 7), 0xFF000000u);
}

TEST(GraphicsObject, DrawImageStretchesTheWholePictureIntoTheRectangle) {
    testing::TemporaryFolder folder;
    const std::string path = folder.file("quadrants.png");
    testing::writePicture(testing::textPath(path),
                          testing::quadrantPicture(10, 10, 0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00),
                          kPngFormatText);
    ImageObject source;
    ASSERT_TRUE(source.loadImageFromFile(path));
    BitmapObject canvas;
    ASSERT_TRUE(canvas.createBitmapFromScan0(60, 30, kPixelFormat32bppRGB));
    GraphicsObject graphics;
    ASSERT_TRUE(graphics.getImageGraphicsContext(canvas));
    BrushObject white;
    white.createSolidFill(0xFFFFFFFF);
    // The white background makes pixels outside both copies different from every quadrant colour.
    graphics.fillRectangle(white, 0, 0, 60, 30);
    // 1:1 at the left, stretched to 40 x 20 at (20, 10).
    ASSERT_TRUE(graphics.drawImageRectRect(source, 0, 0, 10, 10));
    ASSERT_TRUE(graphics.drawImageRectRect(source, 20, 10, 40, 20));
    graphics.deleteGraphics();

    const Picture pixels = pixelsOf(canvas);
    // At 1:1 each quadrant is 5 x 5 pixels, so (2, 2), (7, 2), (2, 7) and (7, 7) sit in the red,
    // green, blue and yellow quadrants.
    EXPECT_EQ(pixels.at(2, 2), 0xFFFF0000u);
    EXPECT_EQ(pixels.at(7, 2), 0xFF00FF00u);
    EXPECT_EQ(pixels.at(2, 7), 0xFF0000FFu);
    EXPECT_EQ(pixels.at(7, 7), 0xFFFFFF00u);
    // (12, 2) lies between the 1:1 copy, which ends at x 9, and the stretched copy, which covers x
    // 20..59 and y 10..29 in 20 x 10 quadrants; so this pixel stays white.
    EXPECT_EQ(pixels.at(12, 2), 0xFFFFFFFFu);
    // Quadrants of the stretched copy, away from the interpolated seams.
    EXPECT_EQ(pixels.at(25, 13), 0xFFFF0000u);
    EXPECT_EQ(pixels.at(55, 13), 0xFF00FF00u);
    EXPECT_EQ(pixels.at(25, 27), 0xFF0000FFu);
    EXPECT_EQ(pixels.at(55, 27), 0xFFFFFF00u);
    // (15, 20) lies left of the stretched copy's x 20 and below the 1:1 copy's last row 9, so it
    // stays white.
    EXPECT_EQ(pixels.at(15, 20), 0xFFFFFFFFu);
}

TEST(ToolkitObjects, ReleaseOperationsOnEmptyObjectsAndHandleCopiesAgree) {
    BitmapObject bitmap;
    GraphicsObject graphics;
    BrushObject brush;
    // 55 is set beforehand so the test can see whether releasing empty objects writes any status;
    // they must return false and leave it at 55.
    lastStatus = 55;
    EXPECT_FALSE(bitmap.disposeImage());
    EXPECT_FALSE(graphics.deleteGraphics());
    EXPECT_FALSE(brush.deleteBrush());
    EXPECT_EQ(lastStatus, 55);

    ASSERT_TRUE(bitmap.createBitmapFromScan0(4, 4));
    ASSERT_TRUE(graphics.getImageGraphicsContext(bitmap));
    ASSERT_TRUE(brush.createSolidFill(0xFF123456));
    EXPECT_TRUE(bitmap.isValid() && graphics.isValid() && brush.isValid());
    EXPECT_TRUE(graphics.deleteGraphics());
    EXPECT_FALSE(graphics.isValid());
    // After a successful delete the handle is null, so a second deleteGraphics would take the
    // empty path tested above.
    EXPECT_EQ(graphics.getNativeHandle(), nullptr);
}

TEST(GraphicsObject, OperationsOnEmptyObjectsReportInvalidParameter) {
    GraphicsObject graphics;
    BrushObject brush;
    ImageObject image;
    EXPECT_FALSE(graphics.fillRectangle(brush, 0, 0, 1, 1));
    // 2 is GDI+'s InvalidParameter status. The empty graphics and brush pass null handles, and
    // GDI+ refuses them.
    EXPECT_EQ(lastStatus, 2);
    EXPECT_FALSE(graphics.drawImageRectRect(image, 0, 0, 1, 1));
    EXPECT_EQ(lastStatus, 2);
    BitmapObject empty;
    // Opening a context on a bitmap with no handle fails the same way and leaves the graphics
    // empty.
    EXPECT_FALSE(graphics.getImageGraphicsContext(empty));
    EXPECT_EQ(lastStatus, 2);
}

}  // namespace
}  // namespace pixmora
