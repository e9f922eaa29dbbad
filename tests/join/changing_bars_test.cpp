// Screenshot series of apps whose bars change between screenshots (a title
// that collapses, a keyboard that opens, a translucent bar, a toast, sticky
// section headers, frozen panes) joined with the overlaps removed: every page
// row comes back once and in order, or the seam is reported.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "imaging/guid_text.h"
#include "join/join_composition.h"
#include "tests/support/app_screens.h"
#include "tests/support/screenshot_pages.h"
#include "tests/support/stitching_fixture.h"

namespace pixmora {
namespace {

using testing::Picture;

class ChangingBars : public testing::StitchingTest {};

// The page rows the markers along a line of the picture tell, in order,
// where there are markers: down column x, or along row y (a sideways sheet).
std::vector<int> markerRowsAlong(const Picture& picture, bool down, int at) {
    std::vector<int> rows;
    const int length = down ? picture.height : picture.width;
    for (int i = 0; i < length; ++i) {
        const int row = testing::markerRow(down ? picture.at(at, i) : picture.at(i, at));
        if (row >= 0) rows.push_back(row);
    }
    return rows;
}

// Every page row of [first, end) once, one after another.
void expectEveryRowOnceInOrder(const std::vector<int>& rows, int first, int end) {
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.front(), first);
    EXPECT_EQ(rows.back(), end - 1);
    for (std::size_t k = 1; k < rows.size(); ++k)
        if (rows[k] != rows[k - 1] + 1) {
            ADD_FAILURE() << "page row " << rows[k] << " follows row " << rows[k - 1];
            return;
        }
}

struct Look {
    const char* name;
    testing::AppSeries series;
    bool stacked = true;
};

std::vector<Look> looks() {
    return {
        {"a large title that collapses", testing::collapsingTitleSeries({150, 220, 180})},
        {"a keyboard that opens", testing::keyboardSeries({200, 260, 120, 90}, 2)},
        {"a keyboard that opens in the last screenshot", testing::keyboardSeries({150, 180, 260}, 3)},
        {"a translucent title bar", testing::translucentBarSeries({210, 170, 240})},
        {"sticky section headers", testing::stickyHeaderSeries({170, 230, 150, 210, 190})},
        {"a spreadsheet with frozen panes", testing::frozenPaneSeries({120, 150, 100, 170}), false},
    };
}

TEST_F(ChangingBars, EveryPageRowComesBackOnceInOrder) {
    for (const Look& look : looks()) {
        SCOPED_TRACE(look.name);
        ComposedPicture result;
        const Picture joined =
            composed(settingsFor(writeScreens(look.series.screens, kPngFormatText), look.stacked), &result);
        EXPECT_EQ(result.seamsWithoutOverlap, std::vector<UnstitchedSeam>{});
        const std::vector<int> rows =
            look.stacked ? markerRowsAlong(joined, true, testing::kMarkerColumn)
                         : markerRowsAlong(joined, false, joined.height - 1 - testing::kSheetMarkerRowFromBottom);
        expectEveryRowOnceInOrder(rows, look.series.firstRow, look.series.endRow);
    }
}

// A spreadsheet scrolled sideways: the frozen row numbers and first column
// show once, at the left, and the row of column numbers along the top, whose
// grey stays put while its numbers move with their columns, comes back as
// the sheet has it: no number painted over.
TEST_F(ChangingBars, AFrozenRowOfColumnNumbersComesBackWhole) {
    const testing::AppSeries series = testing::frozenPaneSeries({120, 150, 100, 170});
    ComposedPicture result;
    const Picture joined = composed(settingsFor(writeScreens(series.screens, kPngFormatText), false), &result);
    EXPECT_EQ(result.seamsWithoutOverlap, std::vector<UnstitchedSeam>{});
    ASSERT_EQ(joined.width, testing::kFrozenColumnsWidth + series.endRow - series.firstRow);
    for (int y = 0; y < testing::kLetterRowHeight; ++y)
        for (int x = testing::kFrozenColumnsWidth; x < joined.width; ++x)
            ASSERT_EQ(joined.at(x, y), series.page.at(series.firstRow + x - testing::kFrozenColumnsWidth, y))
                << "(" << x << ", " << y << ")";
}

// Each row of `joined` is at least as near the same row of `seen` as the
// rows a line or two away and a whole list row away, within a level a pixel
// (the encoder's errors): the page is where it belongs, the rows' numbers
// too. Rows that look alike are as near each other, so only a row of another
// number or another part of a row tells.
void expectListRowsInPlace(const Picture& joined, const Picture& seen) {
    ASSERT_EQ(joined.width, seen.width);
    ASSERT_EQ(joined.height, seen.height);
    const auto distance = [&](int y, int row) {
        long total = 0;
        for (int x = 0; x < seen.width; ++x) total += testing::colourDistance(joined.at(x, y), seen.at(x, row));
        return total;
    };
    for (int y = 0; y < seen.height; ++y) {
        const long own = distance(y, y);
        for (const int away : {-testing::kSettingsRowHeight, -2, -1, 1, 2, testing::kSettingsRowHeight}) {
            const int other = y + away;
            if (other >= 0 && other < seen.height)
                ASSERT_LE(own, distance(y, other) + seen.width) << "row " << y << " is nearer row " << other;
        }
    }
}

// A settings list whose rows differ only in their number, every switch on,
// saved as JPEG at quality 75 with colour at half resolution (as a chat app
// passes screenshots on): the numbers' digits tell the rows apart beyond the
// encoder's errors at their edges, so each pair is stitched where the
// numbers match too, never at a shift of whole rows.
TEST_F(ChangingBars, AJpegListWhoseRowsDifferInTheirNumberIsStitchedAtItsShift) {
    const std::vector<int> steps = {150, 210, 170, 230};
    const testing::SettingsSeries series = testing::settingsListSeries(steps);
    JoinSettings settings = settingsFor(writeScreens(series.screens, kJpegFormatText), true);
    settings.outputFormat = std::string(kPngFormatText);
    ComposedPicture result;
    const Picture joined = composed(settings, &result);
    EXPECT_EQ(result.seamsWithoutOverlap, std::vector<UnstitchedSeam>{});
    expectListRowsInPlace(joined, series.seen);
}

// A toast over the page in one screenshot, over rows its neighbour shows
// too: the pair is reported and joined as it is, not stitched at a shift the
// toast makes up; the pairs without the toast are stitched.
TEST_F(ChangingBars, AToastInOneScreenshotIsReportedNotGuessed) {
    const testing::AppSeries series = testing::toastSeries({230, 200, 180}, 1);
    ComposedPicture result;
    const Picture joined = composed(settingsFor(writeScreens(series.screens, kPngFormatText), true), &result);
    EXPECT_EQ(result.seamsWithoutOverlap, (std::vector<UnstitchedSeam>{{0, SeamProblem::noOverlap}}));
    // The first screenshot whole, then the page from the second one on.
    const std::vector<int> rows = markerRowsAlong(joined, true, testing::kMarkerColumn);
    const auto second = std::adjacent_find(rows.begin(), rows.end(), [](int a, int b) { return b != a + 1; });
    ASSERT_NE(second, rows.end());
    expectEveryRowOnceInOrder({rows.begin(), second + 1}, series.firstRow, series.firstRow + 496);
    expectEveryRowOnceInOrder({second + 1, rows.end()}, series.firstRow + 230, series.endRow);
}

}  // namespace
}  // namespace pixmora
