// Something over the page in one screenshot only: where two screenshots'
// overlap differs in one compact region, and which of the two has something
// over the page there. Small pictures of text-like lines, a box of one
// colour for the toast.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "join/apart_holder.h"
#include "join/apart_region.h"

namespace pixmora {
namespace {

constexpr std::int32_t kAcross = 64;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr std::uint32_t kToast = 0xFF4C4C4C;

// Bits spread widely from two numbers.
std::uint32_t mixed(std::uint32_t a, std::uint32_t b) {
    std::uint32_t h = a * 2654435761u ^ b * 40503u;
    h = (h ^ (h >> 15)) * 0x2C1B3C6Du;
    return h ^ (h >> 12);
}

// A page of text-like lines: about a third of each line's pixels ink in
// colours spread widely, the rest white.
std::uint32_t pagePixel(std::int32_t line, std::int32_t x) {
    const std::uint32_t h = mixed(static_cast<std::uint32_t>(line) + 1, static_cast<std::uint32_t>(x));
    return h % 3 == 0 ? 0xFF000000u | (h >> 8) : kWhite;
}

// Page lines [from, from + length), with a toast box over lines [top, top +
// rows) of the screen, columns [16, 48), when rows > 0.
struct Screen {
    std::vector<std::uint32_t> pixels;
    ScanLines lines;
};
Screen screenOf(std::int32_t from, std::int32_t length, std::int32_t top = 0, std::int32_t rows = 0) {
    Screen screen;
    for (std::int32_t line = 0; line < length; ++line)
        for (std::int32_t x = 0; x < kAcross; ++x) {
            const bool toast = line >= top && line < top + rows && x >= 16 && x < 48;
            screen.pixels.push_back(toast ? kToast : pagePixel(from + line, x));
        }
    screen.lines = ScanLines{length, kAcross, nullptr, false};
    return screen;
}
const ScanLines& linesOf(Screen& screen) {
    screen.lines.pixels = screen.pixels.data();
    return screen.lines;
}

// Upper: page lines 0-99; lower: page lines 40-139, so that the last 60 lines
// of the upper are the first 60 of the lower.
TEST(ApartRegion, ARegionIsAtMostAThirdOfTheOverlapsLines) {
    for (const std::int32_t rows : {20, 21}) {
        SCOPED_TRACE(rows);
        Screen upper = screenOf(0, 100);
        Screen lower = screenOf(40, 100, 10, rows);
        const ScreenRegion region = regionApartAt(linesOf(upper), 40, linesOf(lower), 0, 60, {});
        if (rows * kMostApartOneIn <= 60)
            EXPECT_EQ(region, (ScreenRegion{{10, 10 + rows}, 16, 48}));
        else
            EXPECT_TRUE(region.empty());
    }
}

TEST(ApartRegion, APairThatFitsButForAToastIsFittedWithItLeftOut) {
    Screen upper = screenOf(0, 100);
    Screen lower = screenOf(40, 100, 10, 16);
    const ApartFit apart = fitApartFromRegion(linesOf(upper), {0, 100}, linesOf(lower), {0, 100}, {});
    ASSERT_TRUE(apart.fit.found);
    EXPECT_EQ(apart.fit.overlap, 60);
    EXPECT_EQ(apart.region, (ScreenRegion{{10, 26}, 16, 48}));
}

struct HolderCase {
    const char* name;
    bool toastInUpper;
    bool thirdView;
    RegionHolder holder;
};

TEST(ApartRegion, TheScreenshotWithTheToastIsToldByAThirdViewOrItsRim) {
    const std::vector<HolderCase> cases = {
        {"a third view sides with the upper picture", false, true, RegionHolder::lower},
        {"a third view sides with the lower picture", true, true, RegionHolder::upper},
        {"the toast's rim in the lower picture", false, false, RegionHolder::lower},
        {"the toast's rim in the upper picture", true, false, RegionHolder::upper},
    };
    for (const HolderCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The toast on the lower picture's lines 10-25, the upper's 50-65.
        Screen upper = c.toastInUpper ? screenOf(0, 100, 50, 16) : screenOf(0, 100);
        Screen lower = c.toastInUpper ? screenOf(40, 100) : screenOf(40, 100, 10, 16);
        Screen third = screenOf(20, 100);
        std::vector<RegionView> views;
        if (c.thirdView) views.push_back({&linesOf(third), 20, {0, 100}});
        const ScreenRegion region{{10, 26}, 16, 48};
        EXPECT_EQ(regionHolder(linesOf(upper), 40, linesOf(lower), region, views), c.holder);
    }
}

// A region over which both pictures show something page-like (rows of the
// page from elsewhere) has no rim that stands apart: nothing decides.
TEST(ApartRegion, WithoutAThirdViewOrARimNothingDecides) {
    Screen upper = screenOf(0, 100);
    Screen lower = screenOf(40, 100);
    for (std::int32_t line = 10; line < 26; ++line)
        for (std::int32_t x = 16; x < 48; ++x)
            lower.pixels[static_cast<std::size_t>(line * kAcross + x)] = pagePixel(line + 400, x);
    const ScreenRegion region{{10, 26}, 16, 48};
    EXPECT_EQ(regionHolder(linesOf(upper), 40, linesOf(lower), region, {}), RegionHolder::undecided);
}

}  // namespace
}  // namespace pixmora
