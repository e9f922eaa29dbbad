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
    // JPEG's tolerance grows with the contrast around the two pixels: they
    // differ by more than kFlatColourTolerance plus half the smaller of the
    // two contrasts, that is, the contrast around one of them is less than
    // twice the excess. First every pixel's colour distance, a few pixels at
    // a time; only the few beyond the flat tolerance (on a line that fits:
    // at sharp edges) go on to the look at the contrast around them.
    std::uint8_t* distances = room.bytes.data();
    for (std::int32_t x = edge; x < across - edge; ++x)
        distances[x] = static_cast<std::uint8_t>(colourDistance(pa[x], pb[x]));
    for (std::int32_t x = edge; x < across - edge; ++x) {
        const int excess = distances[x] - kFlatColourTolerance;
        if (excess <= 0 || (stillA && (stillA[x] | stillB[x]))) continue;
        if (!contrastReaches(a, la, x, 2 * excess) || !contrastReaches(b, lb, x, 2 * excess)) ++differing;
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
