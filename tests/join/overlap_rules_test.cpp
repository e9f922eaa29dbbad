// The limits the overlap search keeps, each shown by a case just inside it
// and one just beyond: how much of its content a fit may leave different,
// when another placement that fits as well makes the content repeat, when a
// fit of every pixel gives way to what moves, and how much beside a floating
// button is taken off with it. Small pictures made of numbered lines, as in
// overlap_geometry_test.cpp, checked on their pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numeric>
#include <string>
#include <vector>

#include "join/overlap_fit.h"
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
constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr std::uint32_t kGreen = 0xFF07C160;

// Bits spread widely from two numbers.
std::uint32_t mixed(std::uint32_t a, std::uint32_t b) {
    std::uint32_t h = a * 2654435761u ^ b * 40503u;
    h = (h ^ (h >> 15)) * 0x2C1B3C6Du;
    return h ^ (h >> 12);
}

// Pixel x of line `number` (white for a negative number) in colours spread
// widely: the lines of two numbers differ at nearly every pixel.
std::uint32_t colourLine(int number, int x) {
    if (number < 0) return kWhite;
    return 0xFF000000u | (mixed(static_cast<std::uint32_t>(number), static_cast<std::uint32_t>(x)) & 0xFFFFFF);
}

// Pixel x of line `number` of a page of text: dark marks on white over a
// third of the line, a margin of kTextMargin white on either side; a negative
// number is a blank line.
constexpr int kTextMargin = 6;
std::uint32_t textLine(int number, int x, int across) {
    if (number < 0 || x < kTextMargin || x >= across - kTextMargin) return kWhite;
    const std::uint32_t h = mixed(static_cast<std::uint32_t>(number), static_cast<std::uint32_t>(x));
    return h % 3 == 0 ? 0xFF000000u | (h >> 10) : kWhite;
}

// A picture, its pixels kept with it, line after line.
struct Screen {
    std::int32_t across = 0;
    std::vector<std::uint32_t> pixels;

    std::int32_t length() const { return static_cast<std::int32_t>(pixels.size()) / across; }
    std::uint32_t at(int x, int line) const { return pixels[static_cast<std::size_t>(line) * across + x]; }
    std::uint32_t& at(int x, int line) { return pixels[static_cast<std::size_t>(line) * across + x]; }
};

// Pixel x of line `number` of a page of dots: one black pixel a line, 13
// columns on from the line before (20 every 50 lines, so that no stretch of
// the page repeats), on white.
std::uint32_t dotLine(int number, int x) {
    return number >= 0 && x == kTextMargin + ((number * 13) % 50 + (number / 50) * 7) % 50 ? 0xFF000000u : kWhite;
}

enum class Look { colours, text, dots };

Screen screenOf(const Lines& lines, std::int32_t across, Look look) {
    Screen screen{across, {}};
    for (const int number : lines)
        for (int x = 0; x < across; ++x)
            screen.pixels.push_back(look == Look::colours ? colourLine(number, x)
                                    : look == Look::text  ? textLine(number, x, across)
                                                          : dotLine(number, x));
    return screen;
}

std::vector<ScanLines> viewsOf(const std::vector<Screen>& screens) {
    std::vector<ScanLines> views;
    for (const Screen& screen : screens)
        views.push_back(ScanLines{screen.length(), screen.across, screen.pixels.data()});
    return views;
}

const int kTop = static_cast<int>(kHeader.size());

// The screens of `shown` page lines at each offset, between the header and
// the footer.
std::vector<Screen> screensOf(const Lines& page, int shown, const std::vector<int>& offsets, std::int32_t across,
                              Look look) {
    std::vector<Screen> screens;
    for (const int offset : offsets)
        screens.push_back(screenOf(kHeader + slice(page, offset, shown) + kFooter, across, look));
    return screens;
}

