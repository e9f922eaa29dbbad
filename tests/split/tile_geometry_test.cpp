/*
 * Checks tileRectangles, which cuts a width by height picture into rows × columns rectangles and
 * lists them row by row. A table of cases pins the exact rectangles, and gives an empty list when
 * a count is zero or negative, when a count is larger than the pixels it splits, or when the
 * picture is empty. A sweep over many sizes checks that the tiles cover each pixel once and stay
 * within one pixel of the even share. A last case checks boundaries near the 32-bit limit.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "split/tile_geometry.h"
#include "tests/support/composition_support.h"

namespace pixmora {
namespace {

// One expected outcome; an empty tiles list means tileRectangles must return no rectangles at all.
struct TileCase {
    const char* name;
    std::int32_t width, height;
    int rows, columns;
    std::vector<RectI> tiles;  // row by row
};

TEST(TileGeometry, TilesRowByRowOnTheBandBoundaries) {
    // In "one row: vertical strips", 7 pixels in 3 columns cut at trunc(7/3) = 2 and trunc(14/3) =
    // 4, so the widths are 2, 2 and 3 and the extra pixel goes to the last strip.
    const std::vector<TileCase> cases = {
        {"even, three by three",
         9,
         6,
         3,
         3,
         {{0, 0, 3, 2},
          {3, 0, 3, 2},
          {6, 0, 3, 2},
          {0, 2, 3, 2},
          {3, 2, 3, 2},
          {6, 2, 3, 2},
          {0, 4, 3, 2},
          {3, 4, 3, 2},
          {6, 4, 3, 2}}},
        // Boundaries trunc(10/3) = 3 and trunc(20/3) = 6; trunc(7/2) = 3.
        {"uneven", 10, 7, 2, 3, {{0, 0, 3, 3}, {3, 0, 3, 3}, {6, 0, 4, 3}, {0, 3, 3, 4}, {3, 3, 3, 4}, {6, 3, 4, 4}}},
        {"one row: vertical strips", 7, 4, 1, 3, {{0, 0, 2, 4}, {2, 0, 2, 4}, {4, 0, 3, 4}}},
        {"one column: horizontal strips", 4, 5, 2, 1, {{0, 0, 4, 2}, {0, 2, 4, 3}}},
        {"one by one: the whole picture", 13, 11, 1, 1, {{0, 0, 13, 11}}},
        {"as many rows as pixel rows", 2, 3, 3, 1, {{0, 0, 2, 1}, {0, 1, 2, 1}, {0, 2, 2, 1}}},
        {"as many columns as pixel columns", 3, 1, 1, 3, {{0, 0, 1, 1}, {1, 0, 1, 1}, {2, 0, 1, 1}}},
        {"more rows than pixel rows", 10, 3, 4, 1, {}},
        {"more columns than pixel columns", 3, 10, 1, 4, {}},
        {"no rows", 10, 10, 0, 2, {}},
        {"negative columns", 10, 10, 2, -1, {}},
        {"an empty picture", 0, 0, 1, 1, {}},
    };
    for (const TileCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Whole vectors are compared, so the count and the row-by-row order both matter;
        // SCOPED_TRACE names the failing case.
        EXPECT_EQ(tileRectangles(c.width, c.height, c.rows, c.columns), c.tiles);
    }
}

// Across many sizes and counts the tiles cover every pixel exactly once and
// their sizes differ by at most one pixel within a row or column of tiles.
TEST(TileGeometry, TilesCoverThePictureExactlyOnce) {
    for (std::int32_t width : {1, 2, 7, 31, 100}) {
        for (std::int32_t height : {1, 3, 16, 45}) {
            // Counts stop at the pixel span because larger counts give no tiles, which the table
            // above already checks.
            for (int rows = 1; rows <= height && rows <= 12; ++rows) {
                for (int columns = 1; columns <= width && columns <= 12; ++columns) {
                    SCOPED_TRACE(::testing::Message() << width << "x" << height << " in " << rows << "x" << columns);
                    const std::vector<RectI> tiles = tileRectangles(width, height, rows, columns);
                    ASSERT_EQ(tiles.size(), static_cast<std::size_t>(rows * columns));
                    // One hit counter per pixel, indexed y * width + x.
                    std::vector<int> covered(static_cast<std::size_t>(width * height), 0);
                    for (const RectI& tile : tiles) {
                        // For width 31 in 12 columns every tile must be 2 or 3 pixels wide.
                        ASSERT_GE(tile.width, width / columns);
                        ASSERT_LE(tile.width, width / columns + 1);
                        ASSERT_GE(tile.height, height / rows);
                        ASSERT_LE(tile.height, height / rows + 1);
                        for (int y = tile.y; y < tile.y + tile.height; ++y)
                            for (int x = tile.x; x < tile.x + tile.width; ++x) ++covered[y * width + x];
                    }
                    // A count of exactly one everywhere means the tiles leave no gaps and do not
                    // overlap.
                    for (int count : covered) ASSERT_EQ(count, 1);
                }
            }
        }
    }
}

TEST(TileGeometry, LargePicturesDoNotOverflow) {
    // If boundaries are computed as trunc(k * height / rows), the product 2 × 2000000000 does not
    // fit in a 32-bit int. The second tile must still run from trunc(2e9 / 3) = 666666666 to
    // trunc(4e9 / 3) = 1333333333.
    const std::vector<RectI> tiles = tileRectangles(2000000000, 2000000000, 3, 1);
    ASSERT_EQ(tiles.size(), 3u);
    EXPECT_EQ(tiles[1], (RectI{0, 666666666, 2000000000, 666666667}));
    // The last tile must end exactly at the picture's edge.
    EXPECT_EQ(tiles[2].y + tiles[2].height, 2000000000);
}

}  // namespace
}  // namespace pixmora
