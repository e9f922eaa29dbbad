#include "join/overlap_pixels.h"

#include <cstring>

namespace pixmora {
namespace {

// Whether the contrast around a pixel reaches `enough`: the colour
// difference between it and one of the pixels up to two lines and two pixels
// away from it, along and across.
bool contrastReaches(const ScanLines& picture, std::int32_t line, std::int32_t x, int enough) {
    const std::uint32_t centre = picture.at(line, x);
    for (const int step : {-1, 1, -2, 2}) {
        const std::int32_t other = line + step;
        if (other >= 0 && other < picture.length && colourDistance(centre, picture.at(other, x)) >= enough) return true;
        const std::int32_t beside = x + step;
        if (beside >= 0 && beside < picture.across && colourDistance(centre, picture.at(line, beside)) >= enough)
            return true;
    }
    return false;
}

// Whether `light`, the lightness of a pixel of one copy, lies outside the
// lightness of the other copy around the same place by more than its encoder
// can explain. The encoder blurs an edge and rings beside it, but it does not
// move it: each pixel of one copy lies within the lightness of the other's
// pixel, its neighbours beside it, and halfway to its neighbours along the
// axis. Only halfway: the pixel next along may be the other side of an edge
// that a shift by one line would have moved here, and that must show. The
// range may be off by kEdgeLightnessTolerance and a kSpreadOneIn share of how
// wide it spreads.
bool outsideLightnessAround(int light, const ScanLines& other, std::int32_t line, std::int32_t x) {
    const int centre = lightness(other.at(line, x));
    int low = centre;
    int high = centre;
    const auto take = [&](int value) {
        low = std::min(low, value);
        high = std::max(high, value);
    };
    if (line > 0) take((centre + lightness(other.at(line - 1, x))) / 2);
    if (line + 1 < other.length) take((centre + lightness(other.at(line + 1, x))) / 2);
    if (x > 0) take(lightness(other.at(line, x - 1)));
    if (x + 1 < other.across) take(lightness(other.at(line, x + 1)));
    const int excess = std::max(low - light, light - high);
    return excess > kEdgeLightnessTolerance + (high - low) / kSpreadOneIn;
}

// Whether two JPEG pixels at the same place differ, their colours `excess`
// levels beyond kFlatColourTolerance apart. Where both copies are flat around
// them, by colour: when the contrast around one of them is less than twice
// the excess (the encoder errs there by a few levels only, and by more where
// the picture is less flat). Near an edge by lightness, each against the
// other copy's lightness around it: a pixel of a glyph that the other copy
// has not got lies outside, a pixel the encoder only blurred or made ring
// lies within. Not by colour there: the encoder keeps the colour at half
// resolution, so it smears a coloured edge by a pixel or two, differently in
// each copy.
bool lossyPixelsDiffer(const ScanLines& a, std::int32_t la, const ScanLines& b, std::int32_t lb, std::int32_t x,
                       int excess) {
    if (!contrastReaches(a, la, x, kFlatColourTolerance) && !contrastReaches(b, lb, x, kFlatColourTolerance))
        return !contrastReaches(a, la, x, 2 * excess) || !contrastReaches(b, lb, x, 2 * excess);
    return outsideLightnessAround(lightness(a.at(la, x)), b, lb, x) ||
           outsideLightnessAround(lightness(b.at(lb, x)), a, la, x);
}

// A line of `a` against a line of `b`: the pixels that differ, the still ones
// left out.
std::int64_t differingPixels(const ScanLines& a, std::int32_t la, const ScanLines& b, std::int32_t lb, bool lossy,
                             const std::vector<std::uint8_t>& still, PairRoom& room) {
    const std::int32_t across = a.across;
    const std::uint32_t* pa = a.line(la, room.upper.get());
    const std::uint32_t* pb = b.line(lb, room.lower.get());
    if (std::memcmp(pa, pb, static_cast<std::size_t>(across) * sizeof(std::uint32_t)) == 0) return 0;
    const std::size_t width = static_cast<std::size_t>(across);
    const std::uint8_t* stillA = still.empty() ? nullptr : &still[static_cast<std::size_t>(la) * width];
    const std::uint8_t* stillB = still.empty() ? nullptr : &still[static_cast<std::size_t>(lb) * width];
    const std::int32_t edge = scrollEdge(across);
    std::int64_t differing = 0;
    if (!lossy) {
        for (std::int32_t x = edge; x < across - edge; ++x)
            differing += (pa[x] != pb[x] && !(stillA && (stillA[x] | stillB[x]))) ? 1 : 0;
        return differing;
    }
    // JPEG pixels differ only beyond kFlatColourTolerance. First every
    // pixel's colour distance, a few pixels at a time; only the few beyond it
    // (on a line that fits: at sharp edges) go on to the look at the pixels
    // around them (lossyPixelsDiffer).
    std::uint8_t* distances = room.bytes.data();
    for (std::int32_t x = edge; x < across - edge; ++x)
        distances[x] = static_cast<std::uint8_t>(colourDistance(pa[x], pb[x]));
    for (std::int32_t x = edge; x < across - edge; ++x) {
        const int excess = distances[x] - kFlatColourTolerance;
        if (excess <= 0 || (stillA && (stillA[x] | stillB[x]))) continue;
        if (lossyPixelsDiffer(a, la, b, lb, x, excess)) ++differing;
    }
    return differing;
}

}  // namespace

std::int64_t differingInBand(const ScanLines& a, std::int32_t aFirst, const ScanLines& b, std::int32_t bFirst,
                             std::int32_t count, bool lossy, const std::vector<std::uint8_t>& still,
                             std::int64_t enough) {
    std::int64_t differing = 0;
    PairRoom room(a.across);
    for (std::int32_t i = 0; i < count && differing <= enough; ++i)
        differing += differingPixels(a, aFirst + i, b, bFirst + i, lossy, still, room);
    return differing;
}

std::uint32_t mostCommonColour(std::vector<std::uint32_t> colours) {
    std::sort(colours.begin(), colours.end());
    std::uint32_t most = colours.empty() ? 0 : colours[0];
    std::size_t mostCount = 0;
    for (std::size_t k = 0; k < colours.size();) {
        std::size_t next = k;
        while (next < colours.size() && colours[next] == colours[k]) ++next;
        if (next - k > mostCount) {
            mostCount = next - k;
            most = colours[k];
        }
        k = next;
    }
    return most;
}

bool stillPixelsDiffer(std::uint32_t a, std::uint32_t b, bool lossy) {
    return lossy ? colourDistance(a, b) > kStillColourTolerance : a != b;
}

bool colourDiffers(std::uint32_t a, std::uint32_t b, bool lossy) {
    return lossy ? colourDistance(a, b) > kFlatColourTolerance : a != b;
}

}  // namespace pixmora
