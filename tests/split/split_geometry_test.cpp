/*
 * Checks splitGeometry, which turns a picture size and split settings into horizontal and vertical
 * line rectangles, and splitLineCount, which gives the number of lines in a pass. A table pins
 * exact rectangles for ordinary, fractional, zero, negative and NaN inputs, and crowded cases
 * check that huge or infinite counts give a bounded, sorted list whose last line still reaches the
 * far edge.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "split/split_geometry.h"
#include "tests/support/composition_support.h"

namespace pixmora {
namespace {

struct LineCase {
    const char* name;
    std::int32_t width, height;
    double rows, columns, thickness;
    bool border;
    std::vector<RectF> horizontal, vertical;
};

TEST(SplitGeometry, HorizontalThenVerticalLines) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Each line sits at size / count * i minus the thickness: 300 / 3 = 100 gives y 98 and 198 for
    // thickness 2, 600 / 2 gives x 298, and the border adds i = count. 100 / 3 - 1 gives the float
    // 32.333332; 1.9 rows give one line at 300 / 1.9 - 1, and 2.5 columns give two, at 240 - 1 =
    // 239 and 479.
    const std::vector<LineCase> cases = {
        {"three by two, no border", 600, 300, 3, 2, 2, false, {{0, 98, 600, 2}, {0, 198, 600, 2}}, {{298, 0, 2, 300}}},
        {"three by two, border",
         600,
         300,
         3,
         2,
         2,
         true,
         {{0, 98, 600, 2}, {0, 198, 600, 2}, {0, 298, 600, 2}},
         {{298, 0, 2, 300}, {598, 0, 2, 300}}},
        {"the settings at start", 600, 300, 1, 1, 1, true, {{0, 299, 600, 1}}, {{599, 0, 1, 300}}},
        {"one band each, no border", 600, 300, 1, 1, 1, false, {}, {}},
        {"counts 0 and negative", 600, 300, 0, -3, 2, true, {}, {}},
        {"counts 0 and negative, no border", 600, 300, 0, -3, 2, false, {}, {}},
        {"thickness 0", 600, 300, 2, 2, 0, false, {{0, 150, 600, 0}}, {{300, 0, 0, 300}}},
        {"positions not whole", 50, 100, 3, 1, 1, false, {{0, 32.333332f, 50, 1}, {0, 65.666664f, 50, 1}}, {}},
        {"a count that is not whole is cut down",
         600,
         300,
         1.9,
         2.5,
         1,
         true,
         {{0, static_cast<float>(300 / 1.9 - 1), 600, 1}},
         {{239, 0, 1, 300}, {479, 0, 1, 300}}},
        {"counts that are not numbers draw nothing", 600, 300, nan, nan, 1, true, {}, {}},
        {"a thickness that is not a number counts as 0", 600, 300, 2, 1, nan, false, {{0, 150, 600, 0}}, {}},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        const SplitGeometry g = splitGeometry(c.width, c.height, c.rows, c.columns, c.thickness, c.border);
        EXPECT_EQ(g.horizontal, c.horizontal);
        EXPECT_EQ(g.vertical, c.vertical);
    }
}

TEST(SplitGeometry, LineCounts) {
    const double inf = std::numeric_limits<double>::infinity();
    // A count is cut down to whole lines and one is dropped without the border: 99 gives 98, 2.5
    // gives 1, and 0.5 with the border gives 0.
    EXPECT_EQ(splitLineCount(99, false), 98);
    EXPECT_EQ(splitLineCount(99, true), 99);
    EXPECT_EQ(splitLineCount(2.5, false), 1);
    EXPECT_EQ(splitLineCount(1e9, true), 1e9);
    EXPECT_EQ(splitLineCount(0.5, true), 0);
    // An infinite count comes back as the largest double rather than infinity.
    EXPECT_EQ(splitLineCount(inf, false), std::numeric_limits<double>::max());
}

// Crowded passes give a bounded number of the pass's own lines, and the grid
// still reaches the far edges.
TEST(SplitGeometry, CrowdedPassesStayBoundedAndReachTheEdges) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        double rows, columns;
    };
    for (const Case& c : {Case{"a thousand million bands", 1e9, 1e12}, Case{"past 2^53 bands", 1e17, 1e300},
                          Case{"more than four bands a pixel", 60 * 4 + 1, 99 * 10}}) {
        SCOPED_TRACE(c.name);
        const SplitGeometry g = splitGeometry(64, 48, c.rows, c.columns, 1, true);
        ASSERT_FALSE(g.horizontal.empty());
        ASSERT_FALSE(g.vertical.empty());
        // At most four lines for each pixel row plus one, 4 * 49 for 48 rows, however many bands
        // there are.
        EXPECT_LE(g.horizontal.size(), 4u * 49);
        EXPECT_LE(g.vertical.size(), 4u * 65);
        // The last line given covers the centre of the last row (column).
        EXPECT_LE(g.horizontal.back().y, 47.5f);
        EXPECT_GE(g.horizontal.back().y + 1, 47.5f);
        EXPECT_LE(g.vertical.back().x, 63.5f);
        EXPECT_GE(g.vertical.back().x + 1, 63.5f);
        EXPECT_TRUE(std::is_sorted(g.horizontal.begin(), g.horizontal.end(),
                                   [](const RectF& a, const RectF& b) { return a.y < b.y; }));
        EXPECT_TRUE(std::is_sorted(g.vertical.begin(), g.vertical.end(),
                                   [](const RectF& a, const RectF& b) { return a.x < b.x; }));
    }
    // An infinite count ends too; its lines all lie above the picture.
    const SplitGeometry endless = splitGeometry(64, 48, inf, inf, 1, true);
    // With an infinite count each band is 48 / inf = 0 high, so every line sits at 0 minus the
    // thickness 1, at y -1 above the picture.
    EXPECT_LE(endless.horizontal.size(), 4u * 49);
    for (const RectF& line : endless.horizontal) EXPECT_EQ(line.y, -1.0f);
}

}  // namespace
}  // namespace pixmora
