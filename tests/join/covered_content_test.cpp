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

}  // namespace
}  // namespace pixmora