// The joined picture the plan gives: each picture's band, one after another,
// its patches taken from the pictures as they are.
Screen joined(const std::vector<Screen>& screens, const StitchPlan& plan) {
    Screen result{screens.front().across, {}};
    for (std::size_t k = 0; k < screens.size(); ++k)
        for (std::int32_t line = plan.bands[k].begin; line < plan.bands[k].end; ++line) {
            const auto first = screens[k].pixels.begin() + static_cast<std::ptrdiff_t>(line) * result.across;
            std::vector<std::uint32_t> pixels(first, first + result.across);
            for (const LinePatch& patch : plan.patches) {
                if (patch.picture != k || patch.line != line) continue;
                for (std::int32_t x = patch.begin; x < patch.end; ++x)
                    pixels[static_cast<std::size_t>(x)] =
                        patch.from < 0 ? patch.colour
                                       : screens[static_cast<std::size_t>(patch.from)].at(x, patch.fromLine);
            }
            result.pixels.insert(result.pixels.end(), pixels.begin(), pixels.end());
        }
    return result;
}

// Two pictures of a page of colour lines, 64 pixels across: 60 of them
// compared on each line (the outer 2 on either side are where a scroll
// indicator moves), every one of them content. The second shows page lines
// 100 to 249, the first 0 to 149: 50 lines, 3000 content pixels, in common.
std::vector<Screen> pairOverlappingBy50() { return screensOf(counting(1, 400), 150, {0, 100}, 64, Look::colours); }

struct MismatchCase {
    std::string name;
    int changedLines;  // of a block 20 pixels across
    bool stitched;
};

// A moving picture on the page (an animation) shows another frame in the
// second screenshot, over part of what the two have in common. A fit may
// leave 12 per cent of the content it compares different, no more: at 10 per
// cent the pair is stitched, at 14 it is not.
TEST(OverlapRules, AFitMayLeaveTenPerCentOfItsContentDifferentButNotFourteen) {
    const std::vector<MismatchCase> cases = {
        {"10 per cent: 15 lines, 300 of 3000 content pixels", 15, true},
        {"14 per cent: 21 lines, 420 of 3000 content pixels", 21, false},
    };
    for (const MismatchCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Screen> screens = pairOverlappingBy50();
        for (int line = kTop + 10; line < kTop + 10 + c.changedLines; ++line)
            for (int x = 20; x < 40; ++x) screens[1].at(x, line) = colourLine(5000 + line, x);
        const StitchPlan plan = planStitching(viewsOf(screens));
        if (c.stitched) {
            EXPECT_TRUE(plan.notStitched.empty());
            EXPECT_EQ(plan.bands[1].begin, kTop + 50);
        } else {
            EXPECT_EQ(plan.notStitched, (std::vector<UnstitchedSeam>{{0, SeamProblem::noOverlap}}));
            EXPECT_EQ(plan.bands[1].begin, 0);
        }
    }
}

struct RivalCase {
    std::string name;
    int row;  // the lines of a row
    bool stitched;
};

// The two screenshots have in common only the 40 lines of rows that look
// alike: 40 lines fit, and so do 40 less one row. When the shorter fit
// compares at least half as much content, nothing tells which is right;
// when it compares less, the longer fit explains more and is taken. The 40
// lines do not repeat all over: lines before them differ from a row earlier.
TEST(OverlapRules, AnotherFitOfHalfTheContentMakesThePairRepeatButOfLessDoesNot) {
    const std::vector<RivalCase> cases = {
        {"rows of 20 lines: the other fit is 20 lines, half", 20, false},
        {"rows of 21 lines: the other fit is 19 lines, less than half", 21, true},
    };
    for (const RivalCase& c : cases) {
        SCOPED_TRACE(c.name);
        Lines page = counting(1, 300);
        for (int i = 0; i < 40; ++i) page[static_cast<std::size_t>(100 + i)] = 5000 + i % c.row;
        // The first shows page lines 20 to 139, the second 100 to 219.
        const std::vector<Screen> screens = screensOf(page, 120, {20, 100}, 64, Look::colours);
        const StitchPlan plan = planStitching(viewsOf(screens));
        if (c.stitched) {
            EXPECT_TRUE(plan.notStitched.empty());
            EXPECT_EQ(plan.bands[1].begin, kTop + 40);
        } else {
            EXPECT_EQ(plan.notStitched, (std::vector<UnstitchedSeam>{{0, SeamProblem::contentRepeats}}));
            EXPECT_EQ(plan.bands[1].begin, 0);
        }
    }
}

