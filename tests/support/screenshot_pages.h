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
};

// A page of text-like lines (short dark marks of varying widths on white) and
// coloured blocks of varying heights, the same for the same shape.
Picture longPage(const PageShape& shape);

struct ScreenShape {
    int headerRows = 36;  // status bar and title bar
    int footerRows = 28;  // input bar
    int pageRows = 300;   // the page rows one screen shows
};

// One screen for each offset: the header, page rows [offset, offset +
// pageRows), the footer.
std::vector<Picture> screensOf(const Picture& page, const ScreenShape& screen, const std::vector<int>& offsets);

// What stitching the screens must give: the header, page rows from the first
// offset to the end of the last screen, the footer.
Picture stitchedPage(const Picture& page, const ScreenShape& screen, const std::vector<int>& offsets);

// The picture turned so that its rows become columns (for side by side).
Picture transposed(const Picture& picture);

// Offsets from 0 that scroll by each step in turn.
std::vector<int> offsetsOf(const std::vector<int>& steps);

}  // namespace pixmora::testing
