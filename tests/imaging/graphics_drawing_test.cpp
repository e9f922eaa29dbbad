/*
 * Checks drawing through GraphicsObject by painting onto a white bitmap, encoding it to PNG and
 * decoding the pixels to compare them with expected colours. Surface bundles the bitmap, its
 * graphics and a white background, and pixels() flushes pending drawing before reading back, so
 * each test draws first and reads afterwards. The tests cover lines, ellipses, polygons, text and
 * its measurement, images drawn into points, rectangles and parallelograms, cached bitmaps and
 * metafile playback. Where a call must fail, lastStatus is reset first, so the status it holds
 * afterwards can only come from that call.
 */
#include <gtest/gtest.h>

#include <climits>
#include <limits>

#include "imaging/bitmap_object.h"
#include "imaging/graphics_object.h"
#include "imaging/guid_text.h"
#include "imaging/toolkit_status.h"
#include "tests/imaging/native_objects.h"
#include "tests/support/test_pictures.h"

namespace pixmora {
namespace {

using testing::BitmapGraphics;
using testing::PenObject;
using testing::Picture;

// Pixels are compared with these exact values, which relies on drawing that does not blend colours
// at edges.
constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr std::uint32_t kBlack = 0xFF000000;
constexpr std::uint32_t kRed = 0xFFFF0000;

// A white drawing surface without anti-aliasing, read back through PNG.
struct Surface : BitmapGraphics {
    // Brush used by the constructor to paint the whole bitmap, so every pixel a test does not draw
    // equals kWhite.
    BrushObject white;
    Surface(int width, int height) : BitmapGraphics(width, height) {
        white.createSolidFill(kWhite);
        // Image edges are not blended with the white around them.
        graphics.setInterpolationMode(Gdiplus::InterpolationModeNearestNeighbor);
        // Covers the full width by height area, so an 8 by 8 surface starts with 64 white pixels,
        // which the refusal tests count.
        graphics.fillRectangle(white, 0, 0, static_cast<float>(width), static_cast<float>(height));
    }
    Picture pixels() {
        // Flushing first makes pending drawing reach the bitmap before it is encoded; the PNG
        // round trip then gives a Picture read with at(x, y).
        graphics.flush();
        return testing::decodePicture(bitmap.saveImageToStream(std::string(kPngFormatText))).picture;
    }
};

// Counts only pixels exactly equal to colour; tests use it to show that a refused call left every
// pixel white, e.g. 60 * 30 on a 60 by 30 surface.
int countOf(const Picture& picture, std::uint32_t colour) {
    return static_cast<int>(std::count(picture.pixels.begin(), picture.pixels.end(), colour));
}

TEST(GraphicsDrawing, LinesGoWhereTheyAreDrawn) {
    Surface surface(20, 20);
    PenObject pen(kBlack);
    // Both endpoints are drawn: row 5 is black from x 2 to 17 inclusive, which the loop below
    // checks, while (1, 5) just before the start stays white.
    ASSERT_TRUE(surface.graphics.drawLineI(pen, 2, 5, 17, 5));
    // A polyline with a vertical leg at x 10 from y 8 to 18 and a horizontal leg on y 18 from x 10
    // back to 4; (10, 12) and (6, 18) lie on it, (6, 12) lies off both legs.
    std::vector<PointF> points{{10, 8}, {10, 18}, {4, 18}};
    ASSERT_TRUE(surface.graphics.drawLines(pen, points));
    EXPECT_FLOAT_EQ(points[1].y, 18);  // the array keeps its values
    const Picture pixels = surface.pixels();
    for (int x = 2; x <= 17; ++x) EXPECT_EQ(pixels.at(x, 5), kBlack) << x;
    EXPECT_EQ(pixels.at(10, 12), kBlack);
    EXPECT_EQ(pixels.at(6, 18), kBlack);
    EXPECT_EQ(pixels.at(6, 12), kWhite);
    EXPECT_EQ(pixels.at(1, 5), kWhite);
}

TEST(GraphicsDrawing, EllipsesOutlinedAndFilled) {
    Surface surface(40, 20);
    PenObject pen(kBlack);
    BrushObject red;
    ASSERT_TRUE(red.createSolidFill(kRed));
    // The outline's box spans x 1..17 and y 1..17 with centre (9, 9); (1, 9) and (9, 17) are its
    // leftmost and lowest points.
    ASSERT_TRUE(surface.graphics.drawEllipse(pen, 1, 1, 16, 16));
    // The filled disc sits in x 21..37, so its centre is (29, 9) and its box corner (22, 2) lies
    // outside it.
    ASSERT_TRUE(surface.graphics.fillEllipseI(red, 21, 1, 16, 16));
    const Picture pixels = surface.pixels();
    EXPECT_EQ(pixels.at(9, 9), kWhite);   // the outline's inside stays white
    EXPECT_EQ(pixels.at(1, 9), kBlack);   // left of the outline
    EXPECT_EQ(pixels.at(9, 17), kBlack);  // bottom of the outline
    EXPECT_EQ(pixels.at(2, 2), kWhite);   // outside, in the bounding box's corner
    EXPECT_EQ(pixels.at(29, 9), kRed);
    EXPECT_EQ(pixels.at(22, 2), kWhite);
}

TEST(GraphicsDrawing, PolygonsFilledAndOutlined) {
    Surface surface(30, 30);
    BrushObject red;
    ASSERT_TRUE(red.createSolidFill(kRed));
    // Right triangle below the line x + y = 20: (3, 3) sums to 6 and is filled, (15, 15) sums to
    // 30 and is not.
    std::vector<PointI> triangle{{0, 0}, {20, 0}, {0, 20}};
    ASSERT_TRUE(surface.graphics.fillPolygonI(red, triangle));
    PenObject pen(kBlack);
    std::vector<PointF> square{{22, 22}, {28, 22}, {28, 28}, {22, 28}};
    // Unlike drawLines, drawPolygon joins the last point back to the first, which is what puts a
    // side on x 22; the square's inside is only outlined.
    ASSERT_TRUE(surface.graphics.drawPolygon(pen, square));
    const Picture pixels = surface.pixels();
    EXPECT_EQ(pixels.at(3, 3), kRed);
    EXPECT_EQ(pixels.at(15, 15), kWhite);
    EXPECT_EQ(pixels.at(25, 22), kBlack);
    EXPECT_EQ(pixels.at(22, 25), kBlack);  // the closing side
    EXPECT_EQ(pixels.at(25, 25), kWhite);
}

TEST(GraphicsDrawing, EmptyRecordArraysAreRefusedBeforeGdiplus) {
    Surface surface(8, 8);
    PenObject pen(kBlack);
    BrushObject red;
    red.createSolidFill(kRed);
    std::vector<PointF> none;
    std::vector<RectI> noRects;
    // All three calls run while the list is built, each with an empty array, before the loop
    // checks their results.
    for (bool result : {surface.graphics.drawLines(pen, none), surface.graphics.fillPolygon(red, none),
                        surface.graphics.fillRectanglesI(red, noRects)}) {
        EXPECT_FALSE(result);
    }
    // Reset so that the status read afterwards comes from drawCurve3, which gets the empty array
    // with offset 0 and 0 segments.
    lastStatus = 0;
    EXPECT_FALSE(surface.graphics.drawCurve3(pen, none, 0, 0, 0.5f));
    EXPECT_EQ(lastStatus, kStatusInvalidParameter);
    // 64 white pixels is the whole 8 by 8 surface: none of the refused calls drew anything.
    EXPECT_EQ(countOf(surface.pixels(), kWhite), 64);
}

TEST(GraphicsText, StringIsDrawnInsideItsLayoutAndMeasured) {
    Surface surface(120, 40);
    testing::FontObject font(20);
    BrushObject black;
    ASSERT_TRUE(black.createSolidFill(kBlack));
    const RectF layout{60, 5, 60, 30};
    // drawString takes UTF-8 text, here including a non-Latin character; the layout covers x
    // 60..120 and y 5..35.
    ASSERT_TRUE(surface.graphics.drawString("Ag 图", font, black, layout));
    const Picture pixels = surface.pixels();
    int inside = 0, outside = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 120; ++x)
            if (pixels.at(x, y) != kWhite) ++(x >= 60 && y >= 5 ? inside : outside);
    EXPECT_GT(inside, 20);
    EXPECT_EQ(outside, 0);

