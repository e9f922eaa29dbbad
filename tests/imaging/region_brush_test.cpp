/*
 * Tests for the BrushObject and RegionObject wrappers over GDI+ brushes and regions: cloning,
 * queries on objects that hold no handle, combining, scans, serialized data, HRGN round trips,
 * visibility, paths and matrices. Failures are read from the shared lastStatus, which tells a real
 * zero result apart from a refused call. The last test puts recording hooks in place of GDI+'s
 * region and brush delete functions. Each hook notes the handle in `deleted` and forwards to the
 * real function, so the test can see exactly which native objects a self-clone frees.
 */
#include <gtest/gtest.h>

#include "imaging/brush_object.h"
#include "imaging/region_object.h"
#include "imaging/toolkit_status.h"
#include "tests/imaging/native_objects.h"
#include "tests/support/stand_in.h"

namespace pixmora {
namespace {

using testing::MatrixObject;

// Exact float comparison; every expected rectangle here has whole-number edges, so no rounding
// enters.
bool sameRect(const RectF& a, const RectF& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

TEST(BrushObject, CloneGivesADistinctBrushOfTheSameColour) {
    BrushObject brush, copy;
    ASSERT_TRUE(brush.createSolidFill(0x80112233));
    ASSERT_TRUE(brush.cloneBrush(copy));
    EXPECT_TRUE(copy.isValid());
    EXPECT_NE(copy.getNativeHandle(), brush.getNativeHandle());
    EXPECT_EQ(copy.getBrushType(), 0);  // solid colour
    EXPECT_EQ(copy.getSolidFillColor(), 0x80112233u);
    // Recolouring the original after cloning shows the copy has its own native brush: its colour
    // stays 0x80112233.
    ASSERT_TRUE(brush.setSolidFillColor(0x01FEDCBA));
    EXPECT_EQ(brush.getSolidFillColor(), 0x01FEDCBAu);
    EXPECT_EQ(copy.getSolidFillColor(), 0x80112233u);
}

TEST(BrushObject, EmptyBrushQueriesGiveZero) {
    BrushObject brush, target;
    // A zero colour alone would also fit transparent black, so lastStatus is what shows the brush
    // held nothing.
    EXPECT_EQ(brush.getSolidFillColor(), 0u);
    EXPECT_EQ(lastStatus, kStatusInvalidParameter);
    // A failed clone must leave the target without a handle, not holding a half-made brush.
    EXPECT_FALSE(brush.cloneBrush(target));
    EXPECT_FALSE(target.isValid());
}

TEST(RegionObject, CombineWithoutAModeIntersects) {
    RegionObject region;
    ASSERT_TRUE(region.createRegionRect(RectF{0, 0, 20, 20}));
    // With no mode given, {0,0,20,20} meets {10,5,20,20} over x 10..20 and y 5..20, which is the
    // single scan {10,5,10,15} checked below.
    ASSERT_TRUE(region.combineRegionRect(RectF{10, 5, 20, 20}));
    MatrixObject identity(1, 0, 0, 1, 0, 0);
    std::vector<RectF> scans;
    ASSERT_EQ(region.getRegionScans(identity, scans), 1u);
    EXPECT_TRUE(sameRect(scans[0], RectF{10, 5, 10, 15}));
    // The union with {0,0,12,30} makes an L shape spanning y 0..30, so at least two scans are
    // needed, and the count query must agree with the list's length.
    ASSERT_TRUE(region.combineRegionRectI(RectI{0, 0, 12, 30}, Gdiplus::CombineModeUnion));
    std::vector<RectI> integerScans;
    EXPECT_GE(region.getRegionScansI(identity, integerScans), 2u);
    EXPECT_EQ(region.getRegionScansCount(identity), integerScans.size());
}

TEST(RegionObject, ScansOfARectangleAndOfAnEmptyRegion) {
    MatrixObject identity(1, 0, 0, 1, 0, 0);
    RegionObject region;
    ASSERT_TRUE(region.createRegionRectI(RectI{3, 4, 5, 6}));
    // Two junk entries are put in first so the check shows the call replaces the vector's contents
    // rather than appending.
    std::vector<RectI> scans{{9, 9, 9, 9}, {8, 8, 8, 8}};
    ASSERT_EQ(region.getRegionScansI(identity, scans), 1u);
    ASSERT_EQ(scans.size(), 1u);
    EXPECT_EQ(scans[0].x, 3);
    EXPECT_EQ(scans[0].y, 4);
    EXPECT_EQ(scans[0].width, 5);
    EXPECT_EQ(scans[0].height, 6);

    ASSERT_TRUE(region.setEmpty());
    std::vector<RectF> none{{1, 1, 1, 1}};
    // A valid but empty region gives zero scans with status 0 and clears the vector.
    EXPECT_EQ(region.getRegionScans(identity, none), 0u);
    EXPECT_EQ(lastStatus, 0);
    EXPECT_TRUE(none.empty());

    RegionObject empty;
    std::vector<RectF> kept{{1, 2, 3, 4}};
    // An object that was never created also gives zero, but with kStatusInvalidParameter and the
    // vector left untouched, so only lastStatus tells the two cases apart.
    EXPECT_EQ(empty.getRegionScans(identity, kept), 0u);
    EXPECT_EQ(lastStatus, kStatusInvalidParameter);
    EXPECT_EQ(kept.size(), 1u);
}

TEST(RegionObject, CreatingAgainReplacesAndDeletingTwiceIsRefused) {
    testing::BitmapGraphics context;
    RegionObject region;
    ASSERT_TRUE(region.createRegion());
    EXPECT_TRUE(region.isInfiniteRegion(context.graphics));  // a fresh region is infinite
    ASSERT_TRUE(region.createRegionRect(RectF{0, 0, 5, 5}));
    EXPECT_FALSE(region.isInfiniteRegion(context.graphics));
    EXPECT_TRUE(region.deleteRegion());
    // A sentinel status shows that the second, refused delete leaves lastStatus alone instead of
    // reporting through it.
    lastStatus = 77;
    EXPECT_FALSE(region.deleteRegion());
    EXPECT_EQ(lastStatus, 77);
    EXPECT_EQ(region.getNativeHandle(), nullptr);
}

TEST(RegionObject, DataCloneHrgnAndVisibility) {
    testing::BitmapGraphics context;
    RegionObject region;
    ASSERT_TRUE(region.createRegionRect(RectF{10, 10, 30, 20}));
    const std::uint32_t size = region.getRegionDataSize();
    ASSERT_GT(size, 0u);
    UINT filled = 0;
    const ByteArray data = region.getRegionData(size, &filled);
    EXPECT_EQ(filled, size);
    RegionObject fromData;
    // Data read back at its full size must rebuild an equal region.
    ASSERT_TRUE(fromData.createRegionRgnData(data, static_cast<std::int32_t>(size)));
    EXPECT_TRUE(fromData.isEqualRegion(region, context.graphics));
    // A size beyond the data is never handed to GDI+.
    RegionObject refused;
    // The refused call sets kStatusInvalidParameter and the object stays without a handle.
    EXPECT_FALSE(refused.createRegionRgnData(data, static_cast<std::int32_t>(size + 1)));
    EXPECT_EQ(lastStatus, kStatusInvalidParameter);
    EXPECT_FALSE(refused.isValid());

    RegionObject copy;
    ASSERT_TRUE(region.cloneRegion(copy));
    EXPECT_NE(copy.getNativeHandle(), region.getNativeHandle());
    // {10,10,30,20} moved by (5,0) and then (0,5) gives the bounds {15,15,30,20} checked below.
    ASSERT_TRUE(copy.translateRegion(5, 0));
    ASSERT_TRUE(copy.translateRegionI(0, 5));
    const RectF bounds = copy.getRegionBounds(context.graphics);
    EXPECT_TRUE(sameRect(bounds, RectF{15, 15, 30, 20}));
    const RectI boundsI = copy.getRegionBoundsI(context.graphics);
    EXPECT_EQ(boundsI.x, 15);

    // The region covers x 10..40 and y 10..30: (10.5,10.5) lies inside and (9,9) outside.
    // {0,0,11,11} counts as visible through its corner overlap at 10..11, while {50,50,5,5} lies
    // wholly past x 40.
    EXPECT_TRUE(region.isVisibleRegionPoint(PointF{10.5f, 10.5f}, context.graphics));
    EXPECT_FALSE(region.isVisibleRegionPointI(PointI{9, 9}, context.graphics));
    EXPECT_TRUE(region.isVisibleRegionRect(RectF{0, 0, 11, 11}, context.graphics));
    EXPECT_FALSE(region.isVisibleRegionRectI(RectI{50, 50, 5, 5}, context.graphics));

    // The HRGN belongs to the caller and is freed with DeleteObject only after fromGdi has been
    // built from it.
    HRGN gdiRegion = region.getRegionHRgn(context.graphics);
    ASSERT_NE(gdiRegion, nullptr);
    RegionObject fromGdi;
    ASSERT_TRUE(fromGdi.createRegionHrgn(gdiRegion));
    EXPECT_TRUE(fromGdi.isEqualRegion(region, context.graphics));
    DeleteObject(gdiRegion);
}

TEST(RegionObject, PathsAndMatrices) {
    testing::PathObject path(0, 0, 10, 10);
    RegionObject region;
    ASSERT_TRUE(region.createRegionPath(path));
    testing::PathObject other(5, 0, 10, 10);
    // The XOR of 0..10 and 5..15 across, both 0..10 down, covers x 0..15 apart from the shared
    // strip, so its bounds are {0,0,15,10}; doubling gives {0,0,30,20}.
    ASSERT_TRUE(region.combineRegionPath(other, Gdiplus::CombineModeXor));
    MatrixObject doubling(2, 0, 0, 2, 0, 0);
    ASSERT_TRUE(region.transformRegion(doubling));
    testing::BitmapGraphics context;
    const RectF bounds = region.getRegionBounds(context.graphics);
    EXPECT_TRUE(sameRect(bounds, RectF{0, 0, 30, 20}));
    RegionObject empty;
    ASSERT_TRUE(empty.createRegion());
    ASSERT_TRUE(empty.setEmpty());
    EXPECT_TRUE(empty.isEmptyRegion(context.graphics));
    ASSERT_TRUE(empty.setInfinite());
    EXPECT_FALSE(empty.isEmptyRegion(context.graphics));
    // After setInfinite, combining with region must yield region itself, which is what an
    // intersection with an infinite region gives.
    ASSERT_TRUE(empty.combineRegionRegion(region));
    EXPECT_TRUE(empty.isEqualRegion(region, context.graphics));
}

std::vector<void*> deleted;
decltype(&::Gdiplus::DllExports::GdipDeleteRegion) realDeleteRegion;
Gdiplus::GpStatus WINGDIPAPI noteDeleteRegion(Gdiplus::GpRegion* region) {
    deleted.push_back(region);
    return realDeleteRegion(region);
}
decltype(&::Gdiplus::DllExports::GdipDeleteBrush) realDeleteBrush;
Gdiplus::GpStatus WINGDIPAPI noteDeleteBrush(Gdiplus::GpBrush* brush) {
    deleted.push_back(brush);
    return realDeleteBrush(brush);
}

// Cloned into itself, an object ends up holding the copy alone: the original
// is deleted, not left behind unowned.
TEST(IntoItself, ARegionOrBrushClonedIntoItselfHoldsTheCopy) {
    // deletingRegions and deletingBrushes put the noting hooks in place of GDI+'s region and brush
    // deletes; their real() is what the hooks forward to.
    testing::StandIn<decltype(&::Gdiplus::DllExports::GdipDeleteRegion)> deletingRegions(gdiplus::GdipDeleteRegion,
                                                                                         noteDeleteRegion);
    testing::StandIn<decltype(&::Gdiplus::DllExports::GdipDeleteBrush)> deletingBrushes(gdiplus::GdipDeleteBrush,
                                                                                        noteDeleteBrush);
    realDeleteRegion = deletingRegions.real();
    realDeleteBrush = deletingBrushes.real();
    testing::BitmapGraphics context;

    RegionObject region;
    ASSERT_TRUE(region.createRegionRect(RectF{2, 3, 4, 5}));
    void* const originalRegion = region.getNativeHandle();
    // Cleared after creation so that only deletions made by the self-clone are counted.
    deleted.clear();
    ASSERT_TRUE(region.cloneRegion(region));
    EXPECT_EQ(lastStatus, 0);
    // Exactly one deletion, that of the original; the new copy survives and keeps the same bounds.
    EXPECT_EQ(deleted, std::vector<void*>{originalRegion});
    EXPECT_TRUE(region.isValid());
    EXPECT_NE(region.getNativeHandle(), originalRegion);
    EXPECT_TRUE(sameRect(region.getRegionBounds(context.graphics), RectF{2, 3, 4, 5}));

    BrushObject brush;
    ASSERT_TRUE(brush.createSolidFill(0xFF445566));
    void* const originalBrush = brush.getNativeHandle();
    deleted.clear();
    ASSERT_TRUE(brush.cloneBrush(brush));
    EXPECT_EQ(lastStatus, 0);
    EXPECT_EQ(deleted, std::vector<void*>{originalBrush});
    EXPECT_TRUE(brush.isValid());
    EXPECT_NE(brush.getNativeHandle(), originalBrush);
    EXPECT_EQ(brush.getSolidFillColor(), 0xFF445566u);
}

}  // namespace
}  // namespace pixmora
