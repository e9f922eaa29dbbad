// Finding the furniture and the overlaps of screenshots, on small pictures
// made of numbered lines: each number stands for a line of pixels of its own,
// the same number for the same line, a negative number for a blank line.
// Screens are cut from pages of such lines, and things drawn over them that
// real screenshots have: a clock that changes, a floating button, a scroll
// indicator that moves.
#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <string>
#include <vector>

#include "join/overlap_fit.h"
#include "join/overlap_furniture.h"
#include "join/stitch_plan.h"
#include "tests/support/numbered_lines.h"

namespace pixmora {
namespace {

using testing::counting;
using testing::kFooter;
using testing::kHeader;
using testing::Lines;
using testing::slice;
using testing::operator+;
constexpr std::int32_t kAcross = 64;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;

// The pixel x of line `number`: white for a blank line, otherwise colours
// spread widely, so that two numbers' lines differ at nearly every pixel.
std::uint32_t pixelOf(int number, int x) {
    if (number < 0) return kWhite;
    std::uint32_t h = static_cast<std::uint32_t>(number) * 2654435761u ^ static_cast<std::uint32_t>(x) * 40503u;
    h = (h ^ (h >> 15)) * 0x2C1B3C6Du;
    h ^= h >> 12;
    return 0xFF000000u | (h & 0xFFFFFF);
}

// A picture of numbered lines, its pixels kept with it.
struct Screen {
    std::int32_t across = kAcross;
    std::vector<std::uint32_t> pixels;
    bool lossy = false;