    // The box GDI+ measured comes back in the caller's record: it starts where
    // the layout given starts and is as large as the text, whatever it held.
    RectF box{-1, -1, -1, -1};
    // A zero width and height put no bound on the text, so the measured box takes the text's own
    // size.
    RectF unbounded{7, 9, 0, 0};
    ASSERT_TRUE(surface.graphics.measureString("Ag", font, unbounded, nullptr, box));
    EXPECT_EQ(box.x, 7.0f);
    EXPECT_EQ(box.y, 9.0f);
    EXPECT_GT(box.width, 5.0f);
    EXPECT_GT(box.height, 10.0f);
    RectF wideBox{100, 100, 100, 100};
    // Twice the letters in UTF-16 form: wider, yet still one line, so the height matches within
    // half a pixel.
    ASSERT_TRUE(surface.graphics.measureStringW(L"AgAg", font, unbounded, nullptr, wideBox));
    EXPECT_EQ(wideBox.x, 7.0f);
    EXPECT_EQ(wideBox.y, 9.0f);
    EXPECT_GT(wideBox.width, box.width);
    EXPECT_NEAR(wideBox.height, box.height, 0.5f);
    // A narrow layout wraps the text: the box grows downwards.
    RectF narrowBox;
    // Only two pixels wider than one "Ag", the layout puts each of the three words on its own
    // line, giving more than twice the single-line height.
    ASSERT_TRUE(surface.graphics.measureString("Ag Ag Ag", font, RectF{0, 0, box.width + 2, 200}, nullptr, narrowBox));
    EXPECT_LE(narrowBox.width, box.width + 2);
    EXPECT_GT(narrowBox.height, 2 * box.height);
    // On failure the caller's record keeps what it held.
    GraphicsObject none;
    RectF untouched{1, 2, 3, 4};
    EXPECT_FALSE(none.measureString("Ag", font, unbounded, nullptr, untouched));
    EXPECT_EQ(untouched.x, 1.0f);
    EXPECT_EQ(untouched.height, 4.0f);
}

TEST(GraphicsText, Utf8AndUtf16FormsDrawTheSame) {
    Surface plain(80, 30), wide(80, 30);
    testing::FontObject font(16);
    testing::StringFormatObject format;
    BrushObject black;
    black.createSolidFill(kBlack);
    // The same text, once as UTF-8 and once as UTF-16, must give identical pixels on two separate
    // surfaces with the same font and format.
    ASSERT_TRUE(plain.graphics.drawString("拼图 ok", font, black, RectF{0, 0, 80, 30}, &format));
    ASSERT_TRUE(wide.graphics.drawStringW(L"拼图 ok", font, black, RectF{0, 0, 80, 30}, &format));
    EXPECT_EQ(plain.pixels().pixels, wide.pixels().pixels);
}

TEST(GraphicsText, CharacterRangesGiveOneRegionPerRange) {
    Surface surface(100, 30);
    testing::FontObject font(16);
    testing::StringFormatObject format;
    // Ranges are start and length: characters 0..1 "ab" and 3..4 "cd", with the space at index 2
    // between them.
    format.setRanges({{0, 2}, {3, 2}});
    std::vector<RegionObject> regions(5);
    lastStatus = 0;
    // A count of 0 is refused with invalid parameter, and the vector keeps its 5 entries.
    EXPECT_FALSE(surface.graphics.measureCharacterRanges("ab cd", font, RectF{0, 0, 100, 30}, format, 0, regions));
    EXPECT_EQ(lastStatus, kStatusInvalidParameter);
    EXPECT_EQ(regions.size(), 5u);
    // With count 2 the vector is resized to one region per range, from 5 entries down to 2.
    ASSERT_TRUE(surface.graphics.measureCharacterRanges("ab cd", font, RectF{0, 0, 100, 30}, format, 2, regions));
    ASSERT_EQ(regions.size(), 2u);
    const RectF first = regions[0].getRegionBounds(surface.graphics);
    const RectF second = regions[1].getRegionBounds(surface.graphics);
    EXPECT_GT(first.width, 0.0f);
    // The space separates the ranges, so the second region starts past the first one's right edge.
    EXPECT_GT(second.x, first.x + first.width);
    std::vector<RegionObject> wideRegions;
    // The UTF-16 form fills an empty vector and must yield a region equal to the one from the
    // UTF-8 form.
    ASSERT_TRUE(surface.graphics.measureCharacterRangesW(L"ab cd", font, RectF{0, 0, 100, 30}, format, 2, wideRegions));
    EXPECT_TRUE(wideRegions[1].isEqualRegion(regions[1], surface.graphics));
}

TEST(GraphicsText, DriverStringNeedsAPositionPerCharacter) {
    Surface surface(60, 30);
    testing::FontObject font(16);
    BrushObject black;
    black.createSolidFill(kBlack);
    std::vector<PointF> two{{5, 20}, {20, 20}};
    lastStatus = 0;
    // Three characters against two positions: refused, and the surface stays entirely white.
    EXPECT_FALSE(surface.graphics.drawDriverString("abc", font, black, two));
    EXPECT_EQ(lastStatus, kStatusInvalidParameter);
    EXPECT_EQ(countOf(surface.pixels(), kWhite), 60 * 30);
    std::vector<PointF> three{{5, 20}, {20, 20}, {35, 20}};
    // With one position per character the glyphs are drawn, so some pixels are no longer white.
    ASSERT_TRUE(surface.graphics.drawDriverStringW(L"abc", font, black, three));
    EXPECT_LT(countOf(surface.pixels(), kWhite), 60 * 30);
}

// Each test gets a fresh 40 by 30 solid red PNG loaded into image; redBox then finds where it
// landed on a white surface.
class ImageDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(
            image.createBitmapFromStream(testing::encodePicture(testing::solidPicture(40, 30, kRed), kPngFormatText)));
    }
    // The bounding box of the red pixels.
    static RectI redBox(const Picture& pixels) {
        // Starting left and top past the last pixel and right and bottom at -1 lets any red pixel
        // pull them in; e.g. red columns 5..44 give x 5 and width 44 - 5 + 1 = 40.
        int left = pixels.width, top = pixels.height, right = -1, bottom = -1;
        for (int y = 0; y < pixels.height; ++y)
            for (int x = 0; x < pixels.width; ++x)
                if (pixels.at(x, y) == kRed) {
                    left = std::min(left, x), top = std::min(top, y);
                    right = std::max(right, x), bottom = std::max(bottom, y);
                }
        return {left, top, right - left + 1, bottom - top + 1};
    }
    BitmapObject image;
};

