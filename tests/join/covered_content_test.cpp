// A fixed side panel is shown once: still columns at a side of the screen,
// at least a sixteenth of its width; a narrower still strip is left as the
// screenshots have it.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "join/covered_content.h"

namespace pixmora {
namespace {

constexpr std::int32_t kAcross = 160;  // a sixteenth: 10 columns
constexpr std::int32_t kLength = 60;
constexpr std::int32_t kStep = 15;
constexpr std::uint32_t kPanelColour = 0xFF2B2F36;

std::uint32_t pagePixel(std::int32_t line, std::int32_t x) {
    return 0xFF000000u | static_cast<std::uint32_t>((line * 37 + x * 11) & 0xFF) << 8 |
           static_cast<std::uint32_t>((line * 5 + x * 3) & 0xFF);
}

// The patches of three screenshots of a page scrolled by kStep lines, with a
// still strip `width` columns wide at the left: the panel's colour, a light
// mark every twelve lines (its icons).
std::vector<LinePatch> patchesWithStrip(std::int32_t width) {
    std::vector<std::vector<std::uint32_t>> shots;
    RunFurniture furniture;
    furniture.still.assign(static_cast<std::size_t>(kAcross * kLength), 0);
    for (int k = 0; k < 3; ++k) {
        std::vector<std::uint32_t> shot;
        for (std::int32_t line = 0; line < kLength; ++line)
            for (std::int32_t x = 0; x < kAcross; ++x) {
                if (x >= width) {
                    shot.push_back(pagePixel(k * kStep + line, x));
                    continue;
                }
                shot.push_back(line % 12 == 3 && x > 2 ? 0xFF8A93A3 : kPanelColour);
                furniture.still[pixelIndex(line, kAcross, x)] = 1;
            }
        shots.push_back(std::move(shot));
    }
    std::vector<ScanLines> pictures;
    for (const auto& shot : shots) pictures.push_back(ScanLines{kLength, kAcross, shot.data()});
    furniture.content.assign(3, LineBand{0, kLength});
    const std::vector<LineBand> bands = {{0, kLength}, {kLength - kStep, kLength}, {kLength - kStep, kLength}};
    const std::vector<bool> stitched = {true, true};
    return uncoverContent(pictures, 0, 2, furniture, {furniture.content, bands, stitched});
}

TEST(CoveredContent, ASidePanelIsAtLeastASixteenthOfTheWidth) {
    // A panel: below the first screenshot its icons give way to its colour.
    const std::vector<LinePatch> panel = patchesWithStrip(10);
    ASSERT_FALSE(panel.empty());
    for (const LinePatch& patch : panel) {
        EXPECT_NE(patch.picture, 0u);
        EXPECT_EQ(patch.from, -1);
        EXPECT_EQ(patch.colour, kPanelColour);
        EXPECT_LT(patch.end, 11);
    }
    // A strip a column narrower is the page's as the screenshots show it.
    EXPECT_EQ(patchesWithStrip(9), std::vector<LinePatch>{});
}

// The first of three screenshots (the page white but for marks in the
// middle) with a scroll indicator in the right edge strip over rows only it
// shows, and a page avatar from further in touching it on `touching` of its
// ten rows: the lines of the indicator given way to the page's white.
int indicatorLinesTakenOut(int touching) {
    constexpr std::uint32_t kWhite = 0xFFFFFFFF;
    std::vector<std::vector<std::uint32_t>> shots;
    for (int k = 0; k < 3; ++k) {
        std::vector<std::uint32_t> shot;
        for (std::int32_t line = 0; line < kLength; ++line)
            for (std::int32_t x = 0; x < kAcross; ++x) {
                const std::int32_t page = k * kStep + line;
                std::uint32_t pixel = x >= 20 && x < 130 ? pagePixel(page, x) : kWhite;
                if (page >= 2 && page < 2 + touching && x >= 140 && x < 157) pixel = 0xFF4A90D9;  // the avatar
                if (k == 0 && line >= 2 && line < 12 && (x == 157 || x == 158)) pixel = 0xFFA8A8A8;
                shot.push_back(pixel);
            }
        shots.push_back(std::move(shot));
    }
    std::vector<ScanLines> pictures;
    for (const auto& shot : shots) pictures.push_back(ScanLines{kLength, kAcross, shot.data()});
    RunFurniture furniture;
    furniture.still.assign(static_cast<std::size_t>(kAcross * kLength), 0);
    furniture.content.assign(3, LineBand{0, kLength});
    const std::vector<LineBand> bands = {{0, kLength}, {kLength - kStep, kLength}, {kLength - kStep, kLength}};
    const std::vector<bool> stitched = {true, true};
    int lines = 0;
    for (const LinePatch& patch : uncoverContent(pictures, 0, 2, furniture, {furniture.content, bands, stitched}))
        if (patch.picture == 0 && patch.begin <= 157 && patch.end >= 159 && patch.colour == kWhite) ++lines;
    return lines;
}

TEST(CoveredContent, AnIndicatorOverRowsOnlyOneScreenshotShowsGoesWhereItStaysApart) {
    EXPECT_EQ(indicatorLinesTakenOut(0), 10);
    EXPECT_EQ(indicatorLinesTakenOut(5), 10);  // apart on half its rows
    EXPECT_EQ(indicatorLinesTakenOut(6), 0);
}

// A band of a light grey across the whole screen (a month's header in a
// gallery) over rows only the first of three screenshots shows, where the
// right edge strip is white but for its inner columns, which are usually of
// the band's grey (a card's edge): the band reaches inwards from the edge,
// so it is the page's, not an indicator; it keeps its edge pixels.
TEST(CoveredContent, ABandAcrossTheScreenOverRowsOnlyOneScreenshotShowsKeepsItsEdge) {
    constexpr std::uint32_t kWhite = 0xFFFFFFFF;
    constexpr std::uint32_t kBand = 0xFFF8F8F8;
    std::vector<std::vector<std::uint32_t>> shots;
    for (int k = 0; k < 3; ++k) {
        std::vector<std::uint32_t> shot;
        for (std::int32_t line = 0; line < kLength; ++line)
            for (std::int32_t x = 0; x < kAcross; ++x) {
                std::uint32_t pixel = x >= 20 && x < 130 ? pagePixel(k * kStep + line, x) : kWhite;
                if (x >= 130 && x < 157) pixel = kBand;
                if (k == 0 && line >= 2 && line < 12) pixel = kBand;
                shot.push_back(pixel);
            }
        shots.push_back(std::move(shot));
    }
    std::vector<ScanLines> pictures;
    for (const auto& shot : shots) pictures.push_back(ScanLines{kLength, kAcross, shot.data()});
    RunFurniture furniture;
    furniture.still.assign(static_cast<std::size_t>(kAcross * kLength), 0);
    furniture.content.assign(3, LineBand{0, kLength});
    const std::vector<LineBand> bands = {{0, kLength}, {kLength - kStep, kLength}, {kLength - kStep, kLength}};
    const std::vector<bool> stitched = {true, true};
    for (const LinePatch& patch : uncoverContent(pictures, 0, 2, furniture, {furniture.content, bands, stitched}))
        EXPECT_FALSE(patch.picture == 0 && patch.line < 12 && patch.end > 157) << "line " << patch.line;
}

}  // namespace
}  // namespace pixmora
