// The grid's geometry and the geometry of joins that keep each picture's
// proportions: where the pictures, the filled room and the bars go.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "join/grid_geometry.h"
#include "join/join_geometry.h"
#include "tests/support/composition_support.h"

namespace pixmora {
namespace {

// The whole expected arrangement. The rectangle lists are compared with ==, element by element and
// in order, so the order in which bars are listed is part of what is tested.
struct Expected {
    std::int32_t canvasWidth, canvasHeight;
    std::vector<RectF> pictures, fills, bars;
};

// Compares field by field so a failure names which list or side differs.
void expectArrangement(const JoinArrangement& got, const Expected& expected) {
    EXPECT_EQ(got.canvasWidth, expected.canvasWidth);
    EXPECT_EQ(got.canvasHeight, expected.canvasHeight);
    EXPECT_EQ(got.pictures, expected.pictures);
    EXPECT_EQ(got.fills, expected.fills);
    EXPECT_EQ(got.bars, expected.bars);
}

// The cell size is passed in directly rather than worked out from the pictures; keep selects
// fitting each picture inside its cell instead of covering the cell with it.
struct GridCase {
    const char* name;
    std::vector<PixelSize> pictures;
    int columns, rows;
    std::int32_t cellWidth, cellHeight;
    double thickness;
    bool border, keep;
    Expected expected;
};

TEST(GridGeometry, CellsFillRowByRowWithBarsBetweenAndAlongTheEdges) {
    const PixelSize cell{40, 30};
    // Traced through the first case: four 40 x 30 cells make an 80 x 60 canvas. A bar 4 thick is
    // centred on each inner seam, at x = 40 - 2 = 38 and y = 30 - 2 = 28. The border adds bars
    // inside the right and bottom edges, at 80 - 4 = 76 and 60 - 4 = 56, with none along the left
    // or top. Bars are listed inner vertical, inner horizontal, then the right edge, then the
    // bottom edge.
    const std::vector<GridCase> cases = {
        {"four, the window's 2 x 2, border",
         {cell, cell, cell, cell},
         2,
         2,
         40,
         30,
         4,
         true,
         false,
         {80,
          60,
          {{0, 0, 40, 30}, {40, 0, 40, 30}, {0, 30, 40, 30}, {40, 30, 40, 30}},
          {},
          {{38, 0, 4, 60}, {0, 28, 80, 4}, {76, 0, 4, 60}, {0, 56, 80, 4}}}},
        {"three: two on top, one below at the left, the fourth cell filled",
         {cell, cell, cell},
         2,
         2,
         40,
         30,
         2,
         false,
         false,
         {80,
          60,
          {{0, 0, 40, 30}, {40, 0, 40, 30}, {0, 30, 40, 30}},
          {{40, 30, 40, 30}},
          {{39, 0, 2, 60}, {0, 29, 80, 2}}}},
        {"two",
         {{10, 20}, {10, 20}},
         2,
         2,
         10,
         20,
         2,
         false,
         false,
         {20,
          40,
          {{0, 0, 10, 20}, {10, 0, 10, 20}},
          {{0, 20, 10, 20}, {10, 20, 10, 20}},
          {{9, 0, 2, 40}, {0, 19, 20, 2}}}},
        {"one, odd thickness, border",
         {{10, 20}},
         2,
         2,
         10,
         20,
         1,
         true,
         false,
         {20,
          40,
          {{0, 0, 10, 20}},
          {{10, 0, 10, 20}, {0, 20, 10, 20}, {10, 20, 10, 20}},
          {{9.5f, 0, 1, 40}, {0, 19.5f, 20, 1}, {19, 0, 1, 40}, {0, 39, 20, 1}}}},
        {"an empty slot between two is a filled cell",
         {{8, 8}, {}, {8, 8}},
         2,
         2,
         8,
         8,
         0,
         false,
         false,
         {16,
          16,
          {{0, 0, 8, 8}, {0, 0, 0, 0}, {0, 8, 8, 8}},
          {{8, 0, 8, 8}, {8, 8, 8, 8}},
          {{8, 0, 0, 16}, {0, 8, 16, 0}}}},
        {"thickness larger than a cell",
         {{4, 4}, {4, 4}, {4, 4}, {4, 4}},
         2,
         2,
         4,
         4,
         10,
         true,
         false,
         {8,
          8,
          {{0, 0, 4, 4}, {4, 0, 4, 4}, {0, 4, 4, 4}, {4, 4, 4, 4}},
          {},
          {{-1, 0, 10, 8}, {0, -1, 8, 10}, {-2, 0, 10, 8}, {0, -2, 8, 10}}}},
        {"three columns, five pictures",
         {{5, 5}, {5, 5}, {5, 5}, {5, 5}, {5, 5}},
         3,
         2,
         5,
         5,
         1,
         false,
         false,
         {15,
          10,
          {{0, 0, 5, 5}, {5, 0, 5, 5}, {10, 0, 5, 5}, {0, 5, 5, 5}, {5, 5, 5, 5}},
          {{10, 5, 5, 5}},
          {{4.5f, 0, 1, 10}, {9.5f, 0, 1, 10}, {0, 4.5f, 15, 1}}}},
        {"a picture beyond the cells draws nothing",
         {{3, 3}, {3, 3}},
         1,
         1,
         3,
         3,
         0,
         false,
         false,
         {3, 3, {{0, 0, 3, 3}, {0, 0, 0, 0}}, {}, {}}},
        {"no picture",
         {},
         2,
         2,
         0,
         0,
         2,
         true,
         false,
         {0, 0, {}, {}, {{-1, 0, 2, 0}, {0, -1, 0, 2}, {-2, 0, 2, 0}, {0, -2, 0, 2}}}},
        {"kept: wide, tall, the cell's shape, very thin; the rest of each cell filled",
         {{100, 20}, {20, 50}, {50, 25}, {1, 50}},
         2,
         2,
         100,
         50,
         2,
         false,
         true,
         {200,
          100,
          {{0, 15, 100, 20}, {140, 0, 20, 50}, {0, 50, 100, 50}, {149, 50, 1, 50}},
          {{0, 0, 100, 15}, {0, 35, 100, 15}, {100, 0, 40, 50}, {160, 0, 40, 50}, {100, 50, 49, 50}, {150, 50, 50, 50}},
          {{99, 0, 2, 100}, {0, 49, 200, 2}}}},
        {"kept: a picture of the cell's size covers it",
         {cell, {}},
         2,
         1,
         40,
         30,
         0,
         false,
         true,
         {80, 30, {{0, 0, 40, 30}, {0, 0, 0, 0}}, {{40, 0, 40, 30}}, {{40, 0, 0, 30}}}},
    };
    // The other cases show these rules. An odd thickness gives half-pixel positions such as 9.5.
    // An empty slot keeps a zero rectangle in the pictures list while its cell joins the fills.
    // Bars thicker than a cell are not clipped and start at negative positions. A picture past the
    // last cell gets a zero rectangle and no fill. With keep, a 100 x 20 picture in a 100 x 50
    // cell sits at y = (50 - 20) / 2 = 15, with fills above and below it.
    for (const GridCase& c : cases) {
        SCOPED_TRACE(c.name);
        expectArrangement(
            gridArrangement(c.pictures, c.columns, c.rows, c.cellWidth, c.cellHeight, c.thickness, c.border, c.keep),
            c.expected);
    }
}

TEST(GridGeometry, ColumnsAndRowsAreHeldToOneTo64AndTheCanvasDoesNotWrapAround) {
    // Columns and rows are clamped: 0 and -3 become 1, giving one 10 x 10 cell; 1000 and 65 become
    // 64, giving 640 x 640 with each of the 4096 empty cells filled.
    const JoinArrangement none = gridArrangement({}, 0, -3, 10, 10, 0, false, false);
    EXPECT_EQ(none.canvasWidth, 10);
    EXPECT_EQ(none.canvasHeight, 10);
    const JoinArrangement many = gridArrangement({}, 1000, 65, 10, 10, 0, false, false);
    EXPECT_EQ(many.canvasWidth, 640);
    EXPECT_EQ(many.canvasHeight, 640);
    EXPECT_EQ(many.fills.size(), 64u * 64u);
    const std::int32_t largest = std::numeric_limits<std::int32_t>::max();
    // Two columns of int32 max would overflow; the canvas width stays at int32 max instead of
    // wrapping to a negative size, while two rows of 1 give height 2.
    const JoinArrangement huge = gridArrangement({{largest, 1}}, 2, 2, largest, 1, 0, false, false);
    EXPECT_EQ(huge.canvasWidth, largest);
    EXPECT_EQ(huge.canvasHeight, 2);
}

struct FitCase {
    const char* name;
    PixelSize picture;
    std::int32_t cellWidth, cellHeight;
    RectI fit;
};

TEST(GridGeometry, FitInCellIsTheLargestCentredRectangleWithThePicturesProportions) {
    // Used in the last case, where the picture's width times the cell size exceeds 32 bits; the
    // expected top is max / 2, equal to (max - 1) / 2 because max is odd.
    const std::int32_t largest = std::numeric_limits<std::int32_t>::max();
    // Rounding traced: 30 x 20 into 41 x 41 scales by 41 / 30, so the height 20 x 41 / 30 = 27.3
    // rounds to 27 and the top is (41 - 27) / 2 = 7. Then 2 x 1 into 3 x 3 gives a height of 1.5,
    // rounded up to 2, and an offset of 0.5 that drops to 0, leaving the spare row at the bottom.
    // A side that would round to 0 is held at 1, and an empty picture or cell gives an all-zero
    // rectangle.
    const std::vector<FitCase> cases = {
        {"the cell's own size", {40, 30}, 40, 30, {0, 0, 40, 30}},
        {"smaller, scaled up", {20, 15}, 40, 30, {0, 0, 40, 30}},
        {"wider than the cell: centred between top and bottom", {100, 20}, 100, 50, {0, 15, 100, 20}},
        {"taller than the cell: centred between left and right", {20, 50}, 100, 50, {40, 0, 20, 50}},
        {"larger, scaled down, rounded to the nearest pixel", {30, 20}, 41, 41, {0, 7, 41, 27}},
        {"a half pixel rounds up, the odd pixel goes to the bottom", {2, 1}, 3, 3, {0, 0, 3, 2}},
        {"very thin upright line keeps one pixel", {1, 1000}, 100, 100, {49, 0, 1, 100}},
        {"very thin level line keeps one pixel", {5000, 1}, 50, 50, {0, 24, 50, 1}},
        {"no picture", {0, 0}, 10, 10, {0, 0, 0, 0}},
        {"no cell", {5, 5}, 0, 0, {0, 0, 0, 0}},
        {"the largest sizes without overflow", {largest, 1}, largest, largest, {0, largest / 2, largest, 1}},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fitInCell(c.picture, c.cellWidth, c.cellHeight), c.fit);
    }
}

// The empty slot's plain cell uses both cellWidth and cellHeight. For pictures, side by side
// scales to cellHeight and stacked scales to cellWidth.
struct KeptCase {
    const char* name;
    std::vector<PixelSize> pictures;
    std::int32_t cellWidth, cellHeight;
    double thickness;
    bool stacked, border;
    Expected expected;
};

TEST(KeptProportionsGeometry, EachPictureScaledToTheCommonSideAndLaidEndToEnd) {
    // First case: the 400 x 300 landscape at height 400 is 400 x 400 / 300 = 533.3 wide, rounded
    // to 533, so the canvas is 533 + 300 = 833 wide. The seam bar sits at 533 - 2 = 531 and the
    // border bars at 833 - 4 = 829 and 400 - 4 = 396. Side by side, the right edge bar is listed
    // before the bottom one; stacked, the bottom one comes first.
    const std::vector<KeptCase> cases = {
        {"side by side: a landscape and a portrait at the tallest's height, border",
         {{400, 300}, {300, 400}},
         400,
         400,
         4,
         false,
         true,
         {833,
          400,
          {{0, 0, 533, 400}, {533, 0, 300, 400}},
          {},
          {{531, 0, 4, 400}, {829, 0, 4, 400}, {0, 396, 833, 4}}}},
        {"stacked: at the widest's width",
         {{400, 300}, {200, 300}},
         400,
         300,
         2,
         true,
         false,
         {400, 900, {{0, 0, 400, 300}, {0, 300, 400, 600}}, {}, {{0, 299, 400, 2}}}},
        {"stacked, border: the bottom bar first",
         {{10, 10}},
         10,
         10,
         1,
         true,
         true,
         {10, 10, {{0, 0, 10, 10}}, {}, {{0, 9, 10, 1}, {9, 0, 1, 10}}}},
        {"a slot without a picture takes a plain cell in the bar colour",
         {{10, 10}, {}, {20, 10}},
         20,
         10,
         0,
         false,
         false,
         {50,
          10,
          {{0, 0, 10, 10}, {10, 0, 0, 0}, {30, 0, 20, 10}},
          {{10, 0, 20, 10}},
          {{10, 0, 0, 10}, {30, 0, 0, 10}}}},
        {"halves round up",
         {{3, 2}, {1, 2}},
         3,
         3,
         0,
         false,
         false,
         {7, 3, {{0, 0, 5, 3}, {5, 0, 2, 3}}, {}, {{5, 0, 0, 3}}}},
        {"very thin: a line one pixel wide stays one pixel wide",
         {{1, 1000}, {1000, 1000}},
         1000,
         1000,
         1,
         false,
         false,
         {1001, 1000, {{0, 0, 1, 1000}, {1, 0, 1000, 1000}}, {}, {{0.5f, 0, 1, 1000}}}},
        {"thinner than a pixel once scaled keeps one pixel",
         {{1, 5000}},
         1,
         1000,
         0,
         false,
         false,
         {1, 1000, {{0, 0, 1, 1000}}, {}, {}}},
        {"thickness larger than a cell",
         {{4, 4}, {4, 4}},
         4,
         4,
         10,
         false,
         true,
         {8, 4, {{0, 0, 4, 4}, {4, 0, 4, 4}}, {}, {{-1, 0, 10, 4}, {-2, 0, 10, 4}, {0, -6, 8, 10}}}},
        {"none", {}, 0, 0, 2, false, true, {0, 0, {}, {}, {}}},
    };
    // Halves round up (3 x 2 at height 3 is 4.5 wide, so 5). A picture that would be thinner than
    // a pixel keeps one. A slot without a picture keeps a zero-size rectangle at its place and a
    // plain cell in the fills. Thickness 0 still lists zero-width bars at each seam.
    for (const KeptCase& c : cases) {
        SCOPED_TRACE(c.name);
        expectArrangement(
            keptProportionsArrangement(c.pictures, c.cellWidth, c.cellHeight, c.thickness, c.stacked, c.border),
            c.expected);
    }
}

TEST(KeptProportionsGeometry, PicturesOfOneHeightGiveTheStretchedJoinsGeometry) {
    // Side by side, pictures as tall as the cell keep their widths: with one
    // width for all, exactly the cells and bars of the plain join.
    const JoinGeometry plain = joinGeometry(3, 7, 9, 5, false, true);
    // Fills are not compared: only the canvas, pictures and bars must match arrangementOf applied
    // to the plain geometry.
    const JoinArrangement kept = keptProportionsArrangement({{7, 9}, {7, 9}, {7, 9}}, 7, 9, 5, false, true);
    const JoinArrangement asArrangement = arrangementOf(plain, 3);
    EXPECT_EQ(kept.canvasWidth, asArrangement.canvasWidth);
    EXPECT_EQ(kept.canvasHeight, asArrangement.canvasHeight);
    EXPECT_EQ(kept.pictures, asArrangement.pictures);
    EXPECT_EQ(kept.bars, asArrangement.bars);
}

TEST(StitchedGeometry, NoDividerWhereTwoPicturesAreOnePictureAndAUsedUpPictureTakesNoRoom) {
    // Stacked: a band of 30 rows, one wholly inside its neighbours (40
    // across, nothing along), one of 20 rows, and a narrower picture scaled
    // to the width; the first two seams stitched, the last not.
    const JoinArrangement stitched =
        stitchedArrangement({{40, 30}, {40, 0}, {40, 20}, {20, 10}}, {true, true, false}, 40, 30, 2, true, true);
    // Traced: 30 + 0 + 20 rows, then the 20 x 10 picture at width 40 becomes 40 x 20, making 70
    // rows in all. The stitched seams at row 30 get no bar, and the plain seam at 50 gets one at
    // 49. Then come the bottom edge bar at 68 and the right edge bar at 38. Seam flags sit between
    // neighbours, so there is one fewer flag than pictures.
    expectArrangement(stitched, {40,
                                 70,
                                 {{0, 0, 40, 30}, {0, 30, 0, 0}, {0, 30, 40, 20}, {0, 50, 40, 20}},
                                 {},
                                 {{0, 49, 40, 2}, {0, 68, 40, 2}, {38, 0, 2, 70}}});
    // Without stitched seams it is the kept-proportions arrangement.
    const std::vector<PixelSize> pictures{{400, 300}, {}, {300, 400}};
    const JoinArrangement kept = keptProportionsArrangement(pictures, 400, 400, 4, false, true);
    // Two flags for three pictures, both false, covering the seams on either side of the empty
    // slot.
    const JoinArrangement none = stitchedArrangement(pictures, {false, false}, 400, 400, 4, false, true);
    EXPECT_EQ(none.pictures, kept.pictures);
    EXPECT_EQ(none.fills, kept.fills);
    EXPECT_EQ(none.bars, kept.bars);
}

}  // namespace
}  // namespace pixmora
