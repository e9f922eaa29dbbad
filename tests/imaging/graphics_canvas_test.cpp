/*
 * Exercises the GDI canvas of GraphicsObject: creating and recreating it, copying pixels in with
 * bit, stretch, alpha and transparent blits, clearing or blackening it, and encoding it to image
 * bytes. Most sources are ColouredCanvas objects, painted through GDI+ and flushed so GDI reads
 * finished pixels. The CanvasCalls fixture swaps the system's DC, DIB, selection and deletion
 * functions for recorders that log into shared globals. Those tests check the teardown order and
 * can force either creation step to fail. Tests reset or seed the shared lastStatus before a call,
 * so both a change and its absence show.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "imaging/bitmap_object.h"
#include "imaging/gdiplus_api.h"
#include "imaging/graphics_object.h"
#include "imaging/guid_text.h"
#include "imaging/system_api.h"
#include "imaging/toolkit_status.h"
#include "tests/support/stand_in.h"
#include "tests/support/test_pictures.h"

namespace pixmora {
namespace {

// COLORREF packs 0x00BBGGRR, so kBlue is 0x00FF0000. The GDI+ fills below use ARGB instead, where
// 0xFF0000FF is the same opaque blue.
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// A canvas filled with one colour through GDI+.
struct ColouredCanvas {
    GraphicsObject graphics;
    ColouredCanvas(int width, int height, std::uint32_t argb) {
        EXPECT_TRUE(graphics.createCanvas(width, height));
        BrushObject brush;
        brush.createSolidFill(argb);
        graphics.fillRectangle(brush, 0, 0, static_cast<float>(width), static_cast<float>(height));
        // A synchronous flush waits until the queued fill is drawn, so later GDI reads of the DC
        // see the colour rather than the fresh canvas.
        graphics.flush(Gdiplus::FlushIntentionSync);
    }
};

TEST(GraphicsCanvas, CreationSizesAndRecreation) {
    GraphicsObject graphics;
    ASSERT_TRUE(graphics.createCanvas(64, 32));
    EXPECT_TRUE(graphics.isValid());
    EXPECT_NE(graphics.getCanvasDC(), nullptr);
    EXPECT_NE(graphics.getCanvasBitmap(), nullptr);
    EXPECT_EQ(graphics.getCanvasWidth(), 64);
    EXPECT_EQ(graphics.getCanvasHeight(), 32);
    BITMAP info{};
    // 32 bits per pixel and a positive height of 32 show the canvas is a 32-bit DIB of the
    // requested size.
    ASSERT_TRUE(GetObjectW(graphics.getCanvasBitmap(), sizeof info, &info));
    EXPECT_EQ(info.bmBitsPixel, 32);
    EXPECT_EQ(info.bmHeight, 32);
    const HBITMAP first = graphics.getCanvasBitmap();
    ASSERT_TRUE(graphics.createCanvas(10, 5));
    EXPECT_EQ(graphics.getCanvasWidth(), 10);
    // GetObjectType answers 0 for a freed handle, so recreating the canvas released the 64x32
    // bitmap.
    EXPECT_EQ(GetObjectType(first), 0u);  // the first DIB section is gone
    // The new DIB starts zeroed, so its last pixel (9,4) reads black, while x = 10 is past the
    // 10-pixel width and gives CLR_INVALID.
    EXPECT_EQ(graphics.getPixel(9, 4), RGB(0, 0, 0));
    EXPECT_EQ(graphics.getPixel(10, 4), CLR_INVALID);
    EXPECT_TRUE(graphics.deleteGraphics());
    EXPECT_EQ(graphics.getCanvasDC(), nullptr);
    EXPECT_EQ(graphics.getCanvasWidth(), 0);
}

TEST(GraphicsCanvas, BitBltWithAndWithoutSizes) {
    ColouredCanvas source(20, 20, 0xFF0000FF);
    GraphicsObject target;
    ASSERT_TRUE(target.createCanvas(10, 10));
    // No size is given, yet the 10x10 target is blue up to (9,9), so the copy covers at least the
    // whole target.
    ASSERT_TRUE(target.bitBlt(source.graphics.getCanvasDC(), 0, 0, 0, 0));
    EXPECT_EQ(target.getPixel(9, 9), kBlue);
    ColouredCanvas red(4, 4, 0xFFFF0000);
    // Destination (2,3), 2 wide and 1 high: only (2,3) and (3,3) turn red, and (4,3) and (2,4)
    // stay blue.
    ASSERT_TRUE(target.bitBlt(red.graphics.getCanvasDC(), 0, 0, 2, 3, 2, 1));
    EXPECT_EQ(target.getPixel(2, 3), kRed);
    EXPECT_EQ(target.getPixel(3, 3), kRed);
    EXPECT_EQ(target.getPixel(4, 3), kBlue);
    EXPECT_EQ(target.getPixel(2, 4), kBlue);
}

TEST(GraphicsCanvas, StretchBltDefaultsToTheCanvasSize) {
    ColouredCanvas source(8, 8, 0xFF00FF00);
    GraphicsObject target;
    ASSERT_TRUE(target.createCanvas(8, 8));
    // Empty source sizes default to the canvas size, so the 8x8 target is green to its last pixel.
    ASSERT_TRUE(target.stretchBlt(source.graphics.getCanvasDC(), 0, 0, {}, {}, 0, 0));
    EXPECT_EQ(target.getPixel(7, 7), kGreen);
    ColouredCanvas red(2, 2, 0xFFFF0000);
    // A 2x2 red source stretched to 4x4 at the origin covers (3,3) but not (4,4).
    ASSERT_TRUE(target.stretchBlt(red.graphics.getCanvasDC(), 0, 0, 2, 2, 0, 0, 4, 4));
    EXPECT_EQ(target.getPixel(3, 3), kRed);
    EXPECT_EQ(target.getPixel(4, 4), kGreen);
}

TEST(GraphicsCanvas, AlphaBlendConstantAndPerPixel) {
    ColouredCanvas source(4, 4, 0xFFFFFFFF);
    GraphicsObject target;
    ASSERT_TRUE(target.createCanvas(4, 4));
    // With the default constant alpha and no per-pixel flag, the white source replaces the target.
    ASSERT_TRUE(target.alphaBlend(source.graphics.getCanvasDC(), 0, 0, {}, {}, 0, 0));
    EXPECT_EQ(target.getPixel(1, 1), kWhite);
    ColouredCanvas black(4, 4, 0xFF000000);
    // Black at constant alpha 128 over white leaves about 255 * (255 - 128) / 255 = 127 per
    // channel, hence the tolerance of 2.
    ASSERT_TRUE(target.alphaBlend(black.graphics.getCanvasDC(), 0, 0, {}, {}, 0, 0, {}, {}, 0x180));  // low byte 128
    const COLORREF half = target.getPixel(1, 1);
    EXPECT_NEAR(GetRValue(half), 127, 2);
    // Per-pixel alpha: a transparent source (alpha 0, colour 0) leaves the target.
    GraphicsObject clear;
    ASSERT_TRUE(clear.createCanvas(4, 4));
    // A newly made canvas is all zero bytes, so with per-pixel alpha every source pixel has alpha
    // 0 and the target keeps the half-grey value.
    ASSERT_TRUE(target.alphaBlend(clear.getCanvasDC(), 0, 0, {}, {}, 0, 0, {}, {}, 255, true));
    EXPECT_EQ(target.getPixel(1, 1), half);
}

// The brush is deleted right after the fill, so the helper leaves no GDI object behind.
void fillWithGdi(GraphicsObject& canvas, RECT area, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(canvas.getCanvasDC(), &area, brush);
    DeleteObject(brush);
}

TEST(GraphicsCanvas, TransparentBltLeavesTheKeyColourOut) {
    // Painted with GDI: Wine compares the key with the whole 32-bit pixel,
    // and GDI+ writes an alpha byte there.
    GraphicsObject source;
    ASSERT_TRUE(source.createCanvas(6, 6));
    fillWithGdi(source, RECT{0, 0, 3, 6}, kGreen);
    fillWithGdi(source, RECT{3, 0, 6, 6}, kRed);
    // The same blit runs twice, once with the final flag set to true and once without it, and each
    // pass gets a fresh blue target.
    for (bool useMsimg32 : {false, true}) {
        ColouredCanvas target(6, 6, 0xFF0000FF);
        ASSERT_TRUE(useMsimg32
                        ? target.graphics.transparentBlt(source.getCanvasDC(), 0, 0, {}, {}, 0, 0, {}, {}, kGreen, true)
                        : target.graphics.transparentBlt(source.getCanvasDC(), 0, 0, {}, {}, 0, 0, {}, {}, kGreen));
        // The left half matches the green key and is skipped, so the target stays blue there,
        // while the red right half is copied.
        EXPECT_EQ(target.graphics.getPixel(1, 1), kBlue);
        EXPECT_EQ(target.graphics.getPixel(4, 1), kRed);
    }
}

TEST(GraphicsCanvas, TransfersWithoutACanvasFail) {
    ColouredCanvas source(4, 4, 0xFF000000);
    GraphicsObject none;
    // Zeroing first means the GenericError checked next comes from this call.
    lastStatus = 0;
    EXPECT_FALSE(none.bitBlt(source.graphics.getCanvasDC(), 0, 0, 0, 0, 4, 4));
    EXPECT_EQ(lastStatus, Gdiplus::GenericError);
    lastStatus = 0;
    EXPECT_FALSE(none.stretchBlt(source.graphics.getCanvasDC(), 0, 0, 4, 4, 0, 0, 4, 4));
    EXPECT_EQ(lastStatus, Gdiplus::GenericError);
    EXPECT_EQ(none.getPixel(0, 0), CLR_INVALID);
}

TEST(GraphicsCanvas, ClearCanvasRectZeroesOnlyTheRectangle) {
    ColouredCanvas canvas(10, 10, 0xFFFFFFFF);
    // The arguments read as x, y, width and height: the cleared area is x 2..5 and y 2..4, which
    // the four probes below bound from inside and outside.
    ASSERT_TRUE(canvas.graphics.clearCanvasRect(2, 2, 4, 3));
    EXPECT_EQ(canvas.graphics.getPixel(2, 2), RGB(0, 0, 0));
    EXPECT_EQ(canvas.graphics.getPixel(5, 4), RGB(0, 0, 0));
    EXPECT_EQ(canvas.graphics.getPixel(6, 4), kWhite);
    EXPECT_EQ(canvas.graphics.getPixel(2, 5), kWhite);

    GraphicsObject none;
    // The seeded 33 shows that failing for lack of a canvas leaves lastStatus untouched.
    lastStatus = 33;
    EXPECT_FALSE(none.clearCanvasRect(0, 0, 2, 2));
    EXPECT_EQ(lastStatus, 33);
}

TEST(GraphicsCanvas, DrawCanvasRectangleBlackensTheCanvas) {
    ColouredCanvas canvas(64, 32, 0xFFFFFFFF);
    // The seeded 12 shows that a successful drawing leaves lastStatus untouched.
    lastStatus = 12;
    ASSERT_TRUE(canvas.graphics.drawCanvasRectangle());
    EXPECT_EQ(lastStatus, 12);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x) ASSERT_EQ(canvas.graphics.getPixel(x, y), RGB(0, 0, 0)) << x << "," << y;
    GraphicsObject none;
    EXPECT_FALSE(none.drawCanvasRectangle());
    BitmapObject bitmap;
    bitmap.createBitmapFromScan0(4, 4);
    GraphicsObject withoutCanvas;
    // This object gets a context drawing on the bitmap but never creates a canvas. The dashed call
    // is still expected to succeed.
    withoutCanvas.getImageGraphicsContext(bitmap);
    EXPECT_TRUE(withoutCanvas.drawCanvasRectangle(PS_DASH));
}

TEST(GraphicsCanvas, CanvasToBytesEncodesJpegByDefault) {
    ColouredCanvas canvas(16, 8, 0xFF3366CC);
    std::string format;
    // An empty format string selects JPEG, and the chosen format is written back into it.
    const ByteArray jpeg = canvas.graphics.canvasToBytes(format);
    EXPECT_EQ(format, kJpegFormatText);
    const auto decoded = testing::decodePicture(jpeg);
    ASSERT_TRUE(decoded.loaded);
    EXPECT_EQ(decoded.format, kJpegFormatText);
    EXPECT_EQ(decoded.picture.width, 16);
    // JPEG is lossy, so the centre pixel only has to lie within distance 8 of the fill colour.
    EXPECT_LE(testing::colourDistance(decoded.picture.at(8, 4), 0xFF3366CC), 8);

    std::string png = kPngFormatText;
    const auto lossless = testing::decodePicture(canvas.graphics.canvasToBytes(png));
    EXPECT_EQ(lossless.format, kPngFormatText);
    // PNG is lossless: with the alpha byte masked off, the colour must match exactly.
    EXPECT_EQ(lossless.picture.at(0, 7) & 0xFFFFFF, 0x3366CCu);

    GraphicsObject none;
    std::string jpegFormat;
    // Without a canvas the result is empty and some nonzero status is recorded.
    EXPECT_TRUE(none.canvasToBytes(jpegFormat).empty());
    EXPECT_NE(lastStatus, 0);
}

// The calls that make and take down a canvas, noted in order by stand-ins
// that pass each call on to the system (or, for the makers, may fail it).
std::vector<std::string> canvasCalls;
// While set, these flags make the recorded creators return null without calling the system.
bool failCreatingTheDC = false;
bool failCreatingTheDib = false;
// Handles the system actually created, so a test can check each is freed once the graphics is
// deleted.
std::vector<HGDIOBJ> createdObjects;

// The second pointer prints as null when omitted, and %p output is platform-defined, so expected
// strings must be built with this same helper.
std::string describe(const char* call, const void* first, const void* second = nullptr) {
    char text[96];
    std::snprintf(text, sizeof text, "%s %p %p", call, first, second);
    return text;
}

// Set by SetUp from the fixture's replacements before any recorder can run.
decltype(&::CreateCompatibleDC) realCreateCompatibleDC;
HDC WINAPI noteCreateCompatibleDC(HDC context) {
    HDC created = failCreatingTheDC ? nullptr : realCreateCompatibleDC(context);
    if (created) createdObjects.push_back(created);
    return created;
}
decltype(&::CreateDIBSection) realCreateDIBSection;
HBITMAP WINAPI noteCreateDIBSection(HDC context, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section,
                                    DWORD offset) {
    HBITMAP created = failCreatingTheDib ? nullptr : realCreateDIBSection(context, info, usage, bits, section, offset);
    if (created) createdObjects.push_back(created);
    return created;
}
// Each SelectObject with the object it displaced, so a test can find what a fresh DC held before
// the canvas bitmap went in.
struct Selection {
    HDC context;
    HGDIOBJ object, previous;
};
std::vector<Selection> selections;
decltype(&::SelectObject) realSelectObject;
HGDIOBJ WINAPI noteSelectObject(HDC context, HGDIOBJ object) {
    canvasCalls.push_back(describe("SelectObject", context, object));
    // The real call runs first because its return value is the displaced object being recorded.
    const HGDIOBJ previous = realSelectObject(context, object);
    selections.push_back({context, object, previous});
    return previous;
}
decltype(&::DeleteDC) realDeleteDC;
BOOL WINAPI noteDeleteDC(HDC context) {
    canvasCalls.push_back(describe("DeleteDC", context));
    return realDeleteDC(context);
}
decltype(&::DeleteObject) realDeleteObject;
BOOL WINAPI noteDeleteObject(HGDIOBJ object) {
    canvasCalls.push_back(describe("DeleteObject", object));
    return realDeleteObject(object);
}
decltype(&::Gdiplus::DllExports::GdipDeleteGraphics) realDeleteGraphics;
Gdiplus::GpStatus WINGDIPAPI noteDeleteGraphics(Gdiplus::GpGraphics* graphics) {
    canvasCalls.push_back(describe("GdipDeleteGraphics", graphics));
    return realDeleteGraphics(graphics);
}

// Routes six system and GDI+ functions through the recorders above for the length of each test.
class CanvasCalls : public ::testing::Test {
protected:
    // The globals outlive each test, so they are emptied here and the real-function pointers are
    // taken from this test's replacements.
    void SetUp() override {
        canvasCalls.clear();
        createdObjects.clear();
        selections.clear();
        failCreatingTheDC = failCreatingTheDib = false;
        realCreateCompatibleDC = creatingDC.real();
        realCreateDIBSection = creatingDib.real();
        realSelectObject = selecting.real();
        realDeleteDC = deletingDC.real();
        realDeleteObject = deletingObject.real();
        realDeleteGraphics = deletingGraphics.real();
    }
    // Resets both flags so an assertion that stops a test midway cannot leave creation failing for
    // later tests.
    void TearDown() override { failCreatingTheDC = failCreatingTheDib = false; }

    testing::StandIn<decltype(&::CreateCompatibleDC)> creatingDC{sys::CreateCompatibleDC, noteCreateCompatibleDC};
    testing::StandIn<decltype(&::CreateDIBSection)> creatingDib{sys::CreateDIBSection, noteCreateDIBSection};
    testing::StandIn<decltype(&::SelectObject)> selecting{sys::SelectObject, noteSelectObject};
    testing::StandIn<decltype(&::DeleteDC)> deletingDC{sys::DeleteDC, noteDeleteDC};
    testing::StandIn<decltype(&::DeleteObject)> deletingObject{sys::DeleteObject, noteDeleteObject};
    testing::StandIn<decltype(&::Gdiplus::DllExports::GdipDeleteGraphics)> deletingGraphics{gdiplus::GdipDeleteGraphics,
                                                                                            noteDeleteGraphics};
};

// The graphics draws on the canvas's device context and bitmap: it is
// deleted first, then the device context gets its first bitmap back and is
// deleted, then the bitmap, no longer selected anywhere.
TEST_F(CanvasCalls, TheGraphicsGoesBeforeTheCanvasItDrawsOn) {
    GraphicsObject graphics;
    ASSERT_TRUE(graphics.createCanvas(8, 8));
    void* const handle = graphics.getNativeHandle();
    const HDC context = graphics.getCanvasDC();
    const HBITMAP dib = graphics.getCanvasBitmap();
    // The bitmap the device context had before the canvas's was selected.
    ASSERT_EQ(selections.size(), 1u);
    EXPECT_EQ(selections[0].object, dib);
    const HGDIOBJ first = selections[0].previous;
    ASSERT_NE(first, nullptr);
    // Cleared so that only the teardown calls are counted.
    canvasCalls.clear();
    ASSERT_TRUE(graphics.deleteGraphics());
    // Graphics, DC and bitmap go in that order: deleting the DC before restoring its first bitmap
    // would leave the DIB selected when it is deleted.
    ASSERT_EQ(canvasCalls.size(), 4u);
    EXPECT_EQ(canvasCalls[0], describe("GdipDeleteGraphics", handle));
    EXPECT_EQ(canvasCalls[1], describe("SelectObject", context, first));
    EXPECT_EQ(canvasCalls[2], describe("DeleteDC", context));
    EXPECT_EQ(canvasCalls[3], describe("DeleteObject", dib));
    EXPECT_EQ(GetObjectType(dib), 0u);
    EXPECT_EQ(GetObjectType(context), 0u);
}

// The outline's pen and the black brush are selected for the rectangle only:
// the context's own pen and brush go back, and then the pen is deleted.
TEST_F(CanvasCalls, TheOutlinePenGoesOnceTheContextsOwnPenAndBrushAreBack) {
    GraphicsObject graphics;
    ASSERT_TRUE(graphics.createCanvas(8, 8));
    const HDC context = graphics.getCanvasDC();
    const HGDIOBJ ownPen = GetCurrentObject(context, OBJ_PEN);
    const HGDIOBJ ownBrush = GetCurrentObject(context, OBJ_BRUSH);
    selections.clear();
    canvasCalls.clear();
    ASSERT_TRUE(graphics.drawCanvasRectangle());
    // Two selections put the pen and the black brush in, and two put the context's own back.
    ASSERT_EQ(selections.size(), 4u);
    const HGDIOBJ pen = selections[0].object;
    EXPECT_EQ(selections[0].previous, ownPen);
    EXPECT_EQ(selections[1].object, GetStockObject(BLACK_BRUSH));
    EXPECT_EQ(selections[1].previous, ownBrush);
    EXPECT_EQ(GetCurrentObject(context, OBJ_PEN), ownPen);
    EXPECT_EQ(GetCurrentObject(context, OBJ_BRUSH), ownBrush);
    // The four selections plus the pen's deletion, which must come last, after the pen is no
    // longer selected.
    ASSERT_EQ(canvasCalls.size(), 5u);
    EXPECT_EQ(canvasCalls.back(), describe("DeleteObject", pen));
    EXPECT_EQ(GetObjectType(pen), 0u);
}

// Whatever part of a canvas could not be made, the parts that were made are
// freed: with a failed creation at once, else when the graphics is deleted.
TEST_F(CanvasCalls, EveryPartMadeIsFreedWhicheverPartFailed) {
    // Which creation steps to fail; the last case fails neither, so that a full canvas is freed
    // too.
    struct Case {
        const char* name;
        bool noDC, noDib;
    };
    for (const Case& c : {Case{"no device context", true, false}, Case{"no bitmap", false, true},
                          Case{"neither", true, true}, Case{"both", false, false}}) {
        SCOPED_TRACE(c.name);
        createdObjects.clear();
        failCreatingTheDC = c.noDC;
        failCreatingTheDib = c.noDib;
        GraphicsObject graphics;
        const bool created = graphics.createCanvas(8, 8);
        // Cleared right away so that deleteGraphics and the following cases run against working
        // creators.
        failCreatingTheDC = failCreatingTheDib = false;
        // One handle per step that was allowed to succeed: for example, "no bitmap" creates only
        // the DC, a count of 1.
        EXPECT_EQ(createdObjects.size(), static_cast<size_t>(!c.noDC) + static_cast<size_t>(!c.noDib));
        if (c.noDC) {
            // GDI+ makes no graphics without a device context.
            EXPECT_FALSE(created);
            EXPECT_FALSE(graphics.isValid());
        }
        // Called whether or not creation succeeded, so partial canvases are released here as well.
        graphics.deleteGraphics();
        EXPECT_EQ(graphics.getCanvasDC(), nullptr);
        EXPECT_EQ(graphics.getCanvasBitmap(), nullptr);
        EXPECT_EQ(graphics.getCanvasWidth(), 0);
        for (HGDIOBJ object : createdObjects) EXPECT_EQ(GetObjectType(object), 0u) << object;
    }
}

// The count of GDI objects, where the system keeps one (Wine answers 0).
TEST(GraphicsCanvas, RepeatedCanvasesLeaveNoGdiObjectsBehind) {
    // Counting before the loop means a leak of a single object per canvas would show as 50 extra
    // objects.
    const DWORD before = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    for (int i = 0; i < 50; ++i) {
        GraphicsObject graphics;
        ASSERT_TRUE(graphics.createCanvas(16, 16));
        graphics.deleteGraphics();
    }
    // The skip comes after the loop so that each creation is still asserted where no count is
    // kept.
    if (before == 0) GTEST_SKIP() << "the system keeps no count of GDI objects";
    EXPECT_EQ(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS), before);
}

}  // namespace
}  // namespace pixmora
