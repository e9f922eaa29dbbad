// Screenshot series of apps whose bars change between screenshots (a title
// that collapses, a keyboard that opens, a translucent bar, a toast, sticky
// section headers, frozen panes) joined with the overlaps removed: every page
// row comes back once and in order, or the seam is reported.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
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

int largestChannelDifference(std::uint32_t a, std::uint32_t b) {
    int largest = 0;
    for (const int shift : {0, 8, 16})
        largest =
            std::max(largest, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
    return largest;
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

// Lines [first, first + count) of a stacked long picture against page rows
// from `pageRow`, every pixel across.
void expectPageRows(const Picture& joined, int first, const Picture& page, int pageRow, int count) {
    ASSERT_LE(first + count, joined.height);
    for (int i = 0; i < count; ++i)
        for (int x = 0; x < joined.width; ++x)
            if (joined.at(x, first + i) != page.at(x, pageRow + i)) {
                ADD_FAILURE() << "page row " << pageRow + i << " differs at x " << x;
                return;
            }
}

// The share of the pixels of two pictures of one size that differ by more
// than 64 in a colour: the JPEG encoder's errors stay below that but at a
// few sharp edges; a row out of place differs all along its content.
double shareFarApart(const Picture& a, const Picture& b) {
    std::int64_t apart = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) apart += largestChannelDifference(a.at(x, y), b.at(x, y)) > 64 ? 1 : 0;
    return static_cast<double>(apart) / (static_cast<double>(a.width) * a.height);
}

// PNG: every page row once and in order, exactly as the page has it (the
// sideways sheet: its markers); JPEG: the same long picture as the PNG
// screenshots give, within the encoder's errors.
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
        if (look.stacked) {
            int first = 0;
            while (first < joined.height &&
                   testing::markerRow(joined.at(testing::kMarkerColumn, first)) != look.series.firstRow)
                ++first;
            expectPageRows(joined, first, look.series.page, look.series.firstRow,
                           look.series.endRow - look.series.firstRow);
        }
        SCOPED_TRACE("JPEG");
        JoinSettings settings = settingsFor(writeScreens(look.series.screens, kJpegFormatText, "jpeg"), look.stacked);
        settings.outputFormat = std::string(kPngFormatText);
        ComposedPicture jpegResult;
        const Picture fromJpeg = composed(settings, &jpegResult);
        EXPECT_EQ(jpegResult.seamsWithoutOverlap, std::vector<UnstitchedSeam>{});
        ASSERT_EQ(fromJpeg.height, joined.height);
        ASSERT_EQ(fromJpeg.width, joined.width);
        EXPECT_LT(shareFarApart(fromJpeg, joined), 0.002);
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
            if (other >= 0 && other < seen.height) {
                ASSERT_LE(own, distance(y, other) + seen.width) << "row " << y << " is nearer row " << other;
            }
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

// A toast over the page in one screenshot only, over rows a neighbour shows
// too: the pair is stitched with the toast's region left out, and the long
// picture shows the page there, from the screenshot without the toast.
// Which one has it is told by a third screenshot where one shows those rows,
// else by the toast's rim, which stands apart from the page around it.
struct ToastCase {
    const char* name;
    std::vector<int> steps;
    int shownIn;
    const char* format;
};

TEST_F(ChangingBars, AToastInOneScreenshotIsTakenFromTheScreenshotWithout) {
    const std::vector<ToastCase> cases = {
        {"in the lower one of a pair, told by its rim", {230, 200, 180}, 1, kPngFormatText},
        {"in the first screenshot, over rows the long picture takes from it", {120, 230, 180}, 0, kPngFormatText},
        {"over two seams, told by the third screenshot", {230, 120, 180}, 1, kPngFormatText},
        {"in JPEG, over two seams", {230, 120, 180}, 1, kJpegFormatText},
        {"in JPEG, in the first screenshot", {120, 230, 180}, 0, kJpegFormatText},
    };
    for (const ToastCase& c : cases) {
        SCOPED_TRACE(c.name);
        const testing::AppSeries series = testing::toastSeries(c.steps, c.shownIn);
        JoinSettings settings = settingsFor(writeScreens(series.screens, c.format), true);
        settings.outputFormat = std::string(kPngFormatText);
        ComposedPicture result;
        const Picture joined = composed(settings, &result);
        EXPECT_EQ(result.seamsWithoutOverlap, std::vector<UnstitchedSeam>{});
        const std::vector<int> offsets = testing::offsetsOf(c.steps);
        EXPECT_EQ(joined.height, testing::kAppScreenHeight + offsets.back());
        const bool png = std::string(c.format) == kPngFormatText;
        // JPEG's errors blur the markers' colours.
        if (png)
            expectEveryRowOnceInOrder(markerRowsAlong(joined, true, testing::kMarkerColumn), series.firstRow,
                                      series.endRow);
        // Where the toast was, the page: exactly for PNG, within the
        // encoder's errors on average for JPEG (the toast is ~150 levels off).
        const int pageTop = offsets[static_cast<std::size_t>(c.shownIn)] + testing::kToastTop - testing::kAppHeaderRows;
        const int firstLine = testing::kAppHeaderRows + pageTop - series.firstRow;
        ASSERT_LE(firstLine + testing::kToastRows, joined.height);
        std::int64_t off = 0;
        int count = 0;
        for (int y = firstLine; y < firstLine + testing::kToastRows; ++y)
            for (int x = testing::kToastLeft; x < testing::kToastLeft + testing::kToastWidth; ++x, ++count) {
                const std::uint32_t page = series.page.at(x, pageTop + y - firstLine);
                off += largestChannelDifference(joined.at(x, y), page);
            }
        if (png)
            EXPECT_EQ(off, 0);
        else
            EXPECT_LE(off, 8 * count);
    }
}
}  // namespace
}  // namespace pixmora