TEST_F(ImageDrawing, NaturalSizeAtAPoint) {
    for (int variant = 0; variant < 4; ++variant) {
        Surface surface(60, 50);
        GraphicsObject& g = surface.graphics;
        // Four ways to draw at (5, 5) in natural size; variant 3 names the whole 40 by 30 source
        // rectangle explicitly.
        ASSERT_TRUE(variant == 0   ? g.drawImageRect(image, 5, 5)
                    : variant == 1 ? g.drawImageRectI(image, 5, 5)
                    : variant == 2 ? g.drawImageI(image, 5, 5)
                                   : g.drawImagePointRectI(image, 5, 5, 0, 0, 40, 30));
        // Wine's GDI+ maps the point-based draws with a sub-pixel offset that
        // can leave the first row and column white: one pixel of tolerance.
        const RectI box = redBox(surface.pixels());
        EXPECT_NEAR(box.x, 5, 1) << variant;
        EXPECT_NEAR(box.y, 5, 1) << variant;
        // The far edges must be exact: 5 + 40 = 45 and 5 + 30 = 35, whatever the one-pixel slack
        // at the start.
        EXPECT_EQ(box.x + box.width, 45) << variant;
        EXPECT_EQ(box.y + box.height, 35) << variant;
    }
}

TEST_F(ImageDrawing, IntoParallelogramsAndRectangles) {
    Surface straight(120, 60);
    // The three points are the upper-left, upper-right and lower-left corners of the destination,
    // here a 100 by 50 rectangle.
    ASSERT_TRUE(straight.graphics.drawImagePoints(image, 0, 0, 100, 0, 0, 50));
    // Stretched with nearest-neighbour sampling, Wine's edges may be one pixel off.
    RectI box = redBox(straight.pixels());
    EXPECT_NEAR(box.width, 100, 1);
    EXPECT_NEAR(box.height, 50, 1);
    EXPECT_LE(box.x, 1);

    Surface slanted(130, 60);
    // Moving the lower-left corner to (20, 50) slants both sides; on row 47 the left edge is near
    // 20 * 47 / 50 = 18.8 and the right near 118.8, so (2, 47) is outside and (117, 47) inside.
    ASSERT_TRUE(slanted.graphics.drawImagePointsI(image, 0, 0, 100, 0, 20, 50));
    const Picture pixels = slanted.pixels();
    EXPECT_EQ(pixels.at(2, 2), kRed);
    EXPECT_EQ(pixels.at(2, 47), kWhite);  // left of the slanted lower-left corner
    EXPECT_EQ(pixels.at(117, 47), kRed);

    Surface stretched(90, 70);
    // Stretches the 40 by 30 image into the 80 by 60 rectangle at (10, 10).
    ASSERT_TRUE(stretched.graphics.drawImageRectRectI(image, 10, 10, 80, 60));
    box = redBox(stretched.pixels());
    EXPECT_NEAR(box.x, 10, 1);
    EXPECT_NEAR(box.width, 80, 1);
    EXPECT_NEAR(box.height, 60, 1);

    Surface part(50, 50);
    testing::ImageAttributesObject attributes;
    // Each call below copies a corner of the image to its own place: the first covers x 0..20, the
    // third x 25..35 on rows 0..10, and the second and fifth both reach (44, 44); x 22 on row 5
    // lies in the gap.
    ASSERT_TRUE(part.graphics.drawImageRectRectEx(image, 0, 0, 20, 20, 0, 0, 10, 10, kUnitPixel, &attributes));
    ASSERT_TRUE(part.graphics.drawImagePointsRect(image, 25, 25, 45, 25, 25, 45, 0, 0, 10, 10));
    ASSERT_TRUE(part.graphics.drawImagePointsRectI(image, 25, 0, 35, 0, 25, 10, 0, 0, 10, 10, kUnitPixel, &attributes));
    ASSERT_TRUE(part.graphics.drawImageRectRectExI(image, 0, 25, 10, 10, 0, 0, 10, 10));
    ASSERT_TRUE(part.graphics.drawImagePointRect(image, 40, 40, 0, 0, 5, 5));
    const Picture partPixels = part.pixels();
    EXPECT_EQ(redBox(partPixels).x, 0);
    EXPECT_EQ(partPixels.at(44, 44), kRed);
    EXPECT_EQ(partPixels.at(30, 5), kRed);
    EXPECT_EQ(partPixels.at(22, 5), kWhite);
}

