// Finding the header, footer and overlaps of screenshots, on lines given as
// numbers: equal numbers are equal lines, negative numbers are blank lines.
#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "join/overlap_geometry.h"

namespace pixmora {
namespace {

using Lines = std::vector<int>;

class NumberedLines : public LineComparison {
public:
    explicit NumberedLines(std::vector<Lines> pictures) : pictures_(std::move(pictures)) {}
    bool same(std::size_t p, std::int32_t a, std::size_t q, std::int32_t b) const override {
        return pictures_[p][static_cast<std::size_t>(a)] == pictures_[q][static_cast<std::size_t>(b)];
    }
    bool blank(std::size_t p, std::int32_t a) const override { return pictures_[p][static_cast<std::size_t>(a)] < 0; }
    // Every picture 100 lines across unless given.
    std::vector<OverlapPicture> sizes(const std::vector<std::int32_t>& across = {}) const {
        std::vector<OverlapPicture> sizes;
        for (std::size_t k = 0; k < pictures_.size(); ++k)
            sizes.push_back({static_cast<std::int32_t>(pictures_[k].size()), k < across.size() ? across[k] : 100});
        return sizes;
    }
    // The lines the plan keeps, one picture after another.
    Lines stitched(const StitchPlan& plan) const {
        Lines lines;
        for (std::size_t k = 0; k < pictures_.size(); ++k)
            lines.insert(lines.end(), pictures_[k].begin() + plan.bands[k].begin,
                         pictures_[k].begin() + plan.bands[k].end);
        return lines;
    }

private:
    std::vector<Lines> pictures_;
};

Lines counting(int first, int count) {
    Lines lines(static_cast<std::size_t>(count));
    std::iota(lines.begin(), lines.end(), first);
    return lines;
}

Lines operator+(Lines a, const Lines& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Lines slice(const Lines& lines, int from, int count) {
    return Lines(lines.begin() + from, lines.begin() + from + count);
}

const Lines kHeader = counting(1000, 6);
const Lines kFooter = counting(2000, 4);

// Screens of `shown` page lines at the offsets, each between the header and
// the footer.
std::vector<Lines> screens(const Lines& page, int shown, const std::vector<int>& offsets, const Lines& header = kHeader,
                           const Lines& footer = kFooter) {
    std::vector<Lines> screens;
    for (const int offset : offsets) screens.push_back(header + slice(page, offset, shown) + footer);
    return screens;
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
        const NumberedLines lines(shots);
        const StitchPlan plan = planStitching(lines, lines.sizes());
        EXPECT_TRUE(plan.notFound.empty());
        EXPECT_EQ(plan.stitched, std::vector<bool>(shots.size() - 1, true));
        const Lines shownPage = slice(c.page, c.offsets.front(), c.offsets.back() + c.shown - c.offsets.front());
        EXPECT_EQ(lines.stitched(plan), c.header + shownPage + c.footer);
    }
}

TEST(OverlapGeometry, TwentyScreensThatAllOverlapComeBackWhole) {
    const Lines page = counting(1, 2000);
    std::vector<int> offsets;
    for (int k = 0; k < 20; ++k) offsets.push_back(k * 91);
    const NumberedLines lines(screens(page, 120, offsets));
    const StitchPlan plan = planStitching(lines, lines.sizes());
    EXPECT_TRUE(plan.notFound.empty());
    EXPECT_EQ(lines.stitched(plan), kHeader + slice(page, 0, 19 * 91 + 120) + kFooter);
}

struct ApartCase {
    std::string name;
    std::vector<Lines> pictures;
    std::vector<std::int32_t> across;
    std::vector<std::size_t> notFound;
    std::vector<bool> stitched;
};

TEST(OverlapGeometry, SeamsWithoutAnOverlapAreJoinedAsTheyAre) {
    const Lines page = counting(1, 900);
    const Lines blanks = pageWithBlanks(900, 10, 40);
    const std::vector<ApartCase> cases = {
        {"screens that do not overlap", screens(page, 100, {0, 100, 250}), {}, {0, 1}, {false, false}},
        {"an overlap of seven lines with content", screens(page, 100, {0, 93}), {}, {0}, {false}},
        // Lines 60 to 99 of the page with blanks are blank: only blank lines in common.
        {"an overlap of blank lines only", screens(blanks, 100, {0, 60}), {}, {0}, {false}},
        {"the second picture narrower", screens(page, 100, {0, 50, 100}), {100, 80, 80}, {0}, {false, true}},
        {"the middle picture wider", screens(page, 100, {0, 50, 100}), {100, 120, 100}, {0, 1}, {false, false}},
        {"an empty slot between",
         {kHeader + slice(page, 0, 100), {}, kHeader + slice(page, 50, 100)},
         {100, 0, 100},
         {},
         {false, false}},
        {"the same screen twice", screens(page, 100, {0, 0}), {}, {0}, {false}},
    };
    for (const ApartCase& c : cases) {
        SCOPED_TRACE(c.name);
        const NumberedLines lines(c.pictures);
        const StitchPlan plan = planStitching(lines, lines.sizes(c.across));
        EXPECT_EQ(plan.notFound, c.notFound);
        EXPECT_EQ(plan.stitched, c.stitched);
        // A picture is whole on the side of a seam that is not stitched.
        for (std::size_t seam = 0; seam + 1 < c.pictures.size(); ++seam) {
            if (plan.stitched[seam]) continue;
            EXPECT_EQ(plan.bands[seam].end, static_cast<std::int32_t>(c.pictures[seam].size()));
            EXPECT_EQ(plan.bands[seam + 1].begin, 0);
        }
    }
}

TEST(OverlapGeometry, HeaderAndFooterAreWhatEveryPictureOfTheRunHas) {
    // Three pictures share lines 1 to 3 at the top and 9 at the bottom; the
    // second also shares 4 with the first, which the third does not.
    const NumberedLines lines({{1, 2, 3, 4, 50, 51, 9}, {1, 2, 3, 4, 60, 9}, {1, 2, 3, 70, 71, 72, 73, 9}});
    const auto sizes = lines.sizes();
    EXPECT_EQ(commonHeader(lines, sizes, 0, 2), 3);
    EXPECT_EQ(commonHeader(lines, sizes, 0, 1), 4);
    EXPECT_EQ(commonFooter(lines, sizes, 0, 2, 3), 1);
    // Identical pictures: the header takes them whole and leaves no footer.
    const NumberedLines same({{1, 2, 3}, {1, 2, 3}});
    EXPECT_EQ(commonHeader(same, same.sizes(), 0, 1), 3);
    EXPECT_EQ(commonFooter(same, same.sizes(), 0, 1, 3), 0);
}

TEST(OverlapGeometry, TheLargestOverlapWinsWhenSeveralFit) {
    // The lower picture begins with eight lines the upper one ends with, and
    // with twenty that end it too: the longer band is the overlap.
    const Lines tail = counting(100, 20);
    const Lines upper = counting(1, 30) + slice(tail, 0, 12) + tail + slice(tail, 12, 8);
    const Lines lower = slice(tail, 12, 8) + counting(200, 30);
    const NumberedLines lines({upper, slice(tail, 0, 12) + tail + slice(tail, 12, 8) + counting(300, 5)});
    EXPECT_EQ(overlapLength(lines, 0, {0, static_cast<std::int32_t>(upper.size())}, 1, {0, 45}), 40);
    const NumberedLines shorter({upper, lower});
    EXPECT_EQ(overlapLength(shorter, 0, {0, static_cast<std::int32_t>(upper.size())}, 1, {0, 38}), 8);
}

}  // namespace
}  // namespace pixmora
