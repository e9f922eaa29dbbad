// Screenshots of a long page, taken as a designer scrolls, joined with the
// overlaps removed: the result is the page itself, once, under one header and
// above one footer. Checked on the pixels of the encoded files.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "imaging/guid_text.h"
#include "join/join_composition.h"
#include "join/scan_lines.h"
#include "join/stitch_plan.h"
#include "tests/support/composition_support.h"
#include "tests/support/stitching_fixture.h"
#include "tests/support/screenshot_pages.h"
#include "tests/support/test_pictures.h"

namespace pixmora {
namespace {

using testing::Picture;

constexpr std::uint32_t kBar = 0xFFFFC000;

class OverlapComposition : public testing::StitchingTest {
protected:
    void expectJpegComesBackAs(const std::vector<Picture>& screens, const Picture& seen,
                               const std::vector<testing::ColumnRange>& furniture);
};

void expectSamePixels(const Picture& actual, const Picture& expected) {
    ASSERT_EQ(actual.width, expected.width);
    ASSERT_EQ(actual.height, expected.height);
    for (int y = 0; y < expected.height; ++y)
        for (int x = 0; x < expected.width; ++x)
            if (actual.at(x, y) != expected.at(x, y)) {
                ADD_FAILURE() << "first different pixel at (" << x << ", " << y << ")";
                return;
            }
}

struct PageCase {
    const char* name;
    testing::PageShape page;
    std::vector<int> steps;
};

const std::vector<PageCase>& pageCases() {
    static const std::vector<PageCase> cases = {
        {"a chat", {240, 1500, 3}, {210, 170, 250, 120}},
        {"long blank stretches", {240, 1500, 5, 70, 90}, {150, 200, 180, 240}},
        {"the same lines again farther apart than a screen", {240, 1500, 7, 0, 0, 400}, {230, 230, 230, 230}},
    };
    return cases;
}

TEST_F(OverlapComposition, PngScreensComeBackAsThePageStackedAndSideBySide) {
    const testing::ScreenShape screen;
    for (const PageCase& c : pageCases()) {
        SCOPED_TRACE(c.name);
        const Picture page = testing::longPage(c.page);
        const std::vector<int> offsets = testing::offsetsOf(c.steps);
        const std::vector<Picture> screens = testing::screensOf(page, screen, offsets);
        expectSamePixels(composed(settingsFor(writeScreens(screens, kPngFormatText), true)),
                         testing::stitchedPage(page, screen, offsets));

        std::vector<Picture> sideways;
        for (const Picture& shot : screens) sideways.push_back(testing::transposed(shot));
        expectSamePixels(composed(settingsFor(writeScreens(sideways, kPngFormatText, "wide"), false)),
                         testing::transposed(testing::stitchedPage(page, screen, offsets)));
    }
}

TEST_F(OverlapComposition, JpegScreensComeBackAsThePageWithinTheEncodersErrors) {
    const testing::ScreenShape screen;
    const PageCase& chat = pageCases().front();
    const Picture page = testing::longPage(chat.page);
    const std::vector<int> offsets = testing::offsetsOf(chat.steps);
    ComposedPicture result;
    const Picture stitched =
        composed(settingsFor(writeScreens(testing::screensOf(page, screen, offsets), kJpegFormatText), true), &result);
    EXPECT_TRUE(result.seamsWithoutOverlap.empty());
    const Picture expected = testing::stitchedPage(page, screen, offsets);
    ASSERT_EQ(stitched.width, expected.width);
    ASSERT_EQ(stitched.height, expected.height);
    // Row by row, the picture's lightness is that of the page within two
    // JPEG encodings' errors (the screens' and the join's), and no row of the
    // page a few rows away is nearer: every row is in its place.
    const auto lightness = [](std::uint32_t argb) {
        return static_cast<int>((((argb >> 16) & 0xFF) * 77 + ((argb >> 8) & 0xFF) * 151 + (argb & 0xFF) * 28) >> 8);
    };
    const auto distance = [&](int y, int pageRow) {
        long total = 0;
        for (int x = 0; x < expected.width; ++x)
            total += std::abs(lightness(stitched.at(x, y)) - lightness(expected.at(x, pageRow)));
        return total / expected.width;
    };
    for (int y = 0; y < expected.height; ++y) {
        const long own = distance(y, y);
        ASSERT_LE(own, 20) << "row " << y;
        for (int other = std::max(0, y - 3); other <= std::min(expected.height - 1, y + 3); ++other)
            ASSERT_LE(own, distance(y, other) + 2) << "row " << y << " is nearer row " << other;
    }
}

TEST_F(OverlapComposition, TwentyScreensOfAPageComeBackWhole) {
    const testing::ScreenShape screen{30, 20, 150};
    const Picture page = testing::longPage({200, 2400, 11});
    const std::vector<int> offsets = testing::offsetsOf(std::vector<int>(19, 90));
    const std::vector<Picture> screens = testing::screensOf(page, screen, offsets);
    expectSamePixels(composed(settingsFor(writeScreens(screens, kPngFormatText), true)),
                     testing::stitchedPage(page, screen, offsets));
}

TEST_F(OverlapComposition, ScreensApartAreJoinedAsTheyAreWithDividersAndTheSeamIsNamed) {
    const testing::ScreenShape screen;
    const Picture page = testing::longPage({240, 1500, 3});
    // The second and third screens overlap; the first and second do not.
    const std::vector<Picture> screens = testing::screensOf(page, screen, {0, 400, 600});
    ComposedPicture result;
    const Picture joined = composed(settingsFor(writeScreens(screens, kPngFormatText), true, 4), &result);
    EXPECT_EQ(result.seamsWithoutOverlap, (std::vector<UnstitchedSeam>{{0, SeamProblem::noOverlap}}));
    EXPECT_EQ(overlapNotFoundText(result.seamsWithoutOverlap), "第1张和第2张之间没有找到重叠");
    const int whole = screen.headerRows + screen.pageRows + screen.footerRows;
    // The first screen whole, a divider, then the second and third as one
    // picture: the second's content and the third's rows after the overlap.
    ASSERT_EQ(joined.height, whole + screen.headerRows + 200 + screen.pageRows + screen.footerRows);
    EXPECT_EQ(joined.at(joined.width / 2, whole - 1), kBar);
    EXPECT_EQ(joined.at(joined.width / 2, whole), kBar);
    EXPECT_EQ(joined.at(3, whole - 3), screens[0].at(3, whole - 3));
    // Edge bars along the bottom and the right; no divider inside the
    // stitched part.
    EXPECT_EQ(joined.at(joined.width / 2, joined.height - 1), kBar);
    EXPECT_EQ(joined.at(joined.width - 1, 10), kBar);
    const Picture expectedTail = testing::stitchedPage(page, screen, {400, 600});
    for (int y = 2; y < expectedTail.height - 4; ++y)
        ASSERT_EQ(joined.at(10, whole + y), expectedTail.at(10, y)) << "row " << y;
}

TEST_F(OverlapComposition, PicturesOfAnotherWidthKeepTheirProportions) {
    const testing::ScreenShape screen;
    const Picture page = testing::longPage({240, 1500, 3});
    std::vector<Picture> screens = testing::screensOf(page, screen, {0, 200});
    const Picture narrow = testing::solidPicture(120, 50, 0xFF3366CC);
    std::vector<std::string> paths = writeScreens(screens, kPngFormatText);
    paths.push_back(write("narrow.png", narrow, kPngFormatText));
    ComposedPicture result;
    const Picture joined = composed(settingsFor(paths, true), &result);
    EXPECT_EQ(result.seamsWithoutOverlap, (std::vector<UnstitchedSeam>{{1, SeamProblem::differentWidths}}));
    EXPECT_EQ(overlapNotFoundText(result.seamsWithoutOverlap), "第2张和第3张宽度不同");
    const Picture stitched = testing::stitchedPage(page, screen, {0, 200});
    // The narrow picture scaled to the width, its proportions kept.
    ASSERT_EQ(joined.height, stitched.height + 100);
    EXPECT_EQ(joined.at(5, stitched.height + 50), 0xFF3366CCu);
    EXPECT_EQ(joined.at(200, stitched.height - 1), stitched.at(200, stitched.height - 1));
}

// Screenshot series as phones and desktop browsers make them: checked
// against the page, exactly outside the furniture's columns for PNG, every
// content row once and in order.

// The columns where nothing floats or stays.
bool outsideFurniture(const std::vector<testing::ColumnRange>& furniture, int x) {
    for (const testing::ColumnRange& range : furniture)
        if (x >= range.first && x < range.end) return false;
    return true;
}

void expectPageOutsideFurniture(const Picture& actual, const Picture& expected,
                                const std::vector<testing::ColumnRange>& furniture) {
    ASSERT_EQ(actual.width, expected.width);
    ASSERT_EQ(actual.height, expected.height);
    for (int y = 0; y < expected.height; ++y)
        for (int x = 0; x < expected.width; ++x)
            if (outsideFurniture(furniture, x) && actual.at(x, y) != expected.at(x, y)) {
                ADD_FAILURE() << "first different pixel at (" << x << ", " << y << ")";
                return;
            }
}

// The page rows the markers of rows [first, end) tell, at column x: each
// row once, one after another, from `firstRow`.
void expectMarkersInOrder(const Picture& picture, int x, int first, int end, int firstRow) {
    for (int y = first; y < end; ++y)
        ASSERT_EQ(testing::markerRow(picture.at(x, y)), firstRow + (y - first)) << "row " << y;
}

// Peak signal to noise ratio over the red, green and blue values of the
// columns outside the furniture, in decibels.
double psnr(const Picture& actual, const Picture& expected, const std::vector<testing::ColumnRange>& furniture) {
    double squares = 0;
    long long count = 0;
    for (int y = 0; y < expected.height; ++y)
        for (int x = 0; x < expected.width; ++x) {
            if (!outsideFurniture(furniture, x)) continue;
            for (const int shift : {0, 8, 16}) {
                const int d = static_cast<int>((actual.at(x, y) >> shift) & 0xFF) -
                              static_cast<int>((expected.at(x, y) >> shift) & 0xFF);
                squares += d * d;
                ++count;
            }
        }
    return squares == 0 ? 99 : 10 * std::log10(255.0 * 255.0 * static_cast<double>(count) / squares);
}

// The screenshots saved as JPEG and stitched: the long picture, saved as PNG,
// is `seen` within the encoder's errors (its PSNR at most half a decibel
// under the least of the screenshots' own, or 30 dB), with no seam reported:
// a sliver of a button left behind, or a row out of place, costs more.
void OverlapComposition::expectJpegComesBackAs(const std::vector<Picture>& screens, const Picture& seen,
                                               const std::vector<testing::ColumnRange>& furniture) {
    const std::vector<std::string> paths = writeScreens(screens, kJpegFormatText, "jpeg");
    double ownPsnr = 99;
    for (std::size_t k = 0; k < screens.size(); ++k)
        ownPsnr = std::min(
            ownPsnr, psnr(testing::decodePictureFile(testing::textPath(paths[k])).picture, screens[k], furniture));
    JoinSettings settings = settingsFor(paths, true);
    settings.outputFormat = std::string(kPngFormatText);
    ComposedPicture result;
    const Picture joined = composed(settings, &result);
    EXPECT_EQ(result.seamsWithoutOverlap, std::vector<UnstitchedSeam>{});
    ASSERT_EQ(joined.height, seen.height);
    EXPECT_GE(psnr(joined, seen, furniture), std::min(30.0, ownPsnr - 0.5)) << "the screenshots: " << ownPsnr;
}

// Every row of a JPEG result nearer its own row of the page than the page's
// rows up to three away: no row is missing or repeated where rows differ.
void expectRowsInPlace(const Picture& actual, const Picture& expected) {
    ASSERT_EQ(actual.width, expected.width);
    ASSERT_EQ(actual.height, expected.height);
    const auto distance = [&](int y, int row) {
        long total = 0;
        for (int x = 0; x < expected.width; ++x) total += testing::colourDistance(actual.at(x, y), expected.at(x, row));
        return total;
    };
    for (int y = 0; y < expected.height; ++y) {
        const long own = distance(y, y);
        for (int other = std::max(0, y - 3); other <= std::min(expected.height - 1, y + 3); ++other)
            ASSERT_LE(own, distance(y, other) + expected.width) << "row " << y << " is nearer row " << other;
    }
}

// The first values of the luminance table of the standard quality scaling.
constexpr std::array<int, 3> kQuality75{8, 6, 6};
constexpr std::array<int, 3> kQuality90{3, 2, 2};

// A baseline JPEG whose first quantization table starts as `quality` has it
// and whose first component is sampled 2 x 2 (4:2:0).
bool jpegOfQualityWith420(const ByteArray& file, const std::array<int, 3>& table) {
    bool quality = false, sampling = false;
    for (std::size_t k = 0; k + 12 < file.size(); ++k) {
        if (file[k] != 0xFF) continue;
        if (file[k + 1] == 0xDB && !quality)
            quality = file[k + 5] == table[0] && file[k + 6] == table[1] && file[k + 7] == table[2];
        if (file[k + 1] == 0xC0) {
            sampling = file[k + 11] == 0x22;
            break;
        }
    }
    return quality && sampling;
}

struct SeriesCase {
    const char* name;
    testing::PageShape page;
    testing::ScreenShape screen;
    std::vector<int> steps;
};

const std::vector<SeriesCase>& seriesCases() {
    static const std::vector<SeriesCase> cases = {
        {"a phone chat with a changing clock, a scroll indicator and a floating button",
         {240, 1500, 3, 0, 0, 0, true, false, false, true},
         {36, 28, 300, true, true, true},
         {6, 210, 170, 250}},
        {"a desktop page with a fixed side panel and a clock",
         {240, 1500, 5, 0, 0, 0, false, false, false, true},
         {36, 0, 300, true, true, false, 60},
         {180, 40, 260, 120}},
        {"a list whose rows differ only in their number",
         {240, 2000, 1, 0, 0, 0, false, false, true, false},
         {36, 28, 300, true, true, true},
         {5, 96, 200, 250, 48}},
    };
    return cases;
}

TEST_F(OverlapComposition, PhoneAndDesktopSeriesComeBackAsThePageAsPng) {
    for (const SeriesCase& c : seriesCases()) {
        SCOPED_TRACE(c.name);
        const Picture page = testing::longPage(c.page);
        const std::vector<int> offsets = testing::offsetsOf(c.steps);
        const std::vector<Picture> screens = testing::screensOf(page, c.screen, offsets);
        ComposedPicture result;
        const Picture joined = composed(settingsFor(writeScreens(screens, kPngFormatText), true), &result);
        EXPECT_EQ(result.seamsWithoutOverlap, std::vector<UnstitchedSeam>{});
        const Picture expected = testing::stitchedPage(page, c.screen, offsets);
        expectPageOutsideFurniture(joined, expected, testing::furnitureColumns(c.screen, expected.width));
        if (c.page.markers && joined.height == expected.height)
            expectMarkersInOrder(joined, c.screen.sidePanel + 1, c.screen.headerRows,
                                 expected.height - c.screen.footerRows, offsets.front());
    }
}

// A floating button shows once, where the last screenshot has it, and the
// page it covered in the others shows as another screenshot has it (each
// step here leaves the rows under the button in sight below the next
// screenshot's header; rows no screenshot shows keep what covered them); a
// side panel shows beside the first screenshot's content, its background
// below. Exact outside the scroll indicator (it moves with the page: each
// screenshot's part shows it where that screenshot had it).
TEST_F(OverlapComposition, WhatFloatsOverThePageOrStaysBesideItShowsOnce) {
    SeriesCase phone = seriesCases()[0];
    phone.steps = {6, 210, 170, 230};
    for (const SeriesCase& c : {phone, seriesCases()[1]}) {
        SCOPED_TRACE(c.name);
        const Picture page = testing::longPage(c.page);
        const std::vector<int> offsets = testing::offsetsOf(c.steps);
        const std::vector<Picture> screens = testing::screensOf(page, c.screen, offsets);
        const Picture seen = testing::seenPage(page, c.screen, offsets);
        const std::vector<testing::ColumnRange> indicator = {{seen.width - 5, seen.width - 2}};
        expectPageOutsideFurniture(composed(settingsFor(writeScreens(screens, kPngFormatText), true)), seen, indicator);

        std::vector<Picture> sideways;
        for (const Picture& shot : screens) sideways.push_back(testing::transposed(shot));
        const Picture wide = composed(settingsFor(writeScreens(sideways, kPngFormatText, "wide"), false));
        expectPageOutsideFurniture(testing::transposed(wide), seen, indicator);
    }
}

// Where no screenshot shows the page beneath part of a button (the last step
// here scrolls the rows under the fourth screenshot's button up behind the
// last one's header), that screenshot keeps its button whole, as taken: a
// button is taken off whole or not at all, never cut.
TEST_F(OverlapComposition, AButtonOverRowsNoScreenshotShowsStaysWhole) {
    SeriesCase phone = seriesCases()[0];
    phone.steps = {6, 210, 170, 250};
    const Picture page = testing::longPage(phone.page);
    const std::vector<int> offsets = testing::offsetsOf(phone.steps);
    const std::vector<Picture> screens = testing::screensOf(page, phone.screen, offsets);
    const Picture seen = testing::seenPage(page, phone.screen, offsets, {3});
    expectPageOutsideFurniture(composed(settingsFor(writeScreens(screens, kPngFormatText), true)), seen,
                               {{seen.width - 5, seen.width - 2}});
}

// A button taller than the scroll steps (41 rows against steps of 25 to 30,
// and of 10 to 18: the next screenshot still shows the button over most of
// the page it covered) is taken off whole: no sliver of an earlier
// screenshot's button stays in the page.
TEST_F(OverlapComposition, AButtonTallerThanTheScrollStepIsTakenOffWhole) {
    SeriesCase phone = seriesCases()[0];
    const std::vector<std::vector<int>> stepSeries = {{6, 28, 25, 30, 27, 26, 29}, {6, 12, 15, 10, 18, 14, 16, 13}};
    for (const std::vector<int>& steps : stepSeries) {
        SCOPED_TRACE(::testing::Message() << "steps from " << steps[1]);
        const std::vector<int> offsets = testing::offsetsOf(steps);
        const Picture page = testing::longPage(phone.page);
        const std::vector<Picture> screens = testing::screensOf(page, phone.screen, offsets);
        ComposedPicture result;
        const Picture joined = composed(settingsFor(writeScreens(screens, kPngFormatText), true), &result);
        EXPECT_EQ(result.seamsWithoutOverlap, std::vector<UnstitchedSeam>{});
        const Picture seen = testing::seenPage(page, phone.screen, offsets);
        expectPageOutsideFurniture(joined, seen, {{seen.width - 5, seen.width - 2}});
        SCOPED_TRACE("JPEG");
        expectJpegComesBackAs(screens, seen, {{seen.width - 5, seen.width - 2}});
    }
}

// A thin line down the whole page (a timeline) stays at the same place in
// every screenshot as a side panel does, but it is the page's: its dots come
// back where the page has them, nothing painted over them.
TEST_F(OverlapComposition, ATimelineDownThePageIsNotASidePanel) {
    testing::PageShape shape{240, 1500, 7, 0, 0, 0, false, false, false, true};
    shape.timeline = true;
    const testing::ScreenShape screen{36, 28, 300, true, true, false};
    const std::vector<int> offsets = testing::offsetsOf({6, 210, 170, 250});
    const Picture page = testing::longPage(shape);
    const std::vector<Picture> screens = testing::screensOf(page, screen, offsets);
    ComposedPicture result;
    const Picture joined = composed(settingsFor(writeScreens(screens, kPngFormatText), true), &result);
    EXPECT_EQ(result.seamsWithoutOverlap, std::vector<UnstitchedSeam>{});
    const Picture expected = testing::stitchedPage(page, screen, offsets);
    expectPageOutsideFurniture(joined, expected, testing::furnitureColumns(screen, expected.width));
    SCOPED_TRACE("JPEG");
    expectJpegComesBackAs(screens, expected, testing::furnitureColumns(screen, expected.width));
}

// GDI+ writes JPEG at its default quality, 75, with colour at half the
// resolution both ways (4:2:0), as chat apps send screenshots on.
// The rows [first, end) of column x of a screen in the scroll indicator's grey.
std::pair<int, int> indicatorRows(const Picture& screen, int x) {
    int first = -1, end = -1;
    for (int y = 0; y < screen.height; ++y)
        if (screen.at(x, y) == 0xFF9A9A9Au) {
            if (first < 0) first = y;
            end = y + 1;
        }
    return {first, end};
}

// A scroll indicator shows once, where the last screenshot has it; another
// screenshot's goes even over page rows no other screenshot shows (here the
// first one's, at the top of the page), where the page beside the edge is
// plain. Short steps far down a short page put the fifth screenshot's
// indicator over rows the last one shows plainly.
TEST_F(OverlapComposition, AScrollIndicatorShowsWhereTheLastScreenshotHasIt) {
    const testing::PageShape shape{240, 800, 9, 0, 0, 0, false, false, false, true};
    const testing::ScreenShape screen{36, 28, 300, true, true, false};
    const std::vector<int> offsets = testing::offsetsOf({100, 100, 100, 100, 100});
    const Picture page = testing::longPage(shape);
    const std::vector<Picture> screens = testing::screensOf(page, screen, offsets);
    const Picture joined = composed(settingsFor(writeScreens(screens, kPngFormatText), true));
    Picture expected = testing::seenPage(page, screen, offsets);
    ASSERT_EQ(joined.height, expected.height);
    const int x = expected.width - 4;
    const auto [lastTop, lastEnd] = indicatorRows(screens.back(), x);
    const int lastAt = expected.height - screens.back().height;
    for (int column = expected.width - 5; column < expected.width - 2; ++column)
        for (int y = lastTop; y < lastEnd; ++y) expected.at(column, lastAt + y) = 0xFF9A9A9Au;
    // The first screenshot's indicator lies over rows only it shows.
    EXPECT_LT(indicatorRows(screens.front(), x).first, screen.headerRows + offsets[1]);
    expectSamePixels(joined, expected);
    // The case is what it says: the fifth screenshot's indicator lies in the
    // rows it gives the long picture (those after its overlap with the fourth).
    EXPECT_GE(indicatorRows(screens[4], x).first, screen.headerRows + 200);
}

TEST_F(OverlapComposition, JpegSeriesComeBackAsThePageWithinTheEncodersErrors) {
    std::vector<SeriesCase> cases = {seriesCases()[2], seriesCases()[0]};
    cases.push_back({"a chat in Chinese in coloured bubbles",
                     {240, 1600, 4, 0, 0, 0, true, true, false, false},
                     {36, 28, 300, true, true, false},
                     {120, 40, 230, 160}});
    // The phone chat's last step leaves fewer rows in common: 100 of 300,
    // not 50 of which the floating button covers half.
    cases[1].steps.back() = 200;
    for (SeriesCase& c : cases) {
        SCOPED_TRACE(c.name);
        // No marker strip: JPEG would smear its colours from row to row.
        c.page.markers = false;
        const Picture page = testing::longPage(c.page);
        const std::vector<int> offsets = testing::offsetsOf(c.steps);
        const std::vector<std::string> paths =
            writeScreens(testing::screensOf(page, c.screen, offsets), kJpegFormatText);
        // The files are as chat apps send screenshots on: quality 75 (the
        // luminance table begins 8, 6, 6), colour at half resolution both
        // ways (4:2:0).
        const ByteArray file = testing::readWholeFile(testing::textPath(paths[0]));
        EXPECT_TRUE(jpegOfQualityWith420(file, kQuality75));
        // What one round of the encoder leaves of the screenshots (the
        // least of them): the stitched page is made of their pixels.
        const std::vector<Picture> shots = testing::screensOf(page, c.screen, offsets);
        double ownPsnr = 99;
        for (std::size_t k = 0; k < shots.size(); ++k)
            ownPsnr = std::min(ownPsnr, psnr(testing::decodePictureFile(testing::textPath(paths[k])).picture, shots[k],
                                             testing::furnitureColumns(c.screen, shots[k].width)));
        // Saved as PNG, so that the result shows the screenshots' own pixels,
        // not a second round of the encoder's errors.
        JoinSettings settings = settingsFor(paths, true);
        settings.outputFormat = std::string(kPngFormatText);
        ComposedPicture result;
        const Picture joined = composed(settings, &result);
        EXPECT_EQ(result.seamsWithoutOverlap, std::vector<UnstitchedSeam>{});
        const Picture expected = testing::stitchedPage(page, c.screen, offsets);
        ASSERT_EQ(joined.height, expected.height);
        const std::vector<testing::ColumnRange> furniture = testing::furnitureColumns(c.screen, expected.width);
        EXPECT_GE(psnr(joined, expected, furniture), std::min(30.0, ownPsnr - 0.5)) << "the screenshots: " << ownPsnr;
        expectRowsInPlace(joined, expected);
    }
}

// A list scrolled by whole rows, with a clock, a scroll indicator and a
// floating button: all of each row but its number stays put from one
// screenshot to the next, and the numbers tell the shift. A button that
// matches itself a line away must not make that shift the fit. As JPEG the
// numbers' few differing pixels are within the encoder's errors at their
// edges: such a pair may be reported, never stitched wrong.
TEST_F(OverlapComposition, AListScrolledByWholeRowsComesBackAsThePageOrIsReported) {
    SeriesCase list = seriesCases()[2];
    list.steps = {4 * testing::kListRowHeight, 3 * testing::kListRowHeight, 4 * testing::kListRowHeight};
    const Picture page = testing::longPage(list.page);
    const std::vector<int> offsets = testing::offsetsOf(list.steps);
    const std::vector<Picture> shots = testing::screensOf(page, list.screen, offsets);
    {
        SCOPED_TRACE("PNG");
        ComposedPicture result;
        const Picture joined = composed(settingsFor(writeScreens(shots, kPngFormatText), true), &result);
        EXPECT_EQ(result.seamsWithoutOverlap, std::vector<UnstitchedSeam>{});
        const Picture expected = testing::stitchedPage(page, list.screen, offsets);
        expectPageOutsideFurniture(joined, expected, testing::furnitureColumns(list.screen, expected.width));
    }
    {
        SCOPED_TRACE("JPEG");
        JoinSettings settings = settingsFor(writeScreens(shots, kJpegFormatText, "jpeg"), true);
        settings.outputFormat = std::string(kPngFormatText);
        ComposedPicture result;
        const Picture joined = composed(settings, &result);
        // Each seam is stitched where the page continues or reported; as
        // many screens' rows as the reported seams keep show in addition.
        int extra = 0;
        for (const UnstitchedSeam& seam : result.seamsWithoutOverlap) {
            EXPECT_EQ(seam.problem, SeamProblem::contentRepeats);
            extra += list.screen.footerRows + list.screen.headerRows + list.screen.pageRows - list.steps[seam.seam];
        }
        const Picture expected = testing::stitchedPage(page, list.screen, offsets);
        EXPECT_EQ(joined.height, expected.height + extra);
        if (result.seamsWithoutOverlap.empty()) expectRowsInPlace(joined, expected);
    }
}

// Four screenshots of an order list made by hand as a phone makes them
// (540 wide, rows of 64 lines alike but for the order number, a clock, a
// scroll indicator, an orange floating "+" button; saved once with a
// standard encoder at quality 75) and scrolled by 380, 450 and 450 lines:
// nearly whole rows, so that all but the numbers nearly stays put. They
// come back as one page under one header, the button once.
TEST_F(OverlapComposition, AnOrderListScrolledByNearlyWholeRowsComesBackAsThePage) {
    std::vector<std::string> paths;
    for (int k = 1; k <= 4; ++k)
        paths.push_back(
            testing::windowsPath(std::string(PIXMORA_JOIN_TEST_PICTURES) + "/orders-" + std::to_string(k) + ".jpg"));
    JoinSettings settings = settingsFor(paths, true);
    settings.outputFormat = std::string(kPngFormatText);
    ComposedPicture result;
    const Picture joined = composed(settings, &result);
    EXPECT_EQ(result.seamsWithoutOverlap, std::vector<UnstitchedSeam>{});
    EXPECT_EQ(joined.height, 1016 + 380 + 450 + 450);
    // The lines with the button's orange in its columns: one stretch.
    int stretches = 0;
    bool inButton = false;
    for (int y = 0; y < joined.height; ++y) {
        bool orange = false;
        for (int x = 440; x < 520 && !orange; ++x) orange = testing::colourDistance(joined.at(x, y), 0xFFFF6800) < 40;
        if (orange && !inButton) ++stretches;
        inButton = orange;
    }
    EXPECT_EQ(stretches, 1);
}

// A light grey side panel (twelve levels off the page's white) in JPEG
// shows once, beside the first screenshot's page rows, its background below
// them, not again beside each screenshot's rows; the page beside it comes
// back as it is.
TEST_F(OverlapComposition, ALightSidePanelInJpegShowsOnce) {
    constexpr std::uint32_t kLightPanel = 0xFFF3F4F6;
    SeriesCase desktop = seriesCases()[1];
    desktop.page.markers = false;
    desktop.screen.panelColour = kLightPanel;
    const Picture page = testing::longPage(desktop.page);
    const std::vector<int> offsets = testing::offsetsOf(desktop.steps);
    const std::vector<Picture> shots = testing::screensOf(page, desktop.screen, offsets);
    JoinSettings settings = settingsFor(writeScreens(shots, kJpegFormatText), true);
    settings.outputFormat = std::string(kPngFormatText);
    ComposedPicture result;
    const Picture joined = composed(settings, &result);
    EXPECT_EQ(result.seamsWithoutOverlap, std::vector<UnstitchedSeam>{});
    const Picture expected = testing::stitchedPage(page, desktop.screen, offsets);
    ASSERT_EQ(joined.height, expected.height);
    EXPECT_GE(psnr(joined, expected, testing::furnitureColumns(desktop.screen, expected.width)), 30);
    // Below the first screenshot's page rows the panel is its background.
    const int below = desktop.screen.headerRows + desktop.screen.pageRows;
    int icons = 0;
    for (int y = below; y < joined.height - desktop.screen.footerRows; ++y)
        for (int x = 0; x < desktop.screen.sidePanel; ++x)
            icons += testing::colourDistance(joined.at(x, y), kLightPanel) > 24 ? 1 : 0;
    EXPECT_EQ(icons, 0);
}

// Chat screenshots as another encoder saves them, at quality 90 with colour
// at half resolution (made once from the screens below with a standard
// encoder: GDI+ writes quality 75 only): their overlaps of 40 to 260 rows
// are found and the page comes back within the encoder's errors.
TEST_F(OverlapComposition, ChineseChatSavedAtQuality90ComesBackAsThePage) {
    const testing::PageShape shape{240, 1600, 4, 0, 0, 0, true, true, false, false};
    const testing::ScreenShape screen{36, 28, 300, true, true, false};
    const std::vector<int> offsets = testing::offsetsOf({120, 40, 230, 160});
    const Picture page = testing::longPage(shape);
    const std::vector<Picture> shots = testing::screensOf(page, screen, offsets);
    std::vector<std::string> paths;
    double ownPsnr = 99;
    for (std::size_t k = 0; k < shots.size(); ++k) {
        paths.push_back(testing::windowsPath(std::string(PIXMORA_JOIN_TEST_PICTURES) + "/chat-q90-" +
                                             std::to_string(k + 1) + ".jpg"));
        EXPECT_TRUE(jpegOfQualityWith420(testing::readWholeFile(testing::textPath(paths.back())), kQuality90));
        ownPsnr = std::min(ownPsnr, psnr(testing::decodePictureFile(testing::textPath(paths.back())).picture, shots[k],
                                         testing::furnitureColumns(screen, shots[k].width)));
    }
    // The files are these screens (a quality 90 copy of text keeps about
    // 32 dB): if the screens are drawn otherwise one day, the files must be
    // made again.
    ASSERT_GE(ownPsnr, 28) << "the files are not the screens any more";
    JoinSettings settings = settingsFor(paths, true);
    settings.outputFormat = std::string(kPngFormatText);
    ComposedPicture result;
    const Picture joined = composed(settings, &result);
    EXPECT_EQ(result.seamsWithoutOverlap, std::vector<UnstitchedSeam>{});
    const Picture expected = testing::stitchedPage(page, screen, offsets);
    ASSERT_EQ(joined.height, expected.height);
    EXPECT_GE(psnr(joined, expected, testing::furnitureColumns(screen, expected.width)), std::min(30.0, ownPsnr - 0.5))
        << "the screenshots: " << ownPsnr;
    expectRowsInPlace(joined, expected);
}

// A JPEG's rows are searched where GDI+ decoded them, three bytes a pixel;
// the plan must be the one a copy of them as 32-bit pixels gives.
TEST_F(OverlapComposition, JpegRowsReadWhereTheyAreGiveThePlanOfACopy) {
    for (const SeriesCase& c : {seriesCases()[0], seriesCases()[1]}) {
        SCOPED_TRACE(c.name);
        const Picture page = testing::longPage(c.page);
        const std::vector<std::string> paths =
            writeScreens(testing::screensOf(page, c.screen, testing::offsetsOf(c.steps)), kJpegFormatText);
        DecodedPictures pictures = decodePictures({paths.begin(), paths.end()});
        const PictureScanLines read(pictures, true);
        std::vector<std::vector<std::uint32_t>> copies;
        std::vector<ScanLines> copied;
        for (const ScanLines& lines : read.lines()) {
            ASSERT_NE(lines.rgb, nullptr);
            copies.emplace_back();
            for (std::int32_t line = 0; line < lines.length; ++line)
                for (std::int32_t x = 0; x < lines.across; ++x) copies.back().push_back(lines.at(line, x));
        }
        for (std::size_t k = 0; k < copies.size(); ++k)
            copied.push_back(ScanLines{read.lines()[k].length, read.lines()[k].across, copies[k].data(), true});
        const StitchPlan where = planStitching(read.lines());
        const StitchPlan copy = planStitching(copied);
        ASSERT_EQ(where.bands.size(), copy.bands.size());
        for (std::size_t k = 0; k < copy.bands.size(); ++k) {
            EXPECT_EQ(where.bands[k].begin, copy.bands[k].begin);
            EXPECT_EQ(where.bands[k].end, copy.bands[k].end);
        }
        EXPECT_EQ(where.stitched, copy.stitched);
        EXPECT_EQ(where.notStitched, copy.notStitched);
        EXPECT_EQ(where.patches, copy.patches);
        EXPECT_FALSE(copy.patches.empty());
    }
}

TEST_F(OverlapComposition, WhatCannotBeToldApartIsReportedAndJoinedAsItIs) {
    const testing::ScreenShape screen{36, 28, 300, true};
    // A list whose rows are all the same, number and all: any shift by
    // whole rows fits.
    testing::PageShape same{240, 1500, 1};
    same.list = true;
    Picture page = testing::longPage(same);
    for (int y = 0; y < page.height; ++y)
        for (int x = 0; x < page.width; ++x) page.at(x, y) = page.at(x, y % testing::kListRowHeight);
    std::vector<Picture> screens = testing::screensOf(page, screen, {0, 100});
    // Then a screen farther down a page with nothing in common.
    const Picture other = testing::longPage({240, 1500, 9});
    screens.push_back(testing::screensOf(other, screen, {800})[0]);
    ComposedPicture result;
    const Picture joined = composed(settingsFor(writeScreens(screens, kPngFormatText), true), &result);
    EXPECT_EQ(result.seamsWithoutOverlap,
              (std::vector<UnstitchedSeam>{{0, SeamProblem::contentRepeats}, {1, SeamProblem::noOverlap}}));
    EXPECT_EQ(overlapNotFoundText(result.seamsWithoutOverlap),
              "第2张和第3张之间没有找到重叠；第1张和第2张内容重复，无法确定重叠位置");
    // Joined as they are, one after another.
    EXPECT_EQ(joined.height, 3 * screens[0].height);
}

TEST_F(OverlapComposition, TwoScreenshotsOfOneScreenAreItOnce) {
    const testing::ScreenShape screen{36, 28, 300, true, true, true};
    const Picture page = testing::longPage({240, 1500, 3, 0, 0, 0, true});
    const std::vector<Picture> screens = testing::screensOf(page, screen, {400, 400});
    ComposedPicture result;
    const Picture joined = composed(settingsFor(writeScreens(screens, kPngFormatText), true), &result);
    EXPECT_TRUE(result.seamsWithoutOverlap.empty());
    expectSamePixels(joined, screens[0]);
}

TEST(OverlapTexts, EachPairNotStitchedIsNamedWithWhy) {
    EXPECT_EQ(overlapNotFoundText({}), "");
    EXPECT_EQ(overlapNotFoundText({{1, SeamProblem::noOverlap},
                                   {2, SeamProblem::contentRepeats},
                                   {3, SeamProblem::noOverlap},
                                   {4, SeamProblem::differentWidths}}),
              "第2张和第3张、第4张和第5张之间没有找到重叠；第3张和第4张内容重复，无法确定重叠位置；"
              "第5张和第6张宽度不同");
    EXPECT_EQ(overlapNotFoundText({{0, SeamProblem::differentHeights}}), "第1张和第2张高度不同");
}

TEST_F(OverlapComposition, OneScreenAloneIsItself) {
    const Picture page = testing::longPage({240, 1500, 3});
    const std::vector<Picture> screens = testing::screensOf(page, {}, {100});
    expectSamePixels(composed(settingsFor(writeScreens(screens, kPngFormatText), true)), screens[0]);
}

}  // namespace
}  // namespace pixmora