TEST_F(ImageDrawing, CachedBitmapAtTruncatedPosition) {
    Surface surface(60, 50);
    testing::CachedBitmapObject cached(image, surface.graphics);
    ASSERT_NE(cached.getNativeHandle(), nullptr);
    // Positions are truncated to integers: 10.9 becomes 10 and -3.7 becomes -3, so only rows from
    // y 0 onwards land on the canvas.
    ASSERT_TRUE(surface.graphics.drawCachedBitmap(cached, 10.9f, -3.7f));
    const RectI box = redBox(surface.pixels());
    EXPECT_EQ(box.x, 10);
    EXPECT_EQ(box.y, 0);
    EXPECT_EQ(box.height, 27);  // rows from -3 to 26
}

// A position without a 32-bit integer value is refused before it is
// truncated; the canvas stays as it was.
TEST_F(ImageDrawing, CachedBitmapPositionsWithoutAnIntegerValueAreRefused) {
    // INT_MAX rounds up to 2^31 as a float, one past the int range, and INT_MIN - 256 is the next
    // float below INT_MIN because floats near 2^31 are 256 apart; NaN and the infinities have no
    // integer value at all.
    const float unrepresentable[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                                     -std::numeric_limits<float>::infinity(), static_cast<float>(INT_MAX),
                                     static_cast<float>(INT_MIN) - 256.0f};
    Surface surface(30, 30);
    testing::CachedBitmapObject cached(image, surface.graphics);
    ASSERT_NE(cached.getNativeHandle(), nullptr);
    for (float number : unrepresentable) {
        for (bool asX : {true, false}) {
            SCOPED_TRACE(::testing::Message() << number << (asX ? " as x" : " as y"));
            lastStatus = 0;
            // Each number is tried as x and as y, with the other coordinate 0; every attempt must
            // fail with invalid parameter.
            EXPECT_FALSE(asX ? surface.graphics.drawCachedBitmap(cached, number, 0)
                             : surface.graphics.drawCachedBitmap(cached, 0, number));
            EXPECT_EQ(lastStatus, kStatusInvalidParameter);
        }
    }
    // Nothing was drawn: all 900 pixels are still white.
    EXPECT_EQ(countOf(surface.pixels(), kWhite), 30 * 30);
    // The most negative number that has one still draws (off the canvas).
    EXPECT_TRUE(surface.graphics.drawCachedBitmap(cached, static_cast<float>(INT_MIN), 0));
}

