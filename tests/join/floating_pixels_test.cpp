// What floats over a page is compact: still pixels whose other views show the
// page float, unless they reach across more than half the width on a line
// (a band the app draws across the screen, such as a sticky header).
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "join/floating_pixels.h"
#include "join/stitched_chain.h"

namespace pixmora {
namespace {

constexpr std::int32_t kAcross = 100;
constexpr std::int32_t kLength = 60;
constexpr std::int32_t kStep = 15;
constexpr std::uint32_t kStillColour = 0xFF07C160;

// A page pixel: different on every line and column.
std::uint32_t pagePixel(std::int32_t line, std::int32_t x) {
    return 0xFF000000u | static_cast<std::uint32_t>((line * 37 + x * 11) & 0xFF) << 8 |
           static_cast<std::uint32_t>((line * 5 + x * 3) & 0xFF);
}

struct StillShape {
    std::int32_t width = 0;  // columns [0, width) of lines [20, 30) stay put
    std::vector<std::vector<std::uint32_t>> pixels;
    std::vector<std::uint8_t> still;
};

// Three screenshots of a page scrolled by kStep lines, with the shape over
// the page at the same place in each.
StillShape shapeOver(std::int32_t width) {
    StillShape shape{width, {}, std::vector<std::uint8_t>(kAcross * kLength, 0)};
    for (int k = 0; k < 3; ++k) {
        std::vector<std::uint32_t> shot;
        for (std::int32_t line = 0; line < kLength; ++line)
            for (std::int32_t x = 0; x < kAcross; ++x) {
                const bool over = line >= 20 && line < 30 && x < width;
                shot.push_back(over ? kStillColour : pagePixel(k * kStep + line, x));
                if (over) shape.still[pixelIndex(line, kAcross, x)] = 1;
            }
        shape.pixels.push_back(std::move(shot));
    }
    return shape;
}

std::vector<std::uint8_t> floatingOf(const StillShape& shape) {
    std::vector<ScanLines> pictures;
    for (const auto& shot : shape.pixels) pictures.push_back(ScanLines{kLength, kAcross, shot.data()});
    const std::vector<LineBand> bands = {{0, kLength}, {kLength - kStep, kLength}, {kLength - kStep, kLength}};
    const std::vector<LineBand> shown(3, LineBand{0, kLength});
    const std::vector<std::uint8_t> panel(kAcross, 0);
    const StillScreen screen{kAcross, kLength, 0, kLength, &shape.still, &panel, &shown, 0};
    return floatingPixels(pictures, StitchedChain(bands, 0, 2), screen);
}

TEST(FloatingPixels, AShapeFloatsUpToHalfTheWidthAndABandWiderDoesNot) {
    const struct {
        std::int32_t width;
        bool floats;
    } cases[] = {{30, true}, {50, true}, {52, false}, {100, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        const std::vector<std::uint8_t> floating = floatingOf(shapeOver(c.width));
        EXPECT_EQ(floating[pixelIndex(25, kAcross, 10)], c.floats ? 1 : 0);
        // The page beside and below it never floats.
        EXPECT_EQ(floating[pixelIndex(45, kAcross, 10)], 0);
    }
}

}  // namespace
}  // namespace pixmora
