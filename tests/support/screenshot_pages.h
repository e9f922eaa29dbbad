#pragma once
// Long pages as a phone shows them scrolled, and the overlapping screenshots a
// designer takes of them: a status and title bar on top of every screen, an
// input bar at the bottom, and between them a window onto the page.
#include <cstdint>
#include <vector>

#include "tests/support/test_pictures.h"

namespace pixmora::testing {

struct PageShape {
    int width = 240;
    int height = 1600;
    std::uint32_t seed = 1;
    // Rows of plain white put in after every `blankEvery` rows of content
    // (none when 0): stretches that match anywhere.
    int blankRows = 0;
    int blankEvery = 0;
    // The same block of lines again every `repeatEvery` rows (none when 0).
    int repeatEvery = 0;
    // A chat instead of a page: speech bubbles of one to three lines, left
    // and right in turn, each beside its sender's picture, on light grey.
    bool chat = false;
    // The chat's bubbles hold Chinese text drawn with GDI+, each message its
    // own words, on green (the designer's) and white bubbles.
    bool chineseText = false;
    // A list instead of a page: rows of kListRowHeight alike in everything
    // (icon, label, arrow, divider) except their number.
    bool list = false;
    // A strip of kMarkerWidth pixels at the page's left edge whose colour
    // tells the page row (markerOf): every row of the page differs.
    bool markers = false;
    // A timeline: a thin grey line down the whole page at a third of its
    // width, with a dot on it every kTimelineDotEvery rows.
    bool timeline = false;
};

inline constexpr int kTimelineDotEvery = 400;

inline constexpr int kListRowHeight = 48;
inline constexpr int kMarkerWidth = 3;

// The colour of page row `row`'s marker, and the row a marker colour tells
// (-1 for a colour that is no marker).
std::uint32_t markerOf(int row);
int markerRow(std::uint32_t colour);

// A page of text-like lines (short dark marks of varying widths on white) and
// coloured blocks of varying heights, the same for the same shape.
Picture longPage(const PageShape& shape);

struct ScreenShape {
    int headerRows = 36;  // status bar and title bar
    int footerRows = 28;  // input bar
    int pageRows = 300;   // the page rows one screen shows
    // The status bar's clock reads one minute later in each screenshot, and
    // the battery is a little lower.
    bool clock = false;
    // A scroll indicator at the right edge, farther down the farther the
    // page is scrolled.
    bool scrollIndicator = false;
    // A round "+" button floating over the page above the footer.
    bool floatingButton = false;
    // A fixed side panel this wide on the left, beside the page (a desktop
    // page); the screen is the page's width and the panel's.
    int sidePanel = 0;
    // The side panel's background: dark, or as light as many are (a grey a
    // few levels off the page's white).
    std::uint32_t panelColour = 0xFF2B2F36;
};

// One screen for each offset: the header, page rows [offset, offset +
// pageRows) with what floats over them, the footer.
std::vector<Picture> screensOf(const Picture& page, const ScreenShape& screen, const std::vector<int>& offsets);

// What stitching the screens must give: the first screen's header, page
// rows from the first offset to the end of the last screen, the footer.
// Nothing floats over the page; the side panel's columns are left white.
Picture stitchedPage(const Picture& page, const ScreenShape& screen, const std::vector<int>& offsets);

// The page as the stitched screens show it: stitchedPage, with the side
// panel beside the first screen's page rows and its background below them,
// and the floating button once, where the last screen has it, and again
// where each screen of `buttonsKept` (counted from 0) has it.
Picture seenPage(const Picture& page, const ScreenShape& screen, const std::vector<int>& offsets,
                 const std::vector<int>& buttonsKept = {});

// The columns [first, end) of the screen over which something floats or
// stays (side panel, scroll indicator, floating button): a stitched picture
// shows them as a screenshot had them, not as the page.
struct ColumnRange {
    int first = 0;
    int end = 0;
};
std::vector<ColumnRange> furnitureColumns(const ScreenShape& screen, int screenWidth);

// The picture turned so that its rows become columns (for side by side).
Picture transposed(const Picture& picture);

// Offsets from 0 that scroll by each step in turn.
std::vector<int> offsetsOf(const std::vector<int>& steps);

}  // namespace pixmora::testing
