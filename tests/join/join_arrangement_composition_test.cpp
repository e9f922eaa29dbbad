// The grid and the joins that keep proportions, composed and encoded: the
// pixels of the real output.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "imaging/guid_text.h"
#include "join/join_composition.h"
#include "tests/support/composition_support.h"
#include "tests/support/reference_composition.h"
#include "tests/support/test_pictures.h"

namespace pixmora {
namespace {

using testing::Picture;

constexpr std::uint32_t kBlue = 0xFF0000FF;
constexpr std::uint32_t kYellow = 0xFFFFFF00;
constexpr std::uint32_t kCyan = 0xFF00FFFF;
constexpr std::uint32_t kMagenta = 0xFFFF00FF;
constexpr std::uint32_t kGreen = 0xFF00FF00;
constexpr std::uint32_t kBarWindowsColour = 0x000000FF;  // red in the colour picker
// What kBarWindowsColour reads back as once composed and decoded: the settings colour keeps red in
// its low byte, while decoded pixels are ARGB with red in bits 16 to 23.
constexpr std::uint32_t kBar = 0xFFFF0000;

using ArrangedJoin = testing::PictureFolderTest;

// One expected pixel of the decoded output, at column x and row y, as opaque ARGB.
struct PixelCheck {
    int x, y;
    std::uint32_t argb;
};

// One composition run: the fields are copied one by one into JoinSettings in the loop below, and
// width and height are the canvas size the decoded picture must have.
struct ArrangedCase {
    const char* name;
    std::vector<std::optional<Picture>> pictures;  // the first as PNG, the others as BMP
    int count;
    bool grid, stacked, keep, border;
    // Grid columns and rows, zero in the cases without grid.
    int columns, rows;
    double thickness;
    int width, height;
    std::vector<PixelCheck> pixels;
};

// Wrapped in an optional so a case can list std::nullopt for a slot left empty.
std::optional<Picture> solid(int width, int height, std::uint32_t argb) {
    return testing::solidPicture(width, height, argb);
}

TEST_F(ArrangedJoin, PicturesFillsAndBarsLandWhereTheArrangementPutsThem) {
    // In the first case the cells are 40 x 30 and the canvas is 2 x 2 of them, 80 x 60. A bar 2
    // thick centred on the seam at x = 40 covers columns 39 and 40, and the one at y = 30 covers
    // rows 29 and 30. The 20 x 30 yellow is stretched to fill columns 40 to 79, and the fourth,
    // empty cell is painted in the bar colour. In the kept case the yellow keeps its shape, 20 x
    // 30 centred at columns 50 to 69, and the 40 x 10 cyan sits at rows 40 to 49.
    const std::vector<ArrangedCase> cases = {
        {"grid, three: two on top, one below at the left, the fourth cell in the bar colour",
         {solid(40, 30, kBlue), solid(20, 30, kYellow), solid(40, 10, kCyan)},
         3,
         true,
         false,
         false,
         false,
         2,
         2,
         2,
         80,
         60,
         {{10, 10, kBlue},
          {38, 15, kBlue},
          {39, 15, kBar},
          {40, 15, kBar},
          {41, 15, kYellow},
          {79, 28, kYellow},
          {20, 28, kBlue},
          {20, 29, kBar},
          {20, 30, kBar},
          {20, 31, kCyan},
          {38, 59, kCyan},
          {60, 45, kBar},
          {79, 59, kBar},
          {41, 31, kBar}}},
        {"grid, kept: each fitted and centred in its cell, the rest in the bar colour",
         {solid(40, 30, kBlue), solid(20, 30, kYellow), solid(40, 10, kCyan)},
         3,
         true,
         false,
         true,
         false,
         2,
         2,
         0,
         80,
         60,
         {{0, 0, kBlue},
          {39, 29, kBlue},
          {49, 15, kBar},
          {50, 15, kYellow},
          {69, 15, kYellow},
          {70, 15, kBar},
          {20, 39, kBar},
          {20, 40, kCyan},
          {20, 49, kCyan},
          {20, 50, kBar},
          {60, 45, kBar}}},
        {"grid, four, border",
         {solid(10, 10, kBlue), solid(10, 10, kYellow), solid(10, 10, kCyan), solid(10, 10, kMagenta)},
         4,
         true,
         false,
         false,
         true,
         2,
         2,
         2,
         20,
         20,
         {{4, 4, kBlue},
          {13, 4, kYellow},
          {4, 13, kCyan},
          {13, 13, kMagenta},
          {9, 4, kBar},
          {4, 10, kBar},
          {19, 4, kBar},
          {4, 19, kBar},
          {17, 17, kMagenta}}},
        {"grid of five in three columns",
         {solid(10, 10, kBlue), solid(10, 10, kYellow), solid(10, 10, kCyan), solid(10, 10, kMagenta),
          solid(10, 10, kGreen)},
         4,
         true,
         false,
         false,
         false,
         3,
         2,
         0,
         30,
         20,
         {{5, 5, kBlue}, {15, 5, kYellow}, {25, 5, kCyan}, {5, 15, kMagenta}, {15, 15, kGreen}, {25, 15, kBar}}},
        {"side by side, kept: scaled to the tallest's height",
         {solid(40, 30, kBlue), solid(20, 60, kYellow)},
         2,
         false,
         false,
         true,
         false,
         0,
         0,
         0,
         100,
         60,
         {{0, 0, kBlue}, {79, 59, kBlue}, {80, 0, kYellow}, {99, 59, kYellow}}},
        {"stacked, kept: scaled to the widest's width",
         {solid(40, 30, kBlue), solid(20, 60, kYellow)},
         2,
         false,
         true,
         true,
         false,
         0,
         0,
         2,
         40,
         150,
         {{20, 28, kBlue}, {20, 29, kBar}, {20, 30, kBar}, {20, 31, kYellow}, {39, 149, kYellow}, {0, 0, kBlue}}},
        {"side by side, kept, border, slot 2 empty: slots 1 and 3 side by side",
         {solid(10, 10, kBlue), std::nullopt, solid(20, 10, kYellow)},
         2,
         false,
         false,
         true,
         true,
         0,
         0,
         2,
         30,
         10,
         {{5, 5, kBlue}, {15, 5, kYellow}, {5, 9, kBar}, {29, 0, kBar}}},
    };
    for (const ArrangedCase& c : cases) {
        SCOPED_TRACE(c.name);
        JoinSettings settings;
        for (std::size_t k = 0; k < c.pictures.size(); ++k) {
            // An empty entry leaves its slot path unset, so the pictures after it keep their slot
            // numbers, as in the last case where slot 3 follows an empty slot 2.
            if (!c.pictures[k]) continue;
            // Only the first picture is PNG, so the PNG output checked below follows it and not
            // the BMPs.
            const std::string path =
                k == 0 ? write("first.png", *c.pictures[k], kPngFormatText)
                       : write("picture" + std::to_string(k + 1) + ".bmp", *c.pictures[k], kBmpFormatText);
            // Pictures past the last fixed slot are appended to morePaths, keeping their order.
            if (k < settings.slotPaths.size())
                settings.slotPaths[k] = path;
            else
                settings.morePaths.push_back(path);
        }
        settings.count = c.count;
        settings.grid = c.grid;
        settings.stacked = c.stacked;
        settings.keepProportions = c.keep;
        settings.border = c.border;
        settings.gridColumns = c.columns;
        settings.gridRows = c.rows;
        settings.thickness = c.thickness;
        settings.colour = kBarWindowsColour;

        const ComposedPicture result = composeJoin(settings);
        // An ASSERT inside the loop returns from the whole test, so a failing case skips the cases
        // after it.
        ASSERT_EQ(result.problem, ComposeProblem::none);
        const auto decoded = testing::decodePicture(result.bytes);
        ASSERT_TRUE(decoded.loaded);
        EXPECT_EQ(decoded.format, kPngFormatText);
        ASSERT_EQ(decoded.picture.width, c.width);
        ASSERT_EQ(decoded.picture.height, c.height);
        for (const PixelCheck& p : c.pixels)
            EXPECT_EQ(decoded.picture.at(p.x, p.y), p.argb) << "at " << p.x << "," << p.y;
    }
}

// A picture kept at its own size in a grid cell or a row is copied, not
// resampled: noise comes out bit for bit beside a picture that is scaled.
TEST_F(ArrangedJoin, PicturesAtTheirOwnSizeComeOutExactly) {
    const Picture noise = testing::noisePicture(48, 32, 7);
    for (const bool grid : {false, true}) {
        SCOPED_TRACE(grid ? "grid" : "side by side");
        JoinSettings settings;
        settings.slotPaths[0] = write("noise.png", noise, kPngFormatText);
        settings.slotPaths[1] = write("small.png", testing::solidPicture(12, 16, kBlue), kPngFormatText);
        settings.count = 2;
        settings.grid = grid;
        settings.keepProportions = true;
        settings.border = false;
        settings.thickness = 0;
        const auto decoded = testing::decodePicture(composeJoin(settings).bytes);
        ASSERT_TRUE(decoded.loaded);
        // Every pixel of the noise, at the canvas origin, must match exactly; any resampling of
        // the 48 x 32 picture would change some of them.
        for (int y = 0; y < noise.height; ++y)
            for (int x = 0; x < noise.width; ++x) ASSERT_EQ(decoded.picture.at(x, y), noise.at(x, y)) << x << "," << y;
        // The 12 x 16 picture at the noise's height is 24 x 32.
        EXPECT_EQ(decoded.picture.width, grid ? 96 : 72);
        // Side by side the width is 48 + 24 = 72. In the grid the cells take the noise's 48 x 32,
        // so two across make 96, and the 24 x 32 picture is centred in the second cell, (48 - 24)
        // / 2 = 12 columns in, so its first column is 60.
        EXPECT_EQ(decoded.picture.at(48 + (grid ? 12 : 0), 0), kBlue);
    }
}

}  // namespace
}  // namespace pixmora
