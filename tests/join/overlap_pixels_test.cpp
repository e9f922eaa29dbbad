// How two JPEG copies of a screen are compared pixel by pixel: the encoder's
// blur and ringing at an edge pass, a pixel the other copy has nothing like
// near it differs. On pictures of three lines of greys (and one colour), the
// middle lines compared.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "join/overlap_pixels.h"

namespace pixmora {
namespace {

constexpr int kAcross = 9;
constexpr int kWhite = 255;
// The grey right of the edge: its lightness spreads 100 levels from white.
constexpr int kEdgeGrey = 155;
constexpr int kEdgeSpread = kWhite - kEdgeGrey;
constexpr int kEdgeColumn = 4;

std::uint32_t grey(int value) {
    const auto v = static_cast<std::uint32_t>(value);
    return 0xFF000000u | v << 16 | v << 8 | v;
}

// Lines of kAcross pixels, one after another.
using Lines = std::vector<std::uint32_t>;

// White left of kEdgeColumn, kEdgeGrey from it on, on all three lines: an
// edge down the picture.
Lines edgeDown() {
    Lines lines;
    for (int line = 0; line < 3; ++line)
        for (int x = 0; x < kAcross; ++x) lines.push_back(grey(x < kEdgeColumn ? kWhite : kEdgeGrey));
    return lines;
}

// White on the first two lines, kEdgeGrey on the third: an edge across.
Lines edgeAcross() {
    Lines lines;
    for (int line = 0; line < 3; ++line)
        for (int x = 0; x < kAcross; ++x) lines.push_back(grey(line < 2 ? kWhite : kEdgeGrey));
    return lines;
}

// How many pixels of the middle lines differ, both copies as JPEG.
std::int64_t differingInMiddle(const Lines& a, const Lines& b) {
    const auto length = static_cast<std::int32_t>(a.size()) / kAcross;
    const ScanLines one{length, kAcross, a.data(), true};
    const ScanLines other{length, kAcross, b.data(), true};
    return differingInBand(one, length / 2, other, length / 2, 1, true, {}, kAcross);
}

struct PixelCase {
    std::string name;
    Lines copy;  // the other copy of the picture
    Lines seen;  // a copy with a pixel or a line changed
    std::int64_t differing;
};

Lines withPixel(Lines lines, int x, std::uint32_t pixel) {
    lines[kAcross + x] = pixel;
    return lines;
}

Lines withMiddleLine(Lines lines, int value) {
    for (int x = 0; x < kAcross; ++x) lines[kAcross + x] = grey(value);
    return lines;
}

// Pixels beside an edge down the picture, and on white.
std::vector<PixelCase> pixelCases() {
    // Beside the edge the other copy's lightness spreads from kEdgeGrey to
    // white: a pixel may lie below kEdgeGrey by the encoder's tolerance (24
    // levels) and a quarter of the spread (25). The figures are written out:
    // a change of either limit must show here.
    const int reach = 49;
    // On white nothing spreads: the tolerance alone.
    const int tolerance = 24;
    std::vector<PixelCase> cases;
    cases.push_back({"a glyph's pixel beside the edge, darker than the edge by the reach and one more", edgeDown(),
                     withPixel(edgeDown(), kEdgeColumn - 1, grey(kEdgeGrey - reach - 1)), 1});
    cases.push_back({"ringing beside the edge, darker than the edge by the reach", edgeDown(),
                     withPixel(edgeDown(), kEdgeColumn - 1, grey(kEdgeGrey - reach)), 0});
    cases.push_back({"the edge blurred halfway to white", edgeDown(),
                     withPixel(edgeDown(), kEdgeColumn, grey((kWhite + kEdgeGrey) / 2)), 0});
    // A blue of lightness 136 next to white, and a grey of that lightness:
    // colours 103 levels apart.
    Lines blue = edgeDown();
    for (int line = 0; line < 3; ++line) blue[line * kAcross + kEdgeColumn] = 0xFF5B8DEF;
    cases.push_back(
        {"a colour smeared at a coloured edge, its lightness kept", blue, withPixel(blue, kEdgeColumn, grey(136)), 0});
    const Lines white(3 * kAcross, grey(kWhite));
    cases.push_back({"a lone pixel on white, darker by the tolerance and one more", white,
                     withPixel(white, 2, grey(kWhite - tolerance - 1)), 1});
    cases.push_back(
        {"a lone pixel on white, darker by the tolerance", white, withPixel(white, 2, grey(kWhite - tolerance)), 0});
    return cases;
}

// Along the axis the neighbour counts halfway: an edge across moved by a
// line differs along all of it, blurred a quarter of the way does not.
std::vector<PixelCase> lineCases() {
    return {
        {"an edge across moved up by a line", edgeAcross(), withMiddleLine(edgeAcross(), kEdgeGrey), kAcross},
        {"an edge across blurred a quarter of the way into the line before", edgeAcross(),
         withMiddleLine(edgeAcross(), kWhite - kEdgeSpread / 4), 0},
    };
}

TEST(OverlapPixels, JpegRingingAtAnEdgePassesAndAPixelOutsideWhatTheOtherCopyHasNearDiffers) {
    std::vector<PixelCase> cases = pixelCases();
    for (const PixelCase& c : lineCases()) cases.push_back(c);
    for (const PixelCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(differingInMiddle(c.seen, c.copy), c.differing);
        EXPECT_EQ(differingInMiddle(c.copy, c.seen), c.differing);
    }
}

// Where both copies are flat around a pixel (no colour more than
// kFlatColourTolerance apart two pixels around), colour counts: a stretch a
// faint shade apart differs, even one of blue alone, however alike its
// lightness.
TEST(OverlapPixels, JpegShadesJustBeyondTheFlatToleranceDifferWhereBothCopiesAreFlat) {
    constexpr int kShade = 200;
    const auto stretch = [](std::uint32_t colour) { return Lines(5 * kAcross, colour); };
    const Lines plain = stretch(grey(kShade));
    // The flat tolerance, 16 levels, written out.
    constexpr int kFlat = 16;
    const std::uint32_t blueOff = grey(kShade) - (kFlat + 1);
    EXPECT_EQ(differingInMiddle(stretch(blueOff), plain), kAcross);
    EXPECT_EQ(differingInMiddle(stretch(grey(kShade - kFlat - 1)), plain), kAcross);
    EXPECT_EQ(differingInMiddle(stretch(grey(kShade - kFlat)), plain), 0);
}

}  // namespace
}  // namespace pixmora