// Black dots on the white of page lines [first, first + 20) of `screen`,
// which shows page lines from `shown`: `count` of them, one a line, each
// where the page is white a pixel around.
void putDots(Screen& screen, int shown, int first, int count) {
    const auto whiteAround = [&](int x, int line) {
        for (int l = line - 1; l <= line + 1; ++l)
            for (int c = x - 1; c <= x + 1; ++c)
                if (screen.at(c, l) != kWhite) return false;
        return true;
    };
    for (int line = kTop + first - shown + 1; count > 0 && line < kTop + first - shown + 19; ++line)
        for (int x = kTextMargin + 1; x < screen.across - kTextMargin - 1; ++x)
            if (whiteAround(x, line)) {
                screen.at(x, line) = 0xFF000000u;
                --count;
                break;
            }
}

// The overlap of the page lines of two screens of `shown` page lines each.
PairFit fitOfPages(const std::vector<Screen>& screens, int shown, bool lossy) {
    const auto length = static_cast<std::int32_t>(screens[0].length());
    const ScanLines upper{length, screens[0].across, screens[0].pixels.data(), lossy};
    const ScanLines lower{length, screens[1].across, screens[1].pixels.data(), lossy};
    return fitPair(upper, {kTop, kTop + shown}, lower, {kTop, kTop + shown}, {});
}

// As JPEG the extra share that makes a near fit a rival is half a per cent
// of the content it compares. Two screenshots of a page of text whose 40
// lines in common are two rows of 20 alike but for a few dots in the second:
// 40 lines fit exactly, and 20 lines leave the dots different, out of the
// 2680 or so content pixels of those 20 lines (half a per cent: 13.4). With
// 13 dots the 20 lines are a rival (the pair repeats); with 14 they are not.
TEST(OverlapRules, AsJpegARivalOfAnExactFitMayLeaveHalfAPerCentOfItsContentDifferent) {
    constexpr int kWide = 200;
    const std::vector<RivalCase> cases = {
        {"13 dots", 13, false},  // `row`: the dots
        {"14 dots", 14, true},
    };
    for (const RivalCase& c : cases) {
        SCOPED_TRACE(c.name);
        Lines page = counting(1, 300);
        for (int i = 0; i < 40; ++i) page[static_cast<std::size_t>(100 + i)] = 5000 + i % 20;
        std::vector<Screen> screens = screensOf(page, 120, {20, 100}, kWide, Look::text);
        putDots(screens[0], 20, 120, c.row);
        putDots(screens[1], 100, 120, c.row);
        const PairFit fit = fitOfPages(screens, 120, true);
        EXPECT_EQ(fit.found, c.stitched);
        EXPECT_EQ(fit.overlap, c.stitched ? 40 : 0);
        if (!c.stitched) {
            EXPECT_EQ(fit.problem, FitProblem::contentRepeats);
        }
    }
}

// A fit, however exact, must leave kDoubtPixels within kMostMismatchOfContent
// of the content it compares: at least 134 content pixels. Two pictures of
// a page of dots (a dot a line, three content pixels a line: the dot, the
// white after it, the white under the dot above) overlap by 44 lines, 132
// content pixels, too few; by 45, 135, and they fit.
TEST(OverlapRules, AnExactFitOfTooFewContentPixelsIsNotTaken) {
    const std::vector<RivalCase> cases = {
        {"44 lines", 44, false},  // `row`: the lines of the overlap
        {"45 lines", 45, true},
    };
    for (const RivalCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Screen> screens = screensOf(counting(1, 300), 100, {0, 100 - c.row}, 64, Look::dots);
        const PairFit fit = fitOfPages(screens, 100, false);
        EXPECT_EQ(fit.found, c.stitched);
        EXPECT_EQ(fit.overlap, c.stitched ? c.row : 0);
    }
}

