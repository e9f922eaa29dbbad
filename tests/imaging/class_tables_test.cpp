// Every entry of each toolkit class's table of virtual operations, in order
// from the destructor to the last one.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "imaging/bitmap_object.h"
#include "imaging/brush_object.h"
#include "imaging/graphics_object.h"
#include "imaging/memory_stream_object.h"
#include "imaging/region_object.h"
#include "tests/support/class_table.h"

// One line per class whose table is checked below; the <Class>CompleteDestructor and
// <Class>DeletingDestructor functions handed to expectDestructorsFirst carry the same class names.
PIXMORA_DESTRUCTORS_OF(ImageObject, 11);
// BitmapObject derives from ImageObject, so its table begins with the image's entries.
PIXMORA_DESTRUCTORS_OF(BitmapObject, 12);
PIXMORA_DESTRUCTORS_OF(GraphicsObject, 14);
PIXMORA_DESTRUCTORS_OF(BrushObject, 11);
PIXMORA_DESTRUCTORS_OF(RegionObject, 12);
// MemoryStreamObject has none of the toolkit's handle entries and gets its own OneEntryMore form.
PIXMORA_DESTRUCTORS_OF(MemoryStreamObject, 18);

namespace pixmora {
namespace {

using testing::classTableOf;
using testing::expectEntriesInOrder;
using testing::slotOf;
using testing::TableEntry;

// Pairs the member's name, as text for failure messages, with its table slot as found by slotOf
// from a member pointer.
#define E(Class, name) \
    TableEntry { #name, slotOf(&Class::name) }

// The handle-copy entries are protected; these make them nameable here.
struct ImageEntries : ImageObject {
    using ImageObject::onHandleSet;
    using ImageObject::onSubclassHandleSet;
};
// Only onSubclassHandleSet is exposed, because the bitmap's table takes onHandleSet from the
// image's declaration (see ImageEntries).
struct BitmapEntries : BitmapObject {
    using BitmapObject::onSubclassHandleSet;
};
// Exposes both protected handle entries so their slots can be taken by member pointer.
struct GraphicsEntries : GraphicsObject {
    using GraphicsObject::onHandleSet;
    using GraphicsObject::onSubclassHandleSet;
};
// Exposes both protected handle entries of the brush.
struct BrushEntries : BrushObject {
    using BrushObject::onHandleSet;
    using BrushObject::onSubclassHandleSet;
};
// The region declares no onSubclassHandleSet, so only onHandleSet is exposed.
struct RegionEntries : RegionObject {
    using RegionObject::onHandleSet;
};

// A class with one entry more than its base: that entry's number is the
// length of the base's table, so the base's last entry is the one before it.
template <typename Base>
struct OneEntryMore final : Base {
    // The only virtual this class adds, so it takes the first slot past the base's table.
    virtual void entryAfterTheLast() {}

protected:
    // Overriding reuses the base's slot rather than adding one, so the count of new entries stays
    // at one.
    void onHandleSet(void*) override {}
};
// MemoryStreamObject has no onHandleSet, so this form leaves out the override, which would not
// compile without a virtual to override.
template <>
struct OneEntryMore<MemoryStreamObject> final : MemoryStreamObject {
    virtual void entryAfterTheLast() {}
};
// The new entry's slot is the base's table length: for BrushObject, 7 common entries,
// onSubclassHandleSet and 7 of its own make 15, so entryAfterTheLast is slot 15.
template <typename Class>
std::ptrdiff_t tableLength() {
    return slotOf(&OneEntryMore<Class>::entryAfterTheLast);
}

// The first two entries of the object's table are its class's own
// destructors; with copying forbidden they stand in the places of the
// destructor and the copy operation.
void expectDestructorsFirst(const void* object, void (*complete)(), void (*deleting)()) {
    // Reads the table pointer stored in the object itself, so these checks see the table of the
    // object's own class.
    const void* const* table = classTableOf(object);
    // Both sides are converted to data pointers so function addresses can be compared with raw
    // table entries; each message names the destructor that differs.
    EXPECT_EQ(table[0], reinterpret_cast<const void*>(complete)) << "complete-object destructor";
    EXPECT_EQ(table[1], reinterpret_cast<const void*>(deleting)) << "deleting destructor";
}

// The entries every ToolkitObject class begins with, after the destructor.
template <typename Class>
std::vector<TableEntry> commonEntries(std::ptrdiff_t onHandleSet) {
    return {{"destructor", 0},
            {"copy operation (deleting destructor)", 1},
            E(Class, getNativeHandle),
            E(Class, setNativeHandle),
            {"onHandleSet", onHandleSet},
            E(Class, alloc),
            E(Class, free)};
}

// Takes the first list by value and appends the second, so callers can pass temporaries without
// copies of their own.
std::vector<TableEntry> join(std::vector<TableEntry> first, const std::vector<TableEntry>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// After the common entries, every image operation is listed in table order. A virtual added to
// ImageObject without being listed here lengthens the table past the list and fails the length
// check.
TEST(ClassTables, ImageObject) {
    using I = ImageObject;
    const auto entries = join(commonEntries<I>(slotOf(&ImageEntries::onHandleSet)),
                              {{"onSubclassHandleSet", slotOf(&ImageEntries::onSubclassHandleSet)},
                               E(I, disposeImage),
                               E(I, loadImageFromFile),
                               E(I, loadImageFromFileW),
                               E(I, loadImageFromStream),
                               E(I, cloneImage),
                               E(I, saveImageToFile),
                               E(I, saveImageToFileW),
                               E(I, saveImageToStream),
                               E(I, saveAdd),
                               E(I, saveAddImage),
                               E(I, getEncoderParameterList),
                               E(I, getImageRawFormat),
                               E(I, getImageBounds),
                               E(I, getImageDimension),
                               E(I, getImageType),
                               E(I, getImageWidth),
                               E(I, getImageHeight),
                               E(I, getImageHorizontalResolution),
                               E(I, getImageVerticalResolution),
                               E(I, getImageFlags),
                               E(I, getImagePixelFormat),
                               E(I, getImageThumbnail),
                               E(I, imageGetFrameCount),
                               E(I, imageGetFrameDimensionsList),
                               E(I, imageSelectActiveFrame),
                               E(I, getFrameDelays),
                               E(I, getPropertyItem),
                               E(I, setPropertyItem),
                               E(I, removePropertyItem),
                               E(I, getPropertyIdList),
                               E(I, imageRotateFlip),
                               E(I, getImagePalette),
                               E(I, setImagePalette),
                               E(I, isValid)});
    // Each entry's name travels with its slot so a failure shows which operation is out of place.
    expectEntriesInOrder(entries);
    EXPECT_EQ(tableLength<I>(), static_cast<std::ptrdiff_t>(entries.size()));
    // A default-made object is enough to read its class's table; nothing is loaded.
    const ImageObject image;
    expectDestructorsFirst(&image, ImageObjectCompleteDestructor, ImageObjectDeletingDestructor);
}

// Same image slots, plus the bitmap's own operations after the image's last entry, isValid. The
// two using lines give the createBitmapFromScan0 overloads distinct member-pointer types, since a
// bare name would be ambiguous.
TEST(ClassTables, BitmapObject) {
    using B = BitmapObject;
    using Scan0Full = bool (B::*)(std::int32_t, std::int32_t, std::int32_t, std::int32_t, BYTE*);
    using Scan0Short = bool (B::*)(std::int32_t, std::int32_t, std::int32_t);
    // The image's entries, the bitmap's own versions in the places of some,
    // then the bitmap's own operations.
    const auto entries =
        join(commonEntries<B>(slotOf(&ImageEntries::onHandleSet)),
             {{"onSubclassHandleSet", slotOf(&BitmapEntries::onSubclassHandleSet)},
              E(B, disposeImage),
              {"createBitmapFromFile", slotOf(&B::loadImageFromFile)},
              {"createBitmapFromFileW", slotOf(&B::loadImageFromFileW)},
              {"createBitmapFromStream", slotOf(&B::loadImageFromStream)},
              E(B, cloneImage),
              E(B, saveImageToFile),
              E(B, saveImageToFileW),
              E(B, saveImageToStream),
              E(B, saveAdd),
              E(B, saveAddImage),
              E(B, getEncoderParameterList),
              E(B, getImageRawFormat),
              E(B, getImageBounds),
              E(B, getImageDimension),
              E(B, getImageType),
              E(B, getImageWidth),
              E(B, getImageHeight),
              E(B, getImageHorizontalResolution),
              E(B, getImageVerticalResolution),
              E(B, getImageFlags),
              E(B, getImagePixelFormat),
              E(B, getImageThumbnail),
              E(B, imageGetFrameCount),
              E(B, imageGetFrameDimensionsList),
              E(B, imageSelectActiveFrame),
              E(B, getFrameDelays),
              E(B, getPropertyItem),
              E(B, setPropertyItem),
              E(B, removePropertyItem),
              E(B, getPropertyIdList),
              E(B, imageRotateFlip),
              E(B, getImagePalette),
              E(B, setImagePalette),
              E(B, isValid),
              {"createBitmapFromScan0 (five values)", slotOf(static_cast<Scan0Full>(&B::createBitmapFromScan0))},
              {"createBitmapFromScan0 (short)", slotOf(static_cast<Scan0Short>(&B::createBitmapFromScan0))},
              E(B, createBitmapFromGraphics),
              E(B, createBitmapFromGdiDib),
              E(B, createBitmapFromHBITMAP),
              E(B, createBitmapFromHICON),
              E(B, createBitmapFromResource),
              E(B, createHBITMAPFromBitmap),
              E(B, createHICONFromBitmap),
              E(B, cloneBitmapArea),
              E(B, cloneBitmapAreaI),
              E(B, bitmapLockBits),
              E(B, bitmapUnlockBits),
              E(B, bitmapGetPixel),
              E(B, bitmapSetPixel),
              E(B, bitmapSetResolution),
              E(B, bitmapApplyEffect),
              E(B, rotateByAngle),
              E(B, rotatedSize)});
    // The length check counts the bitmap's own entries too, so every operation it adds must appear
    // in this list.
    expectEntriesInOrder(entries);
    EXPECT_EQ(tableLength<B>(), static_cast<std::ptrdiff_t>(entries.size()));
    // The bitmap's destructors must come first just as the image's do.
    const BitmapObject bitmap;
    expectDestructorsFirst(&bitmap, BitmapObjectCompleteDestructor, BitmapObjectDeletingDestructor);

    // The entries the bitmap overrides hold its own code, the others the image's.
    const ImageObject image;
    const void* const* bitmapTable = classTableOf(&bitmap);
    const void* const* imageTable = classTableOf(&image);
    // Slots 0 and 1 (the destructors) plus the slots the bitmap replaces: onSubclassHandleSet,
    // disposeImage, the three loaders and isValid.
    const std::vector<std::ptrdiff_t> overridden = {0,
                                                    1,
                                                    slotOf(&BitmapEntries::onSubclassHandleSet),
                                                    slotOf(&B::disposeImage),
                                                    slotOf(&B::loadImageFromFile),
                                                    slotOf(&B::loadImageFromFileW),
                                                    slotOf(&B::loadImageFromStream),
                                                    slotOf(&B::isValid)};
    // Runs only up to the image's table length, so the bitmap's extra entries after it are not
    // compared.
    for (std::ptrdiff_t slot = 0; slot < tableLength<ImageObject>(); ++slot) {
        // An entry the bitmap replaces must hold different code from the image's entry; every
        // other shared entry must be the image's code.
        const bool own = std::find(overridden.begin(), overridden.end(), slot) != overridden.end();
        if (own)
            EXPECT_NE(bitmapTable[slot], imageTable[slot]) << "entry " << slot;
        else
            EXPECT_EQ(bitmapTable[slot], imageTable[slot]) << "entry " << slot;
    }
}

// The graphics table has the common entries, both handle entries and a long run of drawing,
// clipping, container and canvas operations, ending with getPixel; any virtual added without a
// place in this list fails the length check.
TEST(ClassTables, GraphicsObject) {
    using G = GraphicsObject;
    const auto entries = join(commonEntries<G>(slotOf(&GraphicsEntries::onHandleSet)),
                              {{"onSubclassHandleSet", slotOf(&GraphicsEntries::onSubclassHandleSet)},
                               E(G, deleteGraphics),
                               E(G, flush),
                               E(G, createFromHWND),
                               E(G, createFromHDC),
                               E(G, getImageGraphicsContext),
                               E(G, getDC),
                               E(G, releaseDC),
                               E(G, getCompositingMode),
                               E(G, setCompositingMode),
                               E(G, getRenderingOrigin),
                               E(G, setRenderingOrigin),
                               E(G, getCompositingQuality),
                               E(G, setCompositingQuality),
                               E(G, setSmoothingMode),
                               E(G, getSmoothingMode),
                               E(G, setTextRenderingHint),
                               E(G, getTextRenderingHint),
                               E(G, setInterpolationMode),
                               E(G, getInterpolationMode),
                               E(G, setPixelOffsetMode),
                               E(G, getPixelOffsetMode),
                               E(G, setWorldTransform),
                               E(G, getWorldTransform),
                               E(G, resetWorldTransform),
                               E(G, multiplyWorldTransform),
                               E(G, translateWorldTransform),
                               E(G, scaleWorldTransform),
                               E(G, scaleWorldTransformAt),
                               E(G, rotateWorldTransform),
                               E(G, rotateWorldTransformAt),
                               E(G, setPageUnit),
                               E(G, getPageUnit),
                               E(G, setPageScale),
                               E(G, getPageScale),
                               E(G, getDpiX),
                               E(G, getDpiY),
                               E(G, transformPoints),
                               E(G, transformPointsI),
                               E(G, getNearestColor),
                               E(G, drawLine),
                               E(G, drawLineI),
                               E(G, drawLines),
                               E(G, drawLinesI),
                               E(G, drawArc),
                               E(G, drawArcI),
                               E(G, drawBezier),
                               E(G, drawBezierI),
                               E(G, drawBeziers),
                               E(G, drawBeziersI),
                               E(G, drawRectangle),
                               E(G, drawRectangleI),
                               E(G, drawRectangles),
                               E(G, drawRectanglesI),
                               E(G, drawEllipse),
                               E(G, drawEllipseI),
                               E(G, drawPie),
                               E(G, drawPieI),
                               E(G, drawPolygon),
                               E(G, drawPolygonI),
                               E(G, drawPath),
                               E(G, drawCurve),
                               E(G, drawCurveI),
                               E(G, drawCurve2),
                               E(G, drawCurve2I),
                               E(G, drawCurve3),
                               E(G, drawCurve3I),
                               E(G, drawClosedCurve),
                               E(G, drawClosedCurveI),
                               E(G, drawClosedCurve2),
                               E(G, drawClosedCurve2I),
                               E(G, drawCanvasRectangle),
                               E(G, fillRectangle),
                               E(G, fillRectangleRect),
                               E(G, fillRectangleI),
                               E(G, fillRectangles),
                               E(G, fillRectanglesI),
                               E(G, fillPolygon),
                               E(G, fillPolygonI),
                               E(G, fillEllipse),
                               E(G, fillEllipseI),
                               E(G, fillPie),
                               E(G, fillPieI),
                               E(G, fillPath),
                               E(G, fillClosedCurve),
                               E(G, fillClosedCurve2),
                               E(G, fillClosedCurveI),
                               E(G, fillClosedCurve2I),
                               E(G, fillRegion),
                               E(G, drawString),
                               E(G, drawStringW),
                               E(G, measureString),
                               E(G, measureStringW),
                               E(G, measureCharacterRanges),
                               E(G, measureCharacterRangesW),
                               E(G, drawDriverString),
                               E(G, drawDriverStringW),
                               E(G, setTextContrast),
                               E(G, getTextContrast),
                               E(G, drawImageRect),
                               E(G, drawImageRectI),
                               E(G, drawImage),
                               E(G, drawImageI),
                               E(G, drawCachedBitmap),
                               E(G, drawImageRectRect),
                               E(G, drawImageRectRectI),
                               E(G, drawImagePoints),
                               E(G, drawImagePointsI),
                               E(G, drawImagePointRect),
                               E(G, drawImagePointRectI),
                               E(G, drawImageRectRectEx),
                               E(G, drawImageRectRectExI),
                               E(G, drawImagePointsRect),
                               E(G, drawImagePointsRectI),
                               E(G, enumerateMetafileDestPoint),
                               E(G, enumerateMetafileDestPointI),
                               E(G, enumerateMetafileDestPoints),
                               E(G, enumerateMetafileDestPointsI),
                               E(G, enumerateMetafileDestRect),
                               E(G, enumerateMetafileDestRectI),
                               E(G, enumerateMetafileSrcRectDestPoint),
                               E(G, enumerateMetafileSrcRectDestPointI),
                               E(G, enumerateMetafileSrcRectDestPoints),
                               E(G, enumerateMetafileSrcRectDestPointsI),
                               E(G, enumerateMetafileSrcRectDestRect),
                               E(G, enumerateMetafileSrcRectDestRectI),
                               E(G, setClipGraphics),
                               E(G, setClipPath),
                               E(G, setClipRect),
                               E(G, setClipRectI),
                               E(G, setClipRegion),
                               E(G, setClipHrgn),
                               E(G, resetClip),
                               E(G, translateClip),
                               E(G, translateClipI),
                               E(G, getClip),
                               E(G, getClipBounds),
                               E(G, getClipBoundsI),
                               E(G, getVisibleClipBounds),
                               E(G, getVisibleClipBoundsI),
                               E(G, isClipEmpty),
                               E(G, isVisibleClipEmpty),
                               E(G, isVisiblePoint),
                               E(G, isVisiblePointI),
                               E(G, isVisibleRect),
                               E(G, isVisibleRectI),
                               E(G, saveGraphics),
                               E(G, restoreGraphics),
                               E(G, beginContainer),
                               E(G, beginContainerI),
                               E(G, beginContainer2),
                               E(G, endContainer),
                               E(G, comment),
                               E(G, isValid),
                               E(G, createCanvas),
                               E(G, clearCanvasRect),
                               E(G, bitBlt),
                               E(G, stretchBlt),
                               E(G, alphaBlend),
                               E(G, transparentBlt),
                               E(G, getCanvasDC),
                               E(G, getCanvasWidth),
                               E(G, getCanvasHeight),
                               E(G, canvasToBytes),
                               E(G, getCanvasBitmap),
                               E(G, getPixel)});
    // Order and length are checked together, as for the other classes, so reordering members in
    // the class shows up here.
    expectEntriesInOrder(entries);
    EXPECT_EQ(tableLength<G>(), static_cast<std::ptrdiff_t>(entries.size()));
    // A default-made graphics object is enough to read its class's table.
    const GraphicsObject graphics;
    expectDestructorsFirst(&graphics, GraphicsObjectCompleteDestructor, GraphicsObjectDeletingDestructor);
}

// Fifteen entries in all: the seven common ones, onSubclassHandleSet, then the brush's own seven
// operations, ending with getSolidFillColor.
TEST(ClassTables, BrushObject) {
    using Br = BrushObject;
    const auto entries = join(commonEntries<Br>(slotOf(&BrushEntries::onHandleSet)),
                              {{"onSubclassHandleSet", slotOf(&BrushEntries::onSubclassHandleSet)},
                               E(Br, deleteBrush),
                               E(Br, cloneBrush),
                               E(Br, getBrushType),
                               E(Br, isValid),
                               E(Br, createSolidFill),
                               E(Br, setSolidFillColor),
                               E(Br, getSolidFillColor)});
    // Order first, then length, so a listed but misplaced entry fails before a missing one.
    expectEntriesInOrder(entries);
    EXPECT_EQ(tableLength<Br>(), static_cast<std::ptrdiff_t>(entries.size()));
    const BrushObject brush;
    // The brush's two destructors must fill slots 0 and 1 like the other classes'.
    expectDestructorsFirst(&brush, BrushObjectCompleteDestructor, BrushObjectDeletingDestructor);
}

TEST(ClassTables, RegionObject) {
    using R = RegionObject;
    // No onSubclassHandleSet: deleteRegion follows free directly.
    const auto entries = join(commonEntries<R>(slotOf(&RegionEntries::onHandleSet)), {E(R, deleteRegion),
                                                                                      E(R, createRegion),
                                                                                      E(R, createRegionRect),
                                                                                      E(R, createRegionRectI),
                                                                                      E(R, createRegionPath),
                                                                                      E(R, createRegionHrgn),
                                                                                      E(R, createRegionRgnData),
                                                                                      E(R, cloneRegion),
                                                                                      E(R, setInfinite),
                                                                                      E(R, setEmpty),
                                                                                      E(R, combineRegionRect),
                                                                                      E(R, combineRegionRectI),
                                                                                      E(R, combineRegionRegion),
                                                                                      E(R, combineRegionPath),
                                                                                      E(R, translateRegion),
                                                                                      E(R, translateRegionI),
                                                                                      E(R, transformRegion),
                                                                                      E(R, getRegionBounds),
                                                                                      E(R, getRegionBoundsI),
                                                                                      E(R, getRegionDataSize),
                                                                                      E(R, getRegionData),
                                                                                      E(R, getRegionHRgn),
                                                                                      E(R, isEmptyRegion),
                                                                                      E(R, isInfiniteRegion),
                                                                                      E(R, isEqualRegion),
                                                                                      E(R, isVisibleRegionPoint),
                                                                                      E(R, isVisibleRegionPointI),
                                                                                      E(R, isVisibleRegionRect),
                                                                                      E(R, isVisibleRegionRectI),
                                                                                      E(R, getRegionScansCount),
                                                                                      E(R, getRegionScans),
                                                                                      E(R, getRegionScansI),
                                                                                      E(R, isValid)});
    // Same order and length checks as the classes with handle entries.
    expectEntriesInOrder(entries);
    EXPECT_EQ(tableLength<R>(), static_cast<std::ptrdiff_t>(entries.size()));
    const RegionObject region;
    // Slots 0 and 1 must hold the region's own destructors.
    expectDestructorsFirst(&region, RegionObjectCompleteDestructor, RegionObjectDeletingDestructor);
}

// Nine entries: the two destructor slots, then the stream's seven operations; there are no common
// toolkit entries, which is why the list is written out without commonEntries.
TEST(ClassTables, MemoryStreamObject) {
    using M = MemoryStreamObject;
    const std::vector<TableEntry> entries = {{"destructor", 0},     {"copy operation (deleting destructor)", 1},
                                             E(M, createFromBytes), E(M, release),
                                             E(M, getSize),         E(M, getStream),
                                             E(M, getGlobalHandle), E(M, attachStream),
                                             E(M, toBytes)};
    // Order is checked over the whole nine-entry list.
    expectEntriesInOrder(entries);
    // tableLength uses the OneEntryMore specialization, whose added entry must fall at slot 9.
    EXPECT_EQ(tableLength<M>(), static_cast<std::ptrdiff_t>(entries.size()));
    const MemoryStreamObject stream;
    // Like every other class, the stream's own destructors sit first.
    expectDestructorsFirst(&stream, MemoryStreamObjectCompleteDestructor, MemoryStreamObjectDeletingDestructor);
}

}  // namespace
}  // namespace pixmora