    std::int32_t length() const { return static_cast<std::int32_t>(pixels.size()) / across; }
    std::uint32_t& at(int x, int line) { return pixels[static_cast<std::size_t>(line) * across + x]; }
};

Screen screenOf(const Lines& lines, std::int32_t across = kAcross) {
    Screen screen{across, {}};
    for (const int number : lines)
        for (int x = 0; x < across; ++x) screen.pixels.push_back(pixelOf(number, x));
    return screen;
}

std::vector<ScanLines> viewsOf(const std::vector<Screen>& screens) {
    std::vector<ScanLines> views;
    for (const Screen& screen : screens)
        views.push_back(screen.pixels.empty()
                            ? ScanLines{}
                            : ScanLines{screen.length(), screen.across, screen.pixels.data(), screen.lossy});
    return views;
}

// The lines the plan keeps, one picture after another, read back as numbers
// from the pictures they came from.
Lines stitched(const std::vector<Lines>& pictures, const StitchPlan& plan) {
    Lines lines;
    for (std::size_t k = 0; k < pictures.size(); ++k)
        lines.insert(lines.end(), pictures[k].begin() + plan.bands[k].begin, pictures[k].begin() + plan.bands[k].end);
    return lines;
}

// Screens of `shown` page lines at the offsets, each between the header and
// the footer.
std::vector<Lines> screens(const Lines& page, int shown, const std::vector<int>& offsets, const Lines& header = kHeader,
                           const Lines& footer = kFooter) {
    std::vector<Lines> screens;
    for (const int offset : offsets) screens.push_back(header + slice(page, offset, shown) + footer);
    return screens;
}

std::vector<Screen> picturesOf(const std::vector<Lines>& shots) {
    std::vector<Screen> pictures;
    for (const Lines& shot : shots) pictures.push_back(screenOf(shot));
    return pictures;
}

// A page of content lines with `blank` blank lines after every `every`.
Lines pageWithBlanks(int length, int every, int blank) {
    Lines page;
    for (int line = 1; static_cast<int>(page.size()) < length; ++line) {
        page.push_back(line);
        if (line % every == 0)
            for (int b = 0; b < blank; ++b) page.push_back(-1);
    }
    page.resize(static_cast<std::size_t>(length));
    return page;
}

// A page whose lines 20 to 49 come again at 300 and at 600.
Lines pageWithRepeats() {
    Lines page = counting(1, 900);
    for (int copy : {300, 600})
        for (int k = 0; k < 30; ++k) page[static_cast<std::size_t>(copy + k)] = page[static_cast<std::size_t>(20 + k)];
    return page;
}

// The same 20 lines over and over: nothing tells one place from another.
Lines periodicPage(int length) {
    Lines page;
    for (int line = 0; line < length; ++line) page.push_back(1 + line % 20);
    return page;
}

struct PageCase {
    std::string name;
    Lines page;
    int shown;
    std::vector<int> offsets;
    Lines header = kHeader;
    Lines footer = kFooter;
};

TEST(OverlapGeometry, OverlappingScreensGiveThePageBackWithOneHeaderAndFooter) {
    const std::vector<PageCase> cases = {
        {"two screens", counting(1, 400), 150, {0, 100}},
        {"steps of every size", counting(1, 600), 150, {0, 37, 140, 200, 301, 443}},
        {"a step of one line", counting(1, 300), 150, {0, 1, 2}},
        {"a step that leaves eight lines", counting(1, 300), 150, {0, 142}},
        {"no header or footer", counting(1, 400), 150, {0, 90, 180}, {}, {}},
        {"one screen", counting(1, 400), 150, {40}},
        // Twenty lines of content, then sixty blank: every overlap holds content.
        {"long blank stretches", pageWithBlanks(900, 20, 60), 150, {0, 60, 140, 230, 300, 390, 470}},
        {"screens that begin and end on blank lines", pageWithBlanks(700, 5, 3), 100, {3, 83, 163, 243, 323}},
        {"the same lines again farther apart than a screen", pageWithRepeats(), 150, {0, 120, 250, 380, 510, 640}},
    };
    for (const PageCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Lines> shots = screens(c.page, c.shown, c.offsets, c.header, c.footer);
        const std::vector<Screen> pictures = picturesOf(shots);
        const StitchPlan plan = planStitching(viewsOf(pictures));
        EXPECT_TRUE(plan.notStitched.empty());
        EXPECT_EQ(plan.stitched, std::vector<bool>(shots.size() - 1, true));
        const Lines shownPage = slice(c.page, c.offsets.front(), c.offsets.back() + c.shown - c.offsets.front());
        EXPECT_EQ(stitched(shots, plan), c.header + shownPage + c.footer);
    }
}

TEST(OverlapGeometry, TwentyScreensThatAllOverlapComeBackWhole) {
    const Lines page = counting(1, 2000);
    std::vector<int> offsets;
    for (int k = 0; k < 20; ++k) offsets.push_back(k * 91);
    const std::vector<Lines> shots = screens(page, 120, offsets);
    const std::vector<Screen> pictures = picturesOf(shots);
    const StitchPlan plan = planStitching(viewsOf(pictures));
    EXPECT_TRUE(plan.notStitched.empty());
    EXPECT_EQ(stitched(shots, plan), kHeader + slice(page, 0, 19 * 91 + 120) + kFooter);
}

struct ApartCase {
    std::string name;
    std::vector<Lines> pictures;
    std::vector<std::int32_t> across;
    std::vector<UnstitchedSeam> notStitched;
    std::vector<bool> stitched;
};

TEST(OverlapGeometry, SeamsWithoutAnOverlapAreJoinedAsTheyAreAndSayWhy) {
    const Lines page = counting(1, 900);
    const Lines blanks = pageWithBlanks(900, 10, 40);
    constexpr SeamProblem none = SeamProblem::noOverlap;
    const std::vector<ApartCase> cases = {
        {"screens that do not overlap", screens(page, 100, {0, 100, 250}), {}, {{0, none}, {1, none}}, {false, false}},
        {"an overlap of seven lines with content", screens(page, 100, {0, 93}), {}, {{0, none}}, {false}},
        // Lines 60 to 99 of the page with blanks are blank: only blank lines in common.
        {"an overlap of blank lines only", screens(blanks, 100, {0, 60}), {}, {{0, none}}, {false}},
        {"the second picture narrower",
         screens(page, 100, {0, 50, 100}),
         {kAcross, 48, 48},
         {{0, SeamProblem::differentWidths}},
         {false, true}},
        {"the middle picture wider",
         screens(page, 100, {0, 50, 100}),
         {kAcross, 80, kAcross},
         {{0, SeamProblem::differentWidths}, {1, SeamProblem::differentWidths}},
         {false, false}},
        {"an empty slot between",
         {kHeader + slice(page, 0, 100), {}, kHeader + slice(page, 50, 100)},
         {},
         {},
         {false, false}},
        // Twenty lines over and over, scrolled by 50: 30, 50, 70 … lines in
        // common fit as well.
        {"content that repeats",
         screens(periodicPage(400), 100, {0, 50}),
         {},
         {{0, SeamProblem::contentRepeats}},
         {false}},
    };
    for (const ApartCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Screen> pictures;
        for (std::size_t k = 0; k < c.pictures.size(); ++k)
            pictures.push_back(c.pictures[k].empty()
                                   ? Screen{}
                                   : screenOf(c.pictures[k], k < c.across.size() ? c.across[k] : kAcross));
        const StitchPlan plan = planStitching(viewsOf(pictures));
        EXPECT_EQ(plan.notStitched, c.notStitched);
        EXPECT_EQ(plan.stitched, c.stitched);
        // A picture is whole on the side of a seam that is not stitched.
        for (std::size_t seam = 0; seam + 1 < c.pictures.size(); ++seam) {
            if (plan.stitched[seam]) continue;
            EXPECT_EQ(plan.bands[seam].end, static_cast<std::int32_t>(c.pictures[seam].size()));
            EXPECT_EQ(plan.bands[seam + 1].begin, 0);
        }
    }
}

TEST(OverlapGeometry, SideBySideSaysTheHeightsDiffer) {
    const Lines page = counting(1, 900);
    const std::vector<Screen> pictures = {screenOf(kHeader + slice(page, 0, 100)),
                                          screenOf(kHeader + slice(page, 50, 100), 40)};
    EXPECT_EQ(planStitching(viewsOf(pictures), false).notStitched,
              (std::vector<UnstitchedSeam>{{0, SeamProblem::differentHeights}}));
}

TEST(OverlapGeometry, TwoScreenshotsOfTheSameScreenAreItOnce) {
    const std::vector<Lines> shots = screens(counting(1, 400), 150, {30, 30});
    std::vector<Screen> pictures = picturesOf(shots);
    // Taken a minute apart: the clock differs.
    for (int x = 2; x < 8; ++x) pictures[1].at(x, 1) = 0xFF000000;
    const StitchPlan plan = planStitching(viewsOf(pictures));
    EXPECT_TRUE(plan.notStitched.empty());
    EXPECT_EQ(plan.bands[0].begin, 0);
    // The first screen's header and content, then only the second's footer.
    EXPECT_EQ(stitched(shots, plan), shots[0]);
}

// Several overlaps fit the lines in common exactly or nearly; one is right.
TEST(OverlapGeometry, TheOverlapThatExplainsThePicturesWinsAmongSeveralThatFitInPart) {
    // The lower picture begins with eight lines the upper one ends with, and
    // with forty that end it: the eight fit only by chance (the forty do not
    // repeat every 32 lines), so the forty are the overlap.
    const Lines tail = counting(100, 20);
    const Lines upperTail = slice(tail, 0, 12) + tail + slice(tail, 12, 8);
    const Lines upper = kHeader + counting(1, 30) + upperTail;
    const Lines lower = kHeader + upperTail + counting(300, 5);
    std::vector<Screen> pictures = picturesOf({upper, lower});
    StitchPlan plan = planStitching(viewsOf(pictures));
    EXPECT_TRUE(plan.notStitched.empty());
    EXPECT_EQ(plan.bands[1].begin, static_cast<std::int32_t>(kHeader.size()) + 40);

    // Only the eight in common: they are the overlap.
    const Lines shorter = kHeader + slice(tail, 12, 8) + counting(200, 30);
    pictures = picturesOf({upper, shorter});
    plan = planStitching(viewsOf(pictures));
    EXPECT_TRUE(plan.notStitched.empty());
    EXPECT_EQ(plan.bands[1].begin, static_cast<std::int32_t>(kHeader.size()) + 8);
}

// A list whose rows look alike: every twenty lines the same row, except for
// a number drawn over four of its lines. Shifts by whole rows fit everything
// but the numbers; only the true one fits them too.
TEST(OverlapGeometry, LookAlikeRowsThatDifferInANumberTakeTheRightShift) {
    const auto listPage = [](int length) {
        Lines page;
        for (int line = 0; line < length; ++line) page.push_back(1 + line % 20);
        return page;
    };
    const Lines page = listPage(600);
    for (const int step : {7, 40, 63, 110}) {
        SCOPED_TRACE(step);
        const std::vector<int> offsets = {0, step};
        std::vector<Lines> shots = screens(page, 140, offsets);
        std::vector<Screen> pictures = picturesOf(shots);
        // Each row's number: eight pixels of four lines, after the row's index.
        for (std::size_t k = 0; k < pictures.size(); ++k)
            for (int i = 0; i < 140; ++i) {
                const int pageLine = offsets[k] + i;
                if (pageLine % 20 < 8 || pageLine % 20 >= 12) continue;
                for (int x = 36; x < 44; ++x)
                    pictures[k].at(x, static_cast<int>(kHeader.size()) + i) = pixelOf(5000 + pageLine / 20, x);
            }
        const StitchPlan plan = planStitching(viewsOf(pictures));
        EXPECT_TRUE(plan.notStitched.empty());
        // A shift by whole rows would keep a row too many or too few.
        EXPECT_EQ(stitched(shots, plan), kHeader + slice(page, 0, step + 140) + kFooter);
    }
}

// What stays put is the furniture: a header whose clock changes, a floating
// button over the content, a scroll indicator that moves with the page.
TEST(OverlapGeometry, FurnitureIsFoundPerPixelAndLeftOut) {
    const Lines page = counting(1, 800);
    const std::vector<int> offsets = {0, 90, 170, 260};
    const std::vector<Lines> shots = screens(page, 150, offsets);
    std::vector<Screen> pictures = picturesOf(shots);
    const int header = static_cast<int>(kHeader.size());
    for (std::size_t k = 0; k < pictures.size(); ++k) {
        Screen& shot = pictures[k];
        // The clock: a few pixels of the first two header lines, after the minute.
        for (int line = 0; line < 2; ++line)
            for (int x = 3; x < 9; ++x) shot.at(x, line) = pixelOf(7000 + static_cast<int>(k) * 3 + line, x);
        // A round button of 10 x 10 pixels near the bottom right of the content.
        for (int line = header + 130; line < header + 140; ++line)
            for (int x = 50; x < 60; ++x) shot.at(x, line) = 0xFF07C160;
        // The scroll indicator: 2 pixels wide at the right edge, 20 lines
        // long, farther down in each screenshot.
        for (int line = header + 10 + 30 * static_cast<int>(k); line < header + 30 + 30 * static_cast<int>(k); ++line)
            for (int x = kAcross - 2; x < kAcross; ++x) shot.at(x, line) = 0xFF808080;
    }
    const std::vector<ScanLines> views = viewsOf(pictures);
    const RunFurniture furniture = findFurniture(views, 0, views.size() - 1);
    EXPECT_EQ(furniture.header, header);
    EXPECT_EQ(furniture.footer, static_cast<std::int32_t>(kFooter.size()));
    ASSERT_FALSE(furniture.still.empty());
    const auto still = [&](int x, int line) { return furniture.still[static_cast<std::size_t>(line) * kAcross + x]; };
    EXPECT_EQ(still(55, header + 135), 1);  // the button
    EXPECT_EQ(still(20, header + 135), 0);  // the page beside it
    EXPECT_EQ(still(kAcross - 1, header + 50), 0);

    const StitchPlan plan = planStitching(views);
    EXPECT_TRUE(plan.notStitched.empty());
    for (std::size_t k = 1; k < offsets.size(); ++k)
        EXPECT_EQ(plan.bands[k].begin, header + 150 - (offsets[k] - offsets[k - 1])) << k;
}

// In JPEG what stays put inside the content is widened by its blended rim;
// the bars above and below the content stay put too, but their stillness
// does not spread into the content's first and last lines (a scroll
// indicator at the very top of the content was taken for furniture there).
TEST(OverlapGeometry, InJpegTheBarsDoNotSpreadStillnessIntoTheContent) {
    const std::vector<int> offsets = {0, 90, 170, 260};
    std::vector<Screen> pictures = picturesOf(screens(counting(1, 800), 150, offsets));
    const int header = static_cast<int>(kHeader.size());
    for (Screen& shot : pictures) {
        shot.lossy = true;
        for (int line = header + 130; line < header + 140; ++line)
            for (int x = 50; x < 60; ++x) shot.at(x, line) = 0xFF07C160;
    }
    const std::vector<ScanLines> views = viewsOf(pictures);
    const RunFurniture furniture = findFurniture(views, 0, views.size() - 1);
    ASSERT_EQ(furniture.header, header);
    const int end = pictures[0].length() - static_cast<int>(kFooter.size());
    ASSERT_EQ(furniture.footer, pictures[0].length() - end);
    const auto still = [&](int x, int line) { return furniture.still[static_cast<std::size_t>(line) * kAcross + x]; };
    EXPECT_EQ(still(48, header + 135), 1);  // the button's rim, widened
    for (const int line : {header, header + 1, end - 2, end - 1})
        for (int x = 0; x < kAcross; ++x) ASSERT_EQ(still(x, line), 0) << "line " << line << ", x " << x;
}

// A list whose rows are told apart only by their shade, flat shades 25
// levels apart (as a list of alternately tinted rows), seen twice as JPEG: the
// encoder's few levels of error must not make the shades alike, or every
// shift by whole rows would fit and the pair could not be joined.
TEST(OverlapGeometry, JpegPixelsAFaintShadeApartDiffer) {
    EXPECT_FALSE(colourDiffers(0xFFE8E8E8, 0xFFF2DEE9, true));
    EXPECT_TRUE(colourDiffers(0xFFE8E8E8, 0xFFCFCFCF, true));
    EXPECT_TRUE(colourDiffers(0xFFE8E8E8, 0xFFE8E8CF, true));
    EXPECT_TRUE(colourDiffers(0xFFE8E8E8, 0xFFE8E8E7, false));

    // Rows of eight lines: a dashed divider, then seven lines of the row's
    // shade, 0xF0 or 25 levels darker in an order that does not repeat within
    // twenty rows; every pixel off by up to 6 levels, differently in each
    // screenshot.
    const auto shadedList = [](int firstLine, int length, std::uint32_t seed) {
        Screen screen{kAcross, {}, true};
        std::uint32_t noise = seed;
        for (int line = firstLine; line < firstLine + length; ++line) {
            const int row = line / 8;
            const int shade = 0xF0 - 25 * static_cast<int>((0x2C5A3B1Du >> row) & 1);
            for (int x = 0; x < kAcross; ++x) {
                const bool dash = line % 8 == 0 && x % 8 < 4;
                noise = noise * 1664525u + 1013904223u;
                const int value = (dash ? 0x50 : shade) + static_cast<int>((noise >> 24) % 13) - 6;
                const auto v = static_cast<std::uint32_t>(value);
                screen.pixels.push_back(0xFF000000u | v << 16 | v << 8 | v);
            }
        }
        return screen;
    };
    const Screen upper = shadedList(0, 120, 1);
    const Screen lower = shadedList(40, 120, 2);
    const PairFit fit = fitPair(ScanLines{120, kAcross, upper.pixels.data(), true}, {0, 120},
                                ScanLines{120, kAcross, lower.pixels.data(), true}, {0, 120}, {});
    EXPECT_TRUE(fit.found);
    EXPECT_EQ(fit.overlap, 80);
}

}  // namespace
}  // namespace pixmora