// A paused video in a window floating over a page of text (a line of text,
// two blank lines) covers most of two screenshots taken a screen and more
// apart. Compared pixel by pixel, all of them, the window fits itself at the
// same place and outweighs the text: as if the second screenshot showed
// nothing new. The text, which moves, says otherwise: the screenshots are
// joined as they are.
TEST(OverlapRules, AFitOfEveryPixelThatWhatMovesContradictsIsNotTaken) {
    constexpr int kAcross = 64;
    Lines page;
    for (int line = 0; line < 500; ++line) page.push_back(line % 3 == 0 ? line + 1 : -1);
    std::vector<Screen> screens = screensOf(page, 100, {0, 300}, kAcross, Look::text);
    for (Screen& screen : screens)
        for (int line = kTop + 8; line < kTop + 92; ++line)
            for (int x = 10; x < 56; ++x) screen.at(x, line) = colourLine(9000 + line, x);
    const StitchPlan plan = planStitching(viewsOf(screens));
    EXPECT_EQ(plan.stitched, std::vector<bool>{false});
    EXPECT_EQ(plan.bands[0].end, screens[0].length());
    EXPECT_EQ(plan.bands[1].begin, 0);
}

// A round button floating over a page, the same on every screen: a green
// disc, a white "+" (the page's own colour) on it, and around it an edge
// blended with the page beneath, more of the page in each ring farther out.
struct Button {
    int radius = 16;
    int plusLength = 0;  // 0 for none
    int plusThickness = 0;
    int blendedRim = 0;  // rings of pixels blended with the page
};

std::uint32_t blend(std::uint32_t over, std::uint32_t under, int of, int in) {
    std::uint32_t result = 0xFF000000u;
    for (const int shift : {16, 8, 0}) {
        const int a = static_cast<int>((over >> shift) & 0xFF);
        const int b = static_cast<int>((under >> shift) & 0xFF);
        result |= static_cast<std::uint32_t>((a * of + b * (in - of)) / in) << shift;
    }
    return result;
}

void putButton(Screen& screen, int cx, int cy, const Button& button) {
    const int reach = button.radius + button.blendedRim;
    for (int y = cy - reach; y <= cy + reach; ++y)
        for (int x = cx - reach; x <= cx + reach; ++x) {
            const double distance = std::hypot(x - cx, y - cy);
            if (distance <= button.radius)
                screen.at(x, y) = kGreen;
            else if (distance <= reach)
                screen.at(x, y) = blend(kGreen, screen.at(x, y),
                                        button.blendedRim + 1 - static_cast<int>(std::ceil(distance - button.radius)),
                                        button.blendedRim + 1);
        }
    const int half = button.plusLength / 2;
    const int thick = button.plusThickness / 2;
    for (int y = cy - half; y < cy - half + button.plusLength; ++y)
        for (int x = cx - thick; x < cx - thick + button.plusThickness; ++x) {
            screen.at(x, y) = kWhite;
            screen.at(cx + (y - cy), cy + (x - cx)) = kWhite;
        }
}

void expectSamePixels(const Screen& actual, const Screen& expected) {
    ASSERT_EQ(actual.length(), expected.length());
    for (int line = 0; line < expected.length(); ++line)
        for (int x = 0; x < expected.across; ++x)
            if (actual.at(x, line) != expected.at(x, line)) {
                ADD_FAILURE() << "first different pixel at (" << x << ", " << line << ")";
                return;
            }
}