// Enumeration callback that adds one to the int behind data for each record and returns TRUE so
// playback goes on to the next record.
BOOL CALLBACK count(Gdiplus::EmfPlusRecordType, UINT, UINT, const BYTE*, VOID* data) {
    ++*static_cast<int*>(data);
    return TRUE;
}

TEST(GraphicsMetafile, RecordedDrawingIsPlayedRecordByRecord) {
    testing::MetafileObject metafile;
    ASSERT_NE(metafile.getNativeHandle(), nullptr);
    {
        GraphicsObject recorder;
        ASSERT_TRUE(recorder.getImageGraphicsContext(metafile));
        BrushObject red;
        red.createSolidFill(kRed);
        ASSERT_TRUE(recorder.fillRectangle(red, 0, 0, 10, 10));
        // Wine's GDI+ answers NotImplemented for comments.
        EXPECT_FALSE(recorder.comment(ByteArray{'h', 'i'}));
        EXPECT_EQ(lastStatus, Gdiplus::NotImplemented);
    }
    Surface surface(40, 40);
    int records = 0;
    // Plays the metafile into a 40 by 40 rectangle; a record count above zero shows the recording
    // reached the metafile.
    ASSERT_TRUE(surface.graphics.enumerateMetafileDestRect(metafile, RectF{0, 0, 40, 40}, count, &records));
    EXPECT_GT(records, 0);
}

}  // namespace
}  // namespace pixmora
