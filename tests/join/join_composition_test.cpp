/*
 * Drives composeJoin from files on disk to encoded bytes. Each test writes pictures into a
 * temporary folder through the fixture and puts their paths into JoinSettings slots. It then
 * composes and decodes the bytes to check format, size and chosen pixels, or, when nothing is
 * made, the problem code and its text. The cases cover stretched joins side by side and stacked
 * with their bars, exact copying of unstretched pictures, how slot 1 or the first filled slot
 * decides format and resolution, the JPEG size limit, GIF output, and the failures before any
 * canvas is made.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "imaging/guid_text.h"
#include "join/join_composition.h"
#include "tests/support/composition_support.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/test_pictures.h"

namespace pixmora {
namespace {

using testing::Picture;

constexpr std::uint32_t kBlue = 0xFF0000FF;
constexpr std::uint32_t kYellow = 0xFFFFFF00;
constexpr std::uint32_t kCyan = 0xFF00FFFF;
constexpr std::uint32_t kMagenta = 0xFFFF00FF;
constexpr std::uint32_t kBarWindowsColour = 0x000000FF;  // red in the colour picker
// How kBarWindowsColour reads back in ARGB; the settings value holds red in its low byte.
constexpr std::uint32_t kBar = 0xFFFF0000;

using JoinComposition = testing::PictureFolderTest;

struct PixelCheck {
    int x, y;
    std::uint32_t argb;
};

// Width and height are the canvas size the decoded picture must have.
struct EndToEndCase {
    const char* name;
    std::vector<std::optional<Picture>> slots;  // slot 1 as PNG, the others as BMP
    int count;
    bool stacked, border;
    double thickness;
    int width, height;
    std::vector<PixelCheck> pixels;
};

TEST_F(JoinComposition, LosslessPicturesLandInTheirCellsWithTheBarsOverThem) {
    const auto solid = [](int w, int h, std::uint32_t argb) {
        return std::optional(testing::solidPicture(w, h, argb));
    };
    // First case: the cell is 40 x 30, the largest width and height, so the 20 x 10 yellow is
    // stretched to 40 x 30 and the canvas is 80 x 30. The seam bar, 4 thick and centred on x = 40,
    // covers columns 38 to 41. The border adds bars inside the right and bottom edges, at columns
    // 76 to 79 and rows 26 to 29, drawn over the pictures. In the stacked case the 30 x 40 cells
    // put bars over rows 39 and 40, and rows 79 and 80.
    const std::vector<EndToEndCase> cases = {
        {"side by side, two, border",
         {solid(40, 30, kBlue), solid(20, 10, kYellow)},
         2,
         false,
         true,
         4,
         80,
         30,
         {{37, 15, kBlue},
          {38, 15, kBar},
          {41, 15, kBar},
          {42, 15, kYellow},
          {75, 15, kYellow},
          {76, 15, kBar},
          {79, 0, kBar},
          {20, 25, kBlue},
          {20, 26, kBar},
          {60, 29, kBar},
          {0, 0, kBlue}}},
        {"stacked, three, no border, cell from different slots",
         {solid(30, 20, kBlue), solid(10, 40, kYellow), solid(30, 10, kCyan)},
         3,
         true,
         false,
         2,
         30,
         120,
         {{15, 38, kBlue},
          {15, 39, kBar},
          {15, 40, kBar},
          {15, 41, kYellow},
          {15, 78, kYellow},
          {15, 79, kBar},
          {15, 80, kBar},
          {15, 81, kCyan},
          {29, 100, kCyan},
          {0, 100, kCyan},
          {29, 0, kBlue}}},
        {"odd thickness straddles the seam",
         {solid(20, 20, kBlue), solid(20, 20, kYellow)},
         2,
         false,
         false,
         3,
         40,
         20,
         {{17, 10, kBlue}, {19, 10, kBar}, {20, 10, kBar}, {22, 10, kYellow}, {39, 19, kYellow}}},
        {"thickness 0 draws no bar",
         {solid(20, 20, kBlue), solid(20, 20, kYellow)},
         2,
         false,
         true,
         0,
         40,
         20,
         {{19, 10, kBlue}, {20, 10, kYellow}, {39, 19, kYellow}, {0, 19, kBlue}}},
        {"one picture stretched to the larger slot 2 size, edge bars only",
         {solid(10, 10, kBlue), solid(30, 20, kYellow)},
         1,
         true,
         true,
         1,
         30,
         20,
         {{15, 10, kBlue}, {0, 0, kBlue}, {25, 15, kBlue}, {29, 5, kBar}, {5, 19, kBar}}},
        {"width and height taken apart",
         {testing::quadrantPicture(40, 10, kBlue, kYellow, kCyan, kMagenta), solid(10, 40, kCyan)},
         2,
         false,
         false,
         0,
         80,
         40,
         {{10, 10, kBlue}, {30, 10, kYellow}, {10, 30, kCyan}, {30, 30, kMagenta}, {60, 5, kCyan}, {60, 35, kCyan}}},
        {"slot 2 never filled: slots 1 and 3 side by side",
         {solid(20, 20, kBlue), std::nullopt, solid(20, 20, kCyan)},
         2,
         false,
         false,
         0,
         40,
         20,
         {{10, 10, kBlue}, {30, 10, kCyan}}},
    };
    // In the other cases the cell's width and height come from different slots (40 across from
    // slot 1, 40 high from slot 2), so the quadrant picture's quarters meet at (20, 20). With
    // count 1 only slot 1 is drawn, yet it fills the 30 x 20 taken from slot 2. Thickness 0 draws
    // nothing over the seam.
    for (const EndToEndCase& c : cases) {
        SCOPED_TRACE(c.name);
        JoinSettings settings;
        for (std::size_t k = 0; k < c.slots.size(); ++k) {
            if (!c.slots[k]) continue;
            // The slot index equals the case's index, so a nullopt leaves that slot path unset.
            settings.slotPaths[k] = k == 0
                                        ? write("slot1.png", *c.slots[k], kPngFormatText)
                                        : write("slot" + std::to_string(k + 1) + ".bmp", *c.slots[k], kBmpFormatText);
        }
        settings.count = c.count;
        settings.stacked = c.stacked;
        settings.border = c.border;
        settings.thickness = c.thickness;
        settings.colour = kBarWindowsColour;

        const ComposedPicture result = composeJoin(settings);
        ASSERT_EQ(result.problem, ComposeProblem::none);
        const auto decoded = testing::decodePicture(result.bytes);
        ASSERT_TRUE(decoded.loaded);
        EXPECT_EQ(decoded.format, kPngFormatText);
        ASSERT_EQ(decoded.picture.width, c.width);
        ASSERT_EQ(decoded.picture.height, c.height);
        // The sizes reported with the result must agree with the decoded bytes.
        EXPECT_EQ(result.width, c.width);
        EXPECT_EQ(result.height, c.height);
        for (const PixelCheck& p : c.pixels)
            EXPECT_EQ(decoded.picture.at(p.x, p.y), p.argb) << "at " << p.x << "," << p.y;
    }
}

// A stretched picture is sampled only inside itself: its last row and column
// keep its colour instead of blending in the canvas behind the cell. A
// picture drawn at its own size comes out bit for bit.
TEST_F(JoinComposition, StretchedPicturesKeepTheirEdgesAndUnstretchedOnesStayExact) {
    // The 400 x 300 noise is larger than the 300 x 200 yellow, so the cell is 400 x 300 and only
    // the yellow is stretched.
    Picture noise{400, 300, {}};
    std::uint32_t state = 12345;
    for (int i = 0; i < noise.width * noise.height; ++i) {
        // A linear congruential step; each pixel is opaque, with the state's upper 24 bits as its
        // colour.
        state = state * 1103515245u + 12345u;
        noise.pixels.push_back(0xFF000000 | (state >> 8));
    }
    for (const bool stacked : {false, true}) {
        SCOPED_TRACE(stacked ? "stacked" : "side by side");
        JoinSettings settings;
        settings.slotPaths[0] = write("yellow.png", testing::solidPicture(300, 200, kYellow), kPngFormatText);
        settings.slotPaths[1] = write("noise.bmp", noise, kBmpFormatText);
        settings.count = 2;
        settings.stacked = stacked;
        settings.border = false;
        settings.thickness = 0;
        const ComposedPicture result = composeJoin(settings);
        ASSERT_EQ(result.problem, ComposeProblem::none);
        const auto decoded = testing::decodePicture(result.bytes);
        ASSERT_TRUE(decoded.loaded);
        // The noise sits in the second cell, 400 across or 300 down.
        const int offsetX = stacked ? 0 : 400;
        const int offsetY = stacked ? 300 : 0;
        // A shared counter keeps the failure output short: the yellow is reported while the count
        // is at most 3 and the noise while it is at most 6, and the final check fails on any
        // mismatch.
        int wrong = 0;
        for (int y = 0; y < 300; ++y) {
            for (int x = 0; x < 400; ++x) {
                if (decoded.picture.at(x, y) != kYellow && ++wrong <= 3)
                    ADD_FAILURE() << "stretched cell at " << x << "," << y << ": " << std::hex
                                  << decoded.picture.at(x, y);
                if (decoded.picture.at(offsetX + x, offsetY + y) != noise.at(x, y) && ++wrong <= 6)
                    ADD_FAILURE() << "unstretched cell at " << x << "," << y;
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

TEST_F(JoinComposition, JpegExampleGivesJpegBytesOfTheJoinedSize) {
    JoinSettings settings;
    settings.slotPaths[0] = write("a.jpg", testing::solidPicture(400, 300, kBlue), kJpegFormatText);
    settings.slotPaths[1] = write("b.png", testing::solidPicture(200, 100, kYellow), kPngFormatText);
    settings.count = 2;
    settings.thickness = 4;
    settings.colour = kBarWindowsColour;
    const ComposedPicture result = composeJoin(settings);
    // Slot 1 is JPEG, so the output is JPEG even though slot 2 is PNG.
    EXPECT_EQ(result.format, kJpegFormatText);
    const auto decoded = testing::decodePicture(result.bytes);
    ASSERT_TRUE(decoded.loaded);
    EXPECT_EQ(decoded.format, kJpegFormatText);
    // The cell is 400 x 300 from slot 1, with the yellow stretched into it: 800 x 300. The bars at
    // column 798 and row 298 are edge bars, though border is not set here.
    ASSERT_EQ(decoded.picture.width, 800);
    ASSERT_EQ(decoded.picture.height, 300);
    for (const PixelCheck& p : std::vector<PixelCheck>{{200, 150, kBlue},
                                                       {600, 150, kYellow},
                                                       {399, 150, kBar},
                                                       {400, 150, kBar},
                                                       {798, 150, kBar},
                                                       {600, 298, kBar}})
        EXPECT_LE(testing::colourDistance(decoded.picture.at(p.x, p.y), p.argb), 48) << "at " << p.x << "," << p.y;
}

// A JPEG (or GIF) file holds at most 65535 pixels either way: a join taller
// than that is refused with its reason, not as a failed encoding; as PNG it
// is made.
TEST_F(JoinComposition, AJoinTallerThanJpegCanHoldSaysSo) {
    JoinSettings settings;
    // Two pictures 33000 high, stacked, make 66000 rows, over the 65535 limit.
    settings.slotPaths[0] = write("a.jpg", testing::solidPicture(2, 33000, kBlue), kJpegFormatText);
    settings.slotPaths[1] = write("b.jpg", testing::solidPicture(2, 33000, kYellow), kJpegFormatText);
    settings.count = 2;
    settings.stacked = true;
    const ComposedPicture refused = composeJoin(settings);
    EXPECT_EQ(refused.problem, ComposeProblem::tooLargeForFormat);
    // Refused before encoding: no bytes, only a problem code with its own text.
    EXPECT_TRUE(refused.bytes.empty());
    EXPECT_EQ(composeProblemText(refused.problem), "图片太大：JPEG和GIF格式的宽和高最多65535像素");
    // The same join as PNG is made at the full 66000 rows.
    settings.outputFormat = std::string(kPngFormatText);
    const ComposedPicture made = composeJoin(settings);
    ASSERT_EQ(made.problem, ComposeProblem::none);
    const auto decoded = testing::decodePicture(made.bytes);
    ASSERT_TRUE(decoded.loaded);
    EXPECT_EQ(decoded.picture.height, 66000);
}

TEST_F(JoinComposition, KeepsSlotOnesFormatWhateverTheOthersAre) {
    for (const char* format : {kPngFormatText, kBmpFormatText}) {
        JoinSettings settings;
        // The name has no extension; the expected output format is still the one written.
        settings.slotPaths[0] = write("first", testing::solidPicture(8, 8, kBlue), format);
        settings.slotPaths[1] = write("second.jpg", testing::solidPicture(8, 8, kCyan), kJpegFormatText);
        settings.count = 2;
        const ComposedPicture result = composeJoin(settings);
        EXPECT_EQ(result.format, format);
        EXPECT_EQ(testing::decodePicture(result.bytes).format, format);
    }
}

// A GIF in slot 1 gives a GIF file holding the joined picture, its colours
// mapped to a palette.
TEST_F(JoinComposition, GifInSlotOneGivesAGifOfTheJoin) {
    JoinSettings settings;
    // A one-frame GIF built in memory and written as raw bytes.
    settings.slotPaths[0] = writeBytes("first.gif", testing::gifPicture({testing::solidPicture(20, 10, kBlue)}));
    settings.slotPaths[1] = write("second.png", testing::solidPicture(20, 10, kYellow), kPngFormatText);
    settings.count = 2;
    settings.thickness = 2;
    settings.colour = kBarWindowsColour;
    const ComposedPicture result = composeJoin(settings);
    ASSERT_EQ(result.problem, ComposeProblem::none);
    const auto decoded = testing::decodePicture(result.bytes);
    ASSERT_TRUE(decoded.loaded);
    EXPECT_EQ(decoded.format, kGifFormatText);
    // Two 20 x 10 cells side by side; the bars 2 thick cover columns 19 and 20, and run along the
    // right and bottom edges.
    ASSERT_EQ(decoded.picture.width, 40);
    ASSERT_EQ(decoded.picture.height, 10);
    // GIF colours go through a palette, so a small distance is allowed.
    for (const PixelCheck& p :
         {PixelCheck{5, 5, kBlue}, PixelCheck{18, 2, kBlue}, PixelCheck{19, 5, kBar}, PixelCheck{20, 5, kBar},
          PixelCheck{30, 3, kYellow}, PixelCheck{38, 5, kBar}, PixelCheck{10, 9, kBar}})
        EXPECT_LE(testing::colourDistance(decoded.picture.at(p.x, p.y), p.argb), 8) << "at " << p.x << "," << p.y;
}

TEST_F(JoinComposition, NoPictureWhenSlotOneCannotGiveOne) {
    const std::string picture = write("b.png", testing::solidPicture(8, 8, kBlue), kPngFormatText);
    const std::string text = writeBytes("notes.png", ByteArray{'h', 'e', 'l', 'l', 'o'});
    // A metafile in slot 1 fails with noEncoder, not with noFirstSlotPicture as the missing file
    // and the text file do.
    const std::string metafile = folder.file("drawing.emf");
    testing::writeMetafile(testing::textPath(metafile));
    struct Case {
        const char* name;
        std::optional<std::string> slot1;
        int count;
        ComposeProblem problem;
    };
    for (const Case& c : {Case{"missing file", folder.file("gone.png"), 2, ComposeProblem::noFirstSlotPicture},
                          Case{"not a picture", text, 2, ComposeProblem::noFirstSlotPicture},
                          Case{"a metafile has no encoder", metafile, 2, ComposeProblem::noEncoder},
                          Case{"no slot counts as filled", picture, 0, ComposeProblem::emptyCanvas}}) {
        SCOPED_TRACE(c.name);
        JoinSettings settings;
        settings.slotPaths[0] = c.slot1;
        settings.slotPaths[1] = picture;
        // A count of 0 gives emptyCanvas even with both slots filled.
        settings.count = c.count;
        const ComposedPicture result = composeJoin(settings);
        EXPECT_EQ(result.problem, c.problem) << result.format;
        EXPECT_TRUE(result.bytes.empty());
        EXPECT_FALSE(composeProblemText(c.problem).empty());
    }
    // No slot filled at all.
    EXPECT_EQ(composeJoin(JoinSettings{}).problem, ComposeProblem::noFirstSlotPicture);
}

// With slot 1 empty, the first filled slot's picture gives the file its
// format and resolution, in a row as in the grid, where slot 1's cell stays
// in the bar colour.
TEST_F(JoinComposition, TheFirstFilledSlotGivesFormatAndResolution) {
    JoinSettings settings;
    // Slot 1 stays empty; slot 2's JPEG at 300 dpi decides both the output format and its
    // resolution.
    settings.slotPaths[1] =
        write("photo.jpg", testing::withDpi(testing::solidPicture(40, 30, kBlue), 300), kJpegFormatText);
    settings.slotPaths[2] = write("logo.png", testing::solidPicture(40, 30, kYellow), kPngFormatText);
    settings.count = 2;
    settings.thickness = 0;
    settings.border = false;
    settings.colour = kBarWindowsColour;
    for (const bool grid : {false, true}) {
        SCOPED_TRACE(grid ? "grid" : "row");
        settings.grid = grid;
        const ComposedPicture result = composeJoin(settings);
        ASSERT_EQ(result.problem, ComposeProblem::none);
        const auto decoded = testing::decodePicture(result.bytes);
        ASSERT_TRUE(decoded.loaded);
        EXPECT_EQ(decoded.format, kJpegFormatText);
        EXPECT_NEAR(decoded.picture.dpi, 300, 0.01);
        ASSERT_EQ(decoded.picture.width, 80);
        // Row: two 40 x 30 cells make 80 x 30. Grid: 2 x 2 cells, with slot 1's cell at top left
        // in the bar colour, slot 2 at top right, slot 3 at bottom left, and the fourth cell
        // filled.
        ASSERT_EQ(decoded.picture.height, grid ? 60 : 30);
        const PixelCheck row[] = {{20, 15, kBlue}, {60, 15, kYellow}};
        const PixelCheck cells[] = {{20, 15, kBar}, {60, 15, kBlue}, {20, 45, kYellow}, {60, 45, kBar}};
        for (const PixelCheck& p : grid ? std::vector<PixelCheck>(std::begin(cells), std::end(cells))
                                        : std::vector<PixelCheck>(std::begin(row), std::end(row)))
            EXPECT_LE(testing::colourDistance(decoded.picture.at(p.x, p.y), p.argb), 24) << "at " << p.x << "," << p.y;
    }
}

}  // namespace
}  // namespace pixmora