// Two screenshots of a page of text 96 pixels across, scrolled by 50 lines
// of 120, a button floating near the bottom right; the stitched page must
// be the page, with the button once, where the second screenshot has it.
// The first screenshot's button covers page lines the second shows.
TEST(OverlapRules, AFloatingButtonIsTakenOffWholeAndShowsOnce) {
    struct ButtonCase {
        std::string name;
        Button button;
    };
    const std::vector<ButtonCase> cases = {
        {"a white \"+\" 20 long, 6 thick: wider than the rim reaches into", {16, 20, 6, 0}},
        {"a smoothed edge two pixels wide", {16, 0, 0, 2}},
    };
    constexpr int kAcross = 96;
    const Lines page = counting(1, 300);
    for (const ButtonCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Screen> screens = screensOf(page, 120, {0, 50}, kAcross, Look::text);
        for (Screen& screen : screens) putButton(screen, kAcross - 30, kTop + 90, c.button);
        const StitchPlan plan = planStitching(viewsOf(screens));
        ASSERT_TRUE(plan.notStitched.empty());
        Screen seen = screenOf(kHeader + slice(page, 0, 170) + kFooter, kAcross, Look::text);
        putButton(seen, kAcross - 30, kTop + 140, c.button);
        expectSamePixels(joined(screens, plan), seen);
    }
}

// Which pixels of picture k's line `line` the plan takes from elsewhere.
std::vector<bool> takenOn(const StitchPlan& plan, std::size_t k, std::int32_t line, std::int32_t across) {
    std::vector<bool> taken(static_cast<std::size_t>(across), false);
    for (const LinePatch& patch : plan.patches)
        if (patch.picture == k && patch.line == line)
            for (std::int32_t x = patch.begin; x < patch.end; ++x) taken[static_cast<std::size_t>(x)] = true;
    return taken;
}

// Two square buttons floating side by side, 8 pixels each, over the same
// screens; the first screenshot's are taken off with two pixels around them
// for the rim blended with the page, and the page between them with them
// when they are at most 24 pixels apart: farther apart, they are two things,
// and the page between them is the screenshot's own.
TEST(OverlapRules, BesideWhatFloatsTheRimOfTwoAndGapsOf24AreTakenOffWithItNoMore) {
    struct GapCase {
        int gap;
        bool closed;
    };
    constexpr int kAcross = 96;
    constexpr int kLeft = 20;
    constexpr int kSide = 8;
    const int kFirstLine = kTop + 86;
    for (const GapCase c : {GapCase{24, true}, GapCase{25, false}}) {
        SCOPED_TRACE(c.gap);
        std::vector<Screen> screens = screensOf(counting(1, 300), 120, {0, 50}, kAcross, Look::text);
        const int right = kLeft + kSide + c.gap;
        for (Screen& screen : screens)
            for (int line = kFirstLine; line < kFirstLine + kSide; ++line)
                for (int x = 0; x < kSide; ++x) screen.at(kLeft + x, line) = screen.at(right + x, line) = kGreen;
        const StitchPlan plan = planStitching(viewsOf(screens));
        ASSERT_TRUE(plan.notStitched.empty());
        // From a line above the rim to a line below it.
        for (int line = kFirstLine - 3; line <= kFirstLine + kSide + 2; ++line) {
            const bool inRim = line >= kFirstLine - 2 && line < kFirstLine + kSide + 2;
            std::vector<bool> expected(kAcross, false);
            for (int x = 0; x < kAcross; ++x) {
                const bool nearLeft = x >= kLeft - 2 && x < kLeft + kSide + 2;
                const bool nearRight = x >= right - 2 && x < right + kSide + 2;
                const bool between = c.closed && x >= kLeft && x < right + kSide;
                expected[static_cast<std::size_t>(x)] = inRim && (nearLeft || nearRight || between);
            }
            EXPECT_EQ(takenOn(plan, 0, line, kAcross), expected) << "line " << line;
        }
    }
}

}  // namespace
}  // namespace pixmora
