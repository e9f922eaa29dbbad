/*
 * Exercises BitmapObject on top of GDI+: the rotated-box arithmetic, rotation onto a new canvas,
 * pixel access, creation from PNG bytes, files, Windows handles, DIBs and graphics contexts, area
 * cloning, bit locking and effects. Pictures travel as PNG bytes: loaded() encodes a test picture
 * into a bitmap, and pixelsOf() saves an image back and decodes it, so every colour check passes
 * through a full encode and decode. Several tests route one GDI+ export at a time through a
 * counting or recording hook held by a StandIn. Each hook forwards to a global real* pointer,
 * which the test must set from real() before the first call, and the tests reset the shared
 * globals for each case. The global lastStatus is read after calls as the status that call left.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "imaging/bitmap_object.h"
#include "imaging/graphics_object.h"
#include "imaging/guid_text.h"
#include "imaging/rotation_geometry.h"
#include "imaging/toolkit_status.h"
#include "tests/imaging/native_objects.h"
#include "tests/support/stand_in.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/test_pictures.h"
#include "imaging/pixel_formats.h"

namespace pixmora {
namespace {

using testing::Picture;

// Saves the image as PNG through its own saveImageToStream and decodes the bytes; a failed decode
// is reported as a test failure, but the (possibly empty) picture is still returned.
Picture pixelsOf(ImageObject& image) {
    const auto decoded = testing::decodePicture(image.saveImageToStream(std::string(kPngFormatText)));
    EXPECT_TRUE(decoded.loaded);
    return decoded.picture;
}

// Encodes the picture as PNG bytes and builds the bitmap from them. The bitmap is returned so a
// call can be used inline; a failed load is recorded but not fatal.
BitmapObject& loaded(BitmapObject& bitmap, const Picture& picture) {
    EXPECT_TRUE(bitmap.createBitmapFromStream(testing::encodePicture(picture, kPngFormatText)));
    return bitmap;
}

// One row of the rotatedSize table: input size and whole-degree angle, then the expected box size.
struct RotatedSizeCase {
    float width, height;
    int angle;
    float expectedWidth, expectedHeight;
};

// The expected sizes are spans between corner pixel centres, one less than the size on each axis:
// 100 by 50 at 0 degrees gives 99 by 49, and 100 by 100 at 45 degrees gives 99 times the square
// root of two, about 140.007. A 1 by 1 picture has all its centres at one point, so any angle
// gives 0 by 0.
TEST(RotatedSize, BoxOfTheCornerPixelCentres) {
    const RotatedSizeCase cases[] = {
        {100, 50, 0, 99, 49},   {100, 50, 90, 49, 99}, {100, 100, 45, 140.007f, 140.007f},
        {100, 50, 180, 99, 49}, {1, 1, 30, 0, 0},      {100, 50, -30, 0, 0},  // -30: compared below
    };
    BitmapObject bitmap;
    for (const auto& c : cases) {
        // Starting at -1 shows that rotatedSize wrote both outputs, since no expected value is
        // negative.
        float width = -1, height = -1;
        bitmap.rotatedSize(c.width, c.height, c.angle, width, height);
        // The -30 row's 0, 0 is never used; instead the result must equal rotatedBoxSize at +30
        // exactly, so a negative angle gives the same box as its positive counterpart.
        if (c.angle == -30) {
            const SizeF positive = rotatedBoxSize(c.width, c.height, 30);
            EXPECT_EQ(width, positive.width);
            EXPECT_EQ(height, positive.height);
            continue;
        }
        // A tolerance of 0.01 absorbs float error from the trigonometry; the angle is streamed so
        // a failure names its row.
        EXPECT_NEAR(width, c.expectedWidth, 0.01) << c.angle;
        EXPECT_NEAR(height, c.expectedHeight, 0.01) << c.angle;
    }
}

// At 0 degrees the canvas is the corner-centre box, 99 by 49, one pixel smaller than the 100 by 50
// source on each axis.
TEST(RotateByAngle, ZeroDegreesCentresThePictureOnTheSmallerCanvas) {
    BitmapObject source;
    loaded(source, testing::quadrantPicture(100, 50, 0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF));
    // A resolution that differs on the two axes shows that each is copied to the rotated bitmap
    // separately.
    ASSERT_TRUE(source.bitmapSetResolution(120, 60));
    BitmapObject rotated;
    ASSERT_TRUE(source.rotateByAngle(0, rotated));
    EXPECT_EQ(rotated.getImageWidth(), 99u);
    EXPECT_EQ(rotated.getImageHeight(), 49u);
    EXPECT_EQ(rotated.getImageHorizontalResolution(), 120.0f);
    EXPECT_EQ(rotated.getImageVerticalResolution(), 60.0f);
    EXPECT_EQ(rotated.getImagePixelFormat(), kPixelFormat32bppARGB);
    const Picture pixels = pixelsOf(rotated);
    // Each sample lies well inside one quadrant of the source (red, green, blue, white from
    // top-left in reading order), so losing one row and column at the edges doesn't move it.
    EXPECT_EQ(pixels.at(10, 10), 0xFFFF0000u);
    EXPECT_EQ(pixels.at(88, 10), 0xFF00FF00u);
    EXPECT_EQ(pixels.at(10, 38), 0xFF0000FFu);
    EXPECT_EQ(pixels.at(88, 38), 0xFFFFFFFFu);
    // The source keeps its own size: rotation writes only to the target.
    EXPECT_EQ(source.getImageWidth(), 100u);
}

// A 41 by 41 square has corner-centre spans of 40, so its turned box is about 56.57 and the canvas
// is 56 by 56.
TEST(RotateByAngle, BackgroundFillsTheCornersOtherwiseTheyStayBlank) {
    BitmapObject source;
    loaded(source, testing::solidPicture(41, 41, 0xFF00FF00));
    // The same source is rotated twice, once with an explicit background colour and once with the
    // background argument left out.
    for (bool withBackground : {true, false}) {
        BitmapObject rotated;
        ASSERT_TRUE(withBackground ? source.rotateByAngle(45.9f, rotated, 0xFFFF0000u)
                                   : source.rotateByAngle(45.9f, rotated));
        // Sized for 45 degrees: 40 * sqrt(2).
        EXPECT_EQ(rotated.getImageWidth(), 56u);
        EXPECT_EQ(rotated.getImageHeight(), 56u);
        const Picture pixels = pixelsOf(rotated);
        // The canvas corners lie outside the turned square, so they show the background red when
        // one is given and stay fully transparent zero when not.
        EXPECT_EQ(pixels.at(1, 1), withBackground ? 0xFFFF0000u : 0u);
        EXPECT_EQ(pixels.at(54, 54), withBackground ? 0xFFFF0000u : 0u);
        // The centre is inside the square at any angle.
        EXPECT_EQ(pixels.at(28, 28), 0xFF00FF00u);
        EXPECT_EQ(pixels.at(28, 3), 0xFF00FF00u);  // a corner of the turned square
    }
}

// A given SizeF replaces the computed box: the 10 by 10 picture turned 90 degrees lands on a 30 by
// 20 canvas, still covering its centre (15, 10).
TEST(RotateByAngle, GivenSizeAndEmptySource) {
    BitmapObject source;
    loaded(source, testing::solidPicture(10, 10, 0xFF0000FF));
    BitmapObject rotated;
    ASSERT_TRUE(
        source.rotateByAngle(90, rotated, std::nullopt, Gdiplus::InterpolationModeNearestNeighbor, SizeF{30, 20}));
    EXPECT_EQ(rotated.getImageWidth(), 30u);
    EXPECT_EQ(rotated.getImageHeight(), 20u);
    EXPECT_EQ(pixelsOf(rotated).at(15, 10), 0xFF0000FFu);

    BitmapObject empty, target;
    // A source with no picture is refused with InvalidParameter even though a size is given, and
    // the target gets no picture.
    EXPECT_FALSE(empty.rotateByAngle(10, target, std::nullopt, std::nullopt, SizeF{0, 0}));
    EXPECT_EQ(lastStatus, kStatusInvalidParameter);
    EXPECT_FALSE(target.isValid());
}

TEST(BitmapPixels, SetThenGetGivesTheColour) {
    BitmapObject bitmap;
    // The short overload takes only width and height; the round trip below shows the resulting
    // format keeps alpha exactly.
    ASSERT_TRUE(bitmap.createBitmapFromScan0(5, 5));
    // Covers opaque, half-transparent, fully transparent zero and white; each must come back
    // unchanged, so no premultiplication rounding is allowed.
    for (std::uint32_t colour : {0xFF123456u, 0x80FF0000u, 0x00000000u, 0xFFFFFFFFu}) {
        ASSERT_TRUE(bitmap.bitmapSetPixel(2, 3, colour));
        EXPECT_EQ(bitmap.bitmapGetPixel(2, 3), colour);
    }
    // (9, 9) lies outside the 5 by 5 bitmap, so the read fails, returns 0 and leaves
    // InvalidParameter.
    EXPECT_EQ(bitmap.bitmapGetPixel(9, 9), 0u);
    EXPECT_EQ(lastStatus, kStatusInvalidParameter);
}

TEST(BitmapCreation, FromPngBytesKeepsTheStreamUntilDisposed) {
    BitmapObject bitmap;
    loaded(bitmap, testing::quadrantPicture(12, 7, 0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF));
    EXPECT_EQ(bitmap.getImageWidth(), 12u);
    EXPECT_EQ(bitmap.getImageHeight(), 7u);
    EXPECT_EQ(bitmap.getImageRawFormat(), kPngFormatText);
    // (11, 6) is the bottom-right pixel, inside the white quadrant.
    EXPECT_EQ(bitmap.bitmapGetPixel(11, 6), 0xFFFFFFFFu);
    EXPECT_TRUE(bitmap.disposeImage());
    EXPECT_FALSE(bitmap.isValid());
    // Four bytes that are no image format fail to load; only a nonzero status is required, not a
    // particular one.
    EXPECT_FALSE(bitmap.createBitmapFromStream(ByteArray{'n', 'o', 'p', 'e'}));
    EXPECT_NE(lastStatus, 0);
    EXPECT_FALSE(bitmap.isValid());
}

TEST(BitmapCreation, FileLoadsMakeBitmaps) {
    testing::TemporaryFolder folder;
    // The file name holds non-ASCII characters and a space, so both the narrow and wide loaders
    // must convert the path correctly.
    const std::string path = folder.file("图 1.png");
    testing::writePicture(testing::textPath(path), testing::solidPicture(6, 4, 0xFF336699), kPngFormatText);
    BitmapObject named, throughImageSlot;
    // Calling loadImageFromFile through an ImageObject reference dispatches to the bitmap's entry
    // in that slot, which must produce a bitmap too.
    ImageObject& image = throughImageSlot;
    ASSERT_TRUE(named.createBitmapFromFile(path));
    ASSERT_TRUE(image.loadImageFromFile(path));
    for (BitmapObject* bitmap : {&named, &throughImageSlot}) {
        EXPECT_TRUE(bitmap->isValid());
        // Only a GDI+ bitmap answers pixel queries.
        EXPECT_EQ(bitmap->bitmapGetPixel(5, 3), 0xFF336699u);
    }
    const std::wstring wide = toWideText(path);
    BitmapObject wideNamed;
    // The wide-path overload is given a second argument of true; only the resulting width is
    // checked.
    ASSERT_TRUE(wideNamed.createBitmapFromFileW(wide.c_str(), true));
    EXPECT_EQ(wideNamed.getImageWidth(), 6u);
}

TEST(BitmapCreation, WindowsHandlesRoundTrip) {
    BitmapObject source;
    loaded(source, testing::quadrantPicture(8, 8, 0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF));
    // The 8 by 8 quadrant picture goes out as an HBITMAP and comes back as a new bitmap; the
    // caller deletes the handle afterwards.
    HBITMAP gdiBitmap = source.createHBITMAPFromBitmap();
    ASSERT_NE(gdiBitmap, nullptr);
    BitmapObject fromHandle;
    ASSERT_TRUE(fromHandle.createBitmapFromHBITMAP(gdiBitmap));
    // (6, 1) is in the top-right green quadrant; masking with 0xFFFFFF compares only the colour
    // channels, so alpha is not checked after the trip through GDI.
    EXPECT_EQ(fromHandle.bitmapGetPixel(6, 1) & 0xFFFFFF, 0x00FF00u);
    DeleteObject(gdiBitmap);

    // The icon round trip checks only the width; the icon is destroyed once the bitmap has been
    // made from it.
    HICON icon = source.createHICONFromBitmap();
    ASSERT_NE(icon, nullptr);
    BitmapObject fromIcon;
    ASSERT_TRUE(fromIcon.createBitmapFromHICON(icon));
    EXPECT_EQ(fromIcon.getImageWidth(), 8u);
    DestroyIcon(icon);

    // With a positive height the DIB rows run bottom-up: the first two values are the bottom row
    // (blue, green) and the last two the top row (red, white).
    std::uint32_t bits[4] = {0xFF0000FF, 0xFF00FF00, 0xFFFF0000, 0xFFFFFFFF};  // bottom-up rows
    BITMAPINFO info{};
    // Header fields in order: structure size, width 2, height 2, one plane, 32 bits per pixel,
    // uncompressed, then zero image size, resolutions and palette counts.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), 2, 2, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    BitmapObject fromDib;
    ASSERT_TRUE(fromDib.createBitmapFromGdiDib(&info, bits));
    // Row 1 is the bottom row, so its left pixel is the first value, blue; row 0 is the top row
    // and starts with red.
    EXPECT_EQ(fromDib.bitmapGetPixel(0, 1) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(fromDib.bitmapGetPixel(0, 0) & 0xFFFFFF, 0xFF0000u);
}

// A 4 by 4 canvas set to 200 dpi supplies a graphics context; the 30 by 10 bitmap made from that
// context takes the canvas's resolution, not its size.
TEST(BitmapCreation, FromGraphicsTakesItsResolution) {
    BitmapObject canvas;
    ASSERT_TRUE(canvas.createBitmapFromScan0(4, 4));
    ASSERT_TRUE(canvas.bitmapSetResolution(200, 200));
    GraphicsObject graphics;
    ASSERT_TRUE(graphics.getImageGraphicsContext(canvas));
    BitmapObject bitmap;
    ASSERT_TRUE(bitmap.createBitmapFromGraphics(30, 10, graphics));
    EXPECT_EQ(bitmap.getImageWidth(), 30u);
    EXPECT_EQ(bitmap.getImageHorizontalResolution(), 200.0f);
}

TEST(BitmapAreas, ClonesCopyThePartAndLockBitsReadsIt) {
    BitmapObject source;
    loaded(source, testing::quadrantPicture(10, 10, 0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF));
    ImageObject right, bottom;
    // RectF{5, 0, 5, 5} is the top-right quadrant (green); the RectI call below takes the
    // bottom-left quadrant (blue) in a format without alpha, which still reads back opaque.
    ASSERT_TRUE(source.cloneBitmapArea(RectF{5, 0, 5, 5}, kPixelFormat32bppARGB, right));
    ASSERT_TRUE(source.cloneBitmapAreaI(RectI{0, 5, 5, 5}, kPixelFormat32bppRGB, bottom));
    EXPECT_EQ(pixelsOf(right).at(2, 2), 0xFF00FF00u);
    EXPECT_EQ(pixelsOf(bottom).at(2, 2), 0xFF0000FFu);

    Gdiplus::BitmapData data{};
    // Locks the 2 by 2 block at (5, 5), inside the white quadrant, for reading in 32bppARGB; Scan0
    // points at its first pixel.
    ASSERT_TRUE(source.bitmapLockBits(RectI{5, 5, 2, 2}, Gdiplus::ImageLockModeRead, kPixelFormat32bppARGB, data));
    EXPECT_EQ(data.Width, 2u);
    EXPECT_EQ(*static_cast<std::uint32_t*>(data.Scan0), 0xFFFFFFFFu);
    ASSERT_TRUE(source.bitmapUnlockBits(data));
    // The second unlock of the same data fails, so every lock must be matched by exactly one
    // unlock.
    EXPECT_FALSE(source.bitmapUnlockBits(data));
}

// The effect owns a 16-byte block from its own alloc and is told to use auxiliary data, so an
// apply call must hand that block over and take back whatever GDI+ returns.
TEST(BitmapEffects, ApplyingReplacesTheAuxiliaryData) {
    BitmapObject bitmap;
    loaded(bitmap, testing::solidPicture(8, 8, 0xFF204060));
    testing::BlurEffectObject effect;
    effect.setUseAuxData(true);
    effect.setAuxData(effect.alloc(16));
    effect.setAuxDataSize(16);
    // Wine's GDI+ answers NotImplemented for applying effects: the earlier
    // auxiliary data is freed all the same and replaced by none.
    lastStatus = 0;
    EXPECT_FALSE(bitmap.bitmapApplyEffect(effect, RectI{0, 0, 4, 4}));
    EXPECT_EQ(lastStatus, Gdiplus::NotImplemented);
    EXPECT_EQ(effect.getAuxData(), nullptr);
    EXPECT_EQ(effect.getAuxDataSize(), 0);
    // The failed apply leaves the pixels untouched.
    EXPECT_EQ(bitmap.bitmapGetPixel(2, 2), 0xFF204060u);
}

// Numbers a caller may pass that have no 32-bit integer value.
struct Unrepresentable {
    const char* name;
    float value;
};
// INT_MAX rounds up to 2^31 as a float, one past the largest int. INT_MIN is exactly -2^31 and
// floats there are 256 apart, so subtracting 256 gives the nearest float below INT_MIN.
const Unrepresentable kUnrepresentable[] = {
    {"NaN", std::numeric_limits<float>::quiet_NaN()},
    {"+infinity", std::numeric_limits<float>::infinity()},
    {"-infinity", -std::numeric_limits<float>::infinity()},
    {"INT_MAX", static_cast<float>(INT_MAX)},  // 2^31 as a float
    {"INT_MIN - 2^8", static_cast<float>(INT_MIN) - 256.0f},
};

// Counts calls that reach GdipCreateBitmapFromScan0 while the hook is installed; the test resets
// it before each call.
int bitmapsCreated = 0;
// The real export that the counting and recording hooks forward to; each test sets it from its
// StandIn's real() before the first call.
decltype(&::Gdiplus::DllExports::GdipCreateBitmapFromScan0) realCreateBitmapFromScan0;
Gdiplus::GpStatus WINGDIPAPI countCreateBitmapFromScan0(INT width, INT height, INT stride, Gdiplus::PixelFormat format,
                                                        BYTE* pixels, Gdiplus::GpBitmap** bitmap) {
    ++bitmapsCreated;
    return realCreateBitmapFromScan0(width, height, stride, format, pixels, bitmap);
}

// Every value without an integer form is tried as the angle, the width and the height; each must
// be refused before any canvas is created, so the check comes ahead of all GDI+ work.
TEST(RotateByAngle, AnglesAndSizesWithoutAnIntegerValueAreRefused) {
    BitmapObject source;
    loaded(source, testing::solidPicture(10, 10, 0xFF102030));
    // While creating is alive, canvas creation goes through countCreateBitmapFromScan0, which
    // forwards to the real export.
    testing::StandIn<decltype(&::Gdiplus::DllExports::GdipCreateBitmapFromScan0)> creating(
        gdiplus::GdipCreateBitmapFromScan0, countCreateBitmapFromScan0);
    realCreateBitmapFromScan0 = creating.real();
    for (const Unrepresentable& number : kUnrepresentable) {
        SCOPED_TRACE(number.name);
        // Each entry names the argument that carries the bad value. The height call also passes a
        // background colour, so the refusal must happen before the background is used.
        const std::pair<const char*, std::function<bool(BitmapObject&)>> calls[] = {
            {"angle", [&](BitmapObject& target) { return source.rotateByAngle(number.value, target); }},
            {"width",
             [&](BitmapObject& target) {
                 return source.rotateByAngle(30, target, std::nullopt, std::nullopt, SizeF{number.value, 10});
             }},
            {"height",
             [&](BitmapObject& target) {
                 return source.rotateByAngle(30, target, 0xFF000000u, std::nullopt, SizeF{10, number.value});
             }},
        };
        for (const auto& [name, call] : calls) {
            SCOPED_TRACE(name);
            BitmapObject target;
            bitmapsCreated = 0;
            // Both the counter and the status are cleared, so any creation or status seen belongs
            // to this call alone.
            lastStatus = 0;
            EXPECT_FALSE(call(target));
            EXPECT_EQ(lastStatus, kStatusInvalidParameter);
            EXPECT_EQ(bitmapsCreated, 0);
            EXPECT_FALSE(target.isValid());
        }
    }
    // The largest numbers that have one still reach GDI+.
    BitmapObject target;
    bitmapsCreated = 0;
    // 2147483520 is 2^31 minus 128, the largest float below 2^31, so as an angle it still has an
    // int value; together with the fixed 6 by 6 size it must create exactly one canvas.
    EXPECT_TRUE(source.rotateByAngle(2147483520.0f, target, std::nullopt, std::nullopt, SizeF{6, 6}));
    EXPECT_EQ(bitmapsCreated, 1);
    EXPECT_EQ(target.getImageWidth(), 6u);
}

// Counts calls that reach GdipBitmapApplyEffect, reset before each area.
int effectsApplied = 0;
decltype(&::Gdiplus::DllExports::GdipBitmapApplyEffect) realBitmapApplyEffect;
Gdiplus::GpStatus WINGDIPAPI countBitmapApplyEffect(Gdiplus::GpBitmap* bitmap, Gdiplus::CGpEffect* effect, RECT* area,
                                                    BOOL useAuxData, void** auxData, INT* auxDataSize) {
    ++effectsApplied;
    return realBitmapApplyEffect(bitmap, effect, area, useAuxData, auxData, auxDataSize);
}

// Each area has one edge, x + width or y + height, outside the int range: INT_MAX + 1, INT_MIN -
// 1, 1 + INT_MAX and -1 + INT_MIN. The call must refuse it before GDI+ sees it and leave the
// effect's auxiliary data alone.
TEST(BitmapEffects, AreasWhoseEdgesOverflowAreRefused) {
    BitmapObject bitmap;
    loaded(bitmap, testing::solidPicture(8, 8, 0xFF204060));
    testing::BlurEffectObject effect;
    // The effect holds 16 bytes of auxiliary data so the checks below can show that a refused call
    // neither frees nor replaces it.
    void* const auxData = effect.alloc(16);
    effect.setAuxData(auxData);
    effect.setAuxDataSize(16);
    testing::StandIn<decltype(&::Gdiplus::DllExports::GdipBitmapApplyEffect)> applying(gdiplus::GdipBitmapApplyEffect,
                                                                                       countBitmapApplyEffect);
    realBitmapApplyEffect = applying.real();
    // Pairs cover the overflow in x, in y, downward through negative sizes, and in width and
    // height.
    const RectI areas[] = {{INT_MAX, 0, 1, 1},  {0, INT_MAX, 1, 1}, {INT_MIN, 0, -1, 1},
                           {0, INT_MIN, 1, -1}, {1, 1, INT_MAX, 1}, {-1, -1, 1, INT_MIN}};
    for (const RectI& area : areas) {
        SCOPED_TRACE(::testing::Message() << area.x << ", " << area.y << ", " << area.width << ", " << area.height);
        effectsApplied = 0;
        lastStatus = 0;
        EXPECT_FALSE(bitmap.bitmapApplyEffect(effect, area));
        EXPECT_EQ(lastStatus, kStatusInvalidParameter);
        EXPECT_EQ(effectsApplied, 0);
        // Nothing was applied: the earlier auxiliary data is still the effect's.
        EXPECT_EQ(effect.getAuxData(), auxData);
        EXPECT_EQ(effect.getAuxDataSize(), 16);
    }
    // Edges that just fit reach GDI+.
    effectsApplied = 0;
    // INT_MAX - 1 + 1 is exactly INT_MAX and INT_MIN + 1 - 1 is exactly INT_MIN, so both edges fit
    // and the call reaches GDI+; its result is not checked, only that it got through.
    bitmap.bitmapApplyEffect(effect, RectI{INT_MAX - 1, INT_MIN + 1, 1, -1});
    EXPECT_EQ(effectsApplied, 1);
}

// Only the effect's destructor can free the block here, since no apply call is made; the recorder
// must see exactly that pointer, and an effect that never held data must free nothing.
TEST(BitmapEffects, AnEffectFreesItsAuxiliaryDataWhenDestroyed) {
    // Static storage lets Note::free, a plain function with no captures, reach the record and the
    // real GdipFree.
    static std::vector<void*> freed;
    static decltype(&::Gdiplus::DllExports::GdipFree) realFree;
    struct Note {
        static void WINGDIPAPI free(void* pointer) {
            freed.push_back(pointer);
            realFree(pointer);
        }
    };
    testing::StandIn<decltype(&::Gdiplus::DllExports::GdipFree)> freeing(gdiplus::GdipFree, Note::free);
    realFree = freeing.real();
    freed.clear();
    // Kept outside the block so the freed pointer can be compared after the effect is destroyed at
    // the closing brace.
    void* auxData = nullptr;
    {
        testing::BlurEffectObject effect;
        auxData = effect.alloc(32);
        ASSERT_NE(auxData, nullptr);
        effect.setAuxData(auxData);
        effect.setAuxDataSize(32);
    }
    EXPECT_EQ(freed, std::vector<void*>{auxData});
    freed.clear();
    { testing::BlurEffectObject withoutData; }
    EXPECT_TRUE(freed.empty());
}

// An operation that makes a new picture from an object's own, with that
// object as its target, ends with the object holding the new picture; the old
// one is disposed, neither kept alive unowned nor used after it was freed.
std::vector<Gdiplus::GpImage*> imagesDisposed;
// Every disposal is recorded in imagesDisposed and then passed on to the real GdipDisposeImage.
decltype(&::Gdiplus::DllExports::GdipDisposeImage) realDisposeImage;
Gdiplus::GpStatus WINGDIPAPI noteDisposeImage(Gdiplus::GpImage* image) {
    imagesDisposed.push_back(image);
    return realDisposeImage(image);
}

// Each operation writes its result into the very bitmap it reads from. The object must end with a
// new native handle, the old picture disposed exactly once, and the result's size and corner
// colours as expected.
TEST(IntoItself, APictureMadeFromTheObjectsOwnReplacesIt) {
    struct Case {
        const char* name;
        std::function<bool(BitmapObject&)> run;
        std::uint32_t width, height;
        std::uint32_t topLeft, bottomRight;  // colours expected near those corners
    };
    constexpr std::uint32_t red = 0xFFFF0000, green = 0xFF00FF00, blue = 0xFF0000FF, white = 0xFFFFFFFF;
    // The source is the 20 by 10 quadrant picture. The thumbnail halves it; the RectF clone takes
    // the right half (green over white); the RectI clone takes the bottom half, whose left end is
    // blue, with blue expected at both checked pixels; and a 180-degree turn onto a 20 by 10
    // canvas swaps white and red.
    const Case cases[] = {
        {"cloneImage", [](BitmapObject& b) { return b.cloneImage(b); }, 20, 10, red, white},
        {"getImageThumbnail", [](BitmapObject& b) { return b.getImageThumbnail(10, 5, b); }, 10, 5, red, white},
        {"cloneBitmapArea",
         [](BitmapObject& b) {
             return b.cloneBitmapArea(RectF{10, 0, 10, 10}, kPixelFormat32bppARGB, b);
         },
         10, 10, green, white},
        {"cloneBitmapAreaI",
         [](BitmapObject& b) {
             return b.cloneBitmapAreaI(RectI{0, 5, 10, 5}, kPixelFormat32bppARGB, b);
         },
         10, 5, blue, blue},
        {"rotateByAngle",
         [](BitmapObject& b) {
             return b.rotateByAngle(180, b, std::nullopt, Gdiplus::InterpolationModeNearestNeighbor, SizeF{20, 10});
         },
         20, 10, white, red},
    };
    testing::StandIn<decltype(&::Gdiplus::DllExports::GdipDisposeImage)> disposing(gdiplus::GdipDisposeImage,
                                                                                   noteDisposeImage);
    realDisposeImage = disposing.real();
    for (const Case& c : cases) {
        // Each case runs on a bitmap decoded from PNG bytes and on one built in memory pixel by
        // pixel, so both origins of the native picture are covered.
        for (bool fromBytes : {false, true}) {
            SCOPED_TRACE(::testing::Message() << c.name << (fromBytes ? ", loaded from bytes" : ", made in memory"));
            const Picture quadrants = testing::quadrantPicture(20, 10, red, green, blue, white);
            BitmapObject bitmap;
            if (fromBytes) {
                loaded(bitmap, quadrants);
            } else {
                ASSERT_TRUE(bitmap.createBitmapFromScan0(20, 10));
                for (int y = 0; y < 10; ++y)
                    for (int x = 0; x < 20; ++x) bitmap.bitmapSetPixel(x, y, quadrants.at(x, y));
            }
            // The handle before the call; it must be the only image disposed and must differ from
            // the handle afterwards.
            const auto original = static_cast<Gdiplus::GpImage*>(bitmap.getNativeHandle());
            imagesDisposed.clear();
            ASSERT_TRUE(c.run(bitmap));
            EXPECT_EQ(lastStatus, 0);
            EXPECT_EQ(imagesDisposed, std::vector<Gdiplus::GpImage*>{original});
            ASSERT_TRUE(bitmap.isValid());
            EXPECT_NE(bitmap.getNativeHandle(), original);
            EXPECT_EQ(bitmap.getImageWidth(), c.width);
            EXPECT_EQ(bitmap.getImageHeight(), c.height);
            const Picture pixels = pixelsOf(bitmap);
            // Checked as fatal because the corner samples below index from the decoded width and
            // height.
            ASSERT_EQ(pixels.width, static_cast<int>(c.width));
            // One pixel in from the corners, clear of any edge the drawing blends.
            EXPECT_LE(testing::colourDistance(pixels.at(1, 1), c.topLeft), 8);
            EXPECT_LE(testing::colourDistance(pixels.at(pixels.width - 2, pixels.height - 2), c.bottomRight), 8);
            // Disposing the new picture must make exactly one further GDI+ disposal, so it is
            // owned once and not shared with the old one.
            imagesDisposed.clear();
            EXPECT_TRUE(bitmap.disposeImage());
            EXPECT_EQ(imagesDisposed.size(), 1u);
        }
    }
}

// A rotation whose graphics or background brush cannot be made fails with
// the status of that step, and the canvas bitmap and graphics it had made are
// freed, each once.
std::vector<Gdiplus::GpBitmap*> canvasesCreated;
// Records each canvas that GDI+ actually produced, so a failed creation with a null result is not
// counted; it forwards through the same realCreateBitmapFromScan0 pointer as the counter.
Gdiplus::GpStatus WINGDIPAPI noteCreateBitmapFromScan0(INT width, INT height, INT stride, Gdiplus::PixelFormat format,
                                                       BYTE* pixels, Gdiplus::GpBitmap** bitmap) {
    const Gdiplus::GpStatus status = realCreateBitmapFromScan0(width, height, stride, format, pixels, bitmap);
    if (*bitmap) canvasesCreated.push_back(*bitmap);
    return status;
}
// Graphics handed to GdipDeleteGraphics during a rotation, to check that a made context is deleted
// once.
std::vector<Gdiplus::GpGraphics*> graphicsDeleted;
decltype(&::Gdiplus::DllExports::GdipDeleteGraphics) realDeleteGraphics;
Gdiplus::GpStatus WINGDIPAPI noteDeleteGraphics(Gdiplus::GpGraphics* graphics) {
    graphicsDeleted.push_back(graphics);
    return realDeleteGraphics(graphics);
}
// Fails as the graphics step would on low memory and leaves a null context, so the rotation has a
// canvas but nothing to draw with.
Gdiplus::GpStatus WINGDIPAPI refuseImageGraphicsContext(Gdiplus::GpImage*, Gdiplus::GpGraphics** graphics) {
    *graphics = nullptr;
    return Gdiplus::OutOfMemory;
}
// Fails brush creation with Win32Error and a null brush.
Gdiplus::GpStatus WINGDIPAPI refuseSolidFill(Gdiplus::ARGB, Gdiplus::GpSolidFill** brush) {
    *brush = nullptr;
    return Gdiplus::Win32Error;
}

// Canvas creation, image disposal and graphics deletion are recorded for the whole test; each
// block then refuses one step, graphics first and then the background brush, and checks the status
// and cleanup that follow.
TEST(RotateByAngle, AFailedStepDecidesTheStatusAndWhatWasMadeIsFreed) {
    BitmapObject source;
    loaded(source, testing::solidPicture(10, 10, 0xFF102030));
    void* const original = source.getNativeHandle();
    testing::StandIn<decltype(&::Gdiplus::DllExports::GdipCreateBitmapFromScan0)> creating(
        gdiplus::GdipCreateBitmapFromScan0, noteCreateBitmapFromScan0);
    realCreateBitmapFromScan0 = creating.real();
    testing::StandIn<decltype(&::Gdiplus::DllExports::GdipDisposeImage)> disposing(gdiplus::GdipDisposeImage,
                                                                                   noteDisposeImage);
    realDisposeImage = disposing.real();
    testing::StandIn<decltype(&::Gdiplus::DllExports::GdipDeleteGraphics)> deleting(gdiplus::GdipDeleteGraphics,
                                                                                    noteDeleteGraphics);
    realDeleteGraphics = deleting.real();
    // Exactly one canvas was made and it is the only image disposed; graphicsMade is how many
    // contexts existed to delete: none when the context was refused, one when only the brush
    // failed.
    auto expectCanvasFreed = [](std::size_t graphicsMade) {
        ASSERT_EQ(canvasesCreated.size(), 1u);
        EXPECT_EQ(imagesDisposed, std::vector<Gdiplus::GpImage*>{canvasesCreated[0]});
        EXPECT_EQ(graphicsDeleted.size(), graphicsMade);
    };
    {
        SCOPED_TRACE("no graphics");
        // Scoped to this block so only the first case refuses the graphics context.
        testing::StandIn<decltype(&::Gdiplus::DllExports::GdipGetImageGraphicsContext)> refusing(
            gdiplus::GdipGetImageGraphicsContext, refuseImageGraphicsContext);
        canvasesCreated.clear();
        imagesDisposed.clear();
        graphicsDeleted.clear();
        BitmapObject target;
        EXPECT_FALSE(source.rotateByAngle(30, target));
        EXPECT_EQ(lastStatus, Gdiplus::OutOfMemory);
        EXPECT_FALSE(target.isValid());
        expectCanvasFreed(0);
    }
    {
        SCOPED_TRACE("no background brush");
        // Here the context succeeds, and the brush is only wanted because a background colour is
        // passed below.
        testing::StandIn<decltype(&::Gdiplus::DllExports::GdipCreateSolidFill)> refusing(gdiplus::GdipCreateSolidFill,
                                                                                         refuseSolidFill);
        canvasesCreated.clear();
        imagesDisposed.clear();
        graphicsDeleted.clear();
        BitmapObject target;
        EXPECT_FALSE(source.rotateByAngle(30, target, 0xFF00FF00u));
        EXPECT_EQ(lastStatus, Gdiplus::Win32Error);
        EXPECT_FALSE(target.isValid());
        expectCanvasFreed(1);
    }
    // Neither failure touched the source: same handle and same colour.
    EXPECT_EQ(source.getNativeHandle(), original);
    EXPECT_EQ(source.bitmapGetPixel(4, 4), 0xFF102030u);
}

// A 10 by 10 area at (4, 4) runs past the 6 by 6 picture, so the clone fails before anything
// replaces the bitmap's own picture; its handle and pixels stay as they were.
TEST(IntoItself, AFailedOperationLeavesThePictureAlone) {
    BitmapObject bitmap;
    loaded(bitmap, testing::solidPicture(6, 6, 0xFF123456));
    void* const original = bitmap.getNativeHandle();
    EXPECT_FALSE(bitmap.cloneBitmapAreaI(RectI{4, 4, 10, 10}, kPixelFormat32bppARGB, bitmap));
    EXPECT_NE(lastStatus, 0);
    EXPECT_EQ(bitmap.getNativeHandle(), original);
    EXPECT_EQ(bitmap.bitmapGetPixel(1, 1), 0xFF123456u);
}

}  // namespace
}  // namespace pixmora
