#include "join/overlap_features.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace pixmora {
namespace {

// Each difference of two stretches' averages is held to kStretchCap, so
// that something small that differs weighs no more than any other stretch
// that differs; kCandidatesChecked shifts with the smallest averages'
// differences go on to the comparison pixel by pixel (a list's look-alike
// shifts among them, a dozen on a phone screen).
constexpr int kStretchCap = 32;
constexpr std::size_t kCandidatesChecked = 16;
// A stretch with more than a kMostStillOneIn share of still pixels has no
// average: it is left out. The average is of all its pixels: two lines of
// the page seen at different places have their still pixels at different
// places, and an average of each one's other pixels would compare different
// pixels of the page (half an icon in one, all of it in the other).
constexpr std::uint8_t kNoAverage = 255;
// The brightest average a stretch may have: one below kNoAverage, so that a
// white stretch is never taken for one without an average.
constexpr std::uint32_t kBrightestAverage = kNoAverage - 1;
constexpr int kMostStillOneIn = 16;

// A long overlap is scored on every kLongBandStep-th line only, one of medium
// length on every kMediumBandStep-th: a wrong shift of a page differs on any
// such sample, and scoring every shift on every line would cost the square
// of a screen's height.
constexpr std::int32_t kMediumBand = 64;
constexpr std::int32_t kMediumBandStep = 2;
constexpr std::int32_t kLongBand = 256;
constexpr std::int32_t kLongBandStep = 4;

// The lightness of a pixel, green counted twice: 0 to 255.
inline std::uint32_t lightness(std::uint32_t pixel) {
    return (static_cast<std::uint32_t>(channel(pixel, 16)) + 2u * static_cast<std::uint32_t>(channel(pixel, 8)) +
            static_cast<std::uint32_t>(channel(pixel, 0))) /
           4;
}

// Whether two pixels differ as colourDiffers has it, for the loops below
// that the compiler turns into vector code: no branch inside.
template <bool Lossy>
inline bool differsPlainly(std::uint32_t a, std::uint32_t b) {
    if constexpr (Lossy)
        return colourDistance(a, b) > kFlatColourTolerance;
    else
        return a != b;
}

// One line's part of BandFeatures: its stretches' averages into `averages`,
// how many of its pixels are content, whether it has content: the line's
// pixels, those of the line above it (null for the first line). `marks` is
// scratch room of one byte for each pixel across. Each measure is a loop of
// its own over the line, so that each is done a few pixels at a time.
struct LineFeatures {
    std::int64_t contentPixels = 0;
    bool hasContent = false;
};

template <bool Lossy>
LineFeatures lineFeatures(const ScanLines& picture, const std::uint32_t* pixels, const std::uint32_t* above,
                          const std::uint8_t* still, std::uint8_t* averages, std::uint8_t* marks) {
    const std::int32_t across = picture.across;
    const std::int32_t edge = scrollEdge(across);
    LineFeatures features;
    // Content pixels differ from the pixel above them or, failing that, from
    // the one to their left; a line has content when it is not of one colour
    // and some pixel differs from the one above (the first line always).
    int changed = 0;
    if (above) {
        for (std::int32_t x = 0; x < across; ++x) {
            marks[x] = differsPlainly<Lossy>(pixels[x], above[x]) ? 1 : 0;
            changed |= marks[x];
        }
    } else {
        std::fill(marks, marks + across, std::uint8_t{0});
        changed = 1;
    }
    for (std::int32_t x = 1; x < across; ++x) marks[x] |= differsPlainly<Lossy>(pixels[x], pixels[x - 1]) ? 1 : 0;
    int varied = 0;
    for (std::int32_t x = 1; x < across; ++x) varied |= differsPlainly<Lossy>(pixels[x], pixels[0]) ? 1 : 0;
    std::int64_t content = 0;
    if (still)
        for (std::int32_t x = edge; x < across - edge; ++x) content += marks[x] & (still[x] ^ 1);
    else
        for (std::int32_t x = edge; x < across - edge; ++x) content += marks[x];
    features.contentPixels = content;
    features.hasContent = varied && changed;
    // The stretches share the line without its edges (where a scroll
    // indicator moves): stretch s covers pixels edge + [s * inner / kStretches,
    // (s + 1) * inner / kStretches).
    const std::int32_t inner = across - 2 * edge;
    std::int32_t x = edge;
    for (int stretch = 0; stretch < kStretches; ++stretch) {
        const auto stretchEnd =
            edge + static_cast<std::int32_t>((static_cast<std::int64_t>(stretch) + 1) * inner / kStretches);
        const std::int32_t width = stretchEnd - x;
        std::uint32_t sum = 0;
        std::int32_t stays = 0;
        for (; x < stretchEnd; ++x) sum += lightness(pixels[x]);
        if (still)
            for (std::int32_t s = stretchEnd - width; s < stretchEnd; ++s) stays += still[s];
        averages[stretch] =
            width > 0 && stays * kMostStillOneIn <= width
                ? static_cast<std::uint8_t>(std::min(kBrightestAverage, sum / static_cast<std::uint32_t>(width)))
                : kNoAverage;
    }
    return features;
}
}  // namespace

std::int64_t BandFeatures::contentPixelsOf(std::int32_t first, std::int32_t count) const {
    const auto at = static_cast<std::size_t>(first - begin);
    return contentPixels[at + static_cast<std::size_t>(count)] - contentPixels[at];
}

std::int32_t BandFeatures::contentLinesOf(std::int32_t first, std::int32_t count) const {
    const auto at = static_cast<std::size_t>(first - begin);
    return contentLines[at + static_cast<std::size_t>(count)] - contentLines[at];
}

BandFeatures featuresOf(const ScanLines& picture, LineBand band, const std::vector<std::uint8_t>& still) {
    BandFeatures features;
    features.begin = band.begin;
    const std::int32_t count = std::max(0, band.end - band.begin);
    const auto across = static_cast<std::size_t>(picture.across);
    features.averages.assign(static_cast<std::size_t>(count) * kStretches, 0);
    features.contentPixels.assign(static_cast<std::size_t>(count) + 1, 0);
    features.contentLines.assign(static_cast<std::size_t>(count) + 1, 0);
    PairRoom room(picture.across);
    const std::uint32_t* above = band.begin > 0 ? picture.line(band.begin - 1, room.upper.get()) : nullptr;
    for (std::int32_t i = 0; i < count; ++i) {
        const std::int32_t line = band.begin + i;
        const auto at = static_cast<std::size_t>(i);
        const std::uint8_t* stillLine = still.empty() ? nullptr : &still[static_cast<std::size_t>(line) * across];
        std::uint8_t* averages = &features.averages[at * kStretches];
        const std::uint32_t* pixels = picture.line(line, room.lower.get());
        const LineFeatures one =
            picture.lossy ? lineFeatures<true>(picture, pixels, above, stillLine, averages, room.bytes.data())
                          : lineFeatures<false>(picture, pixels, above, stillLine, averages, room.bytes.data());
        // Each line is read once: the one read last is the next one's above.
        above = pixels;
        std::swap(room.upper, room.lower);
        features.contentPixels[at + 1] = features.contentPixels[at] + one.contentPixels;
        features.contentLines[at + 1] = features.contentLines[at] + (one.hasContent ? 1 : 0);
    }
    return features;
}

std::vector<std::int32_t> likelyOverlaps(const BandFeatures& upper, std::int32_t upperLength, const BandFeatures& lower,
                                         std::int32_t most) {
    std::vector<std::pair<double, std::int32_t>> scored;
    for (std::int32_t n = 1; n <= most; ++n) {
        if (lower.contentLines[static_cast<std::size_t>(n)] < kLeastOverlapContentLines) continue;
        const std::int32_t step = n >= kLongBand ? kLongBandStep : n >= kMediumBand ? kMediumBandStep : 1;
        std::int64_t total = 0;
        std::int64_t terms = 0;
        for (std::int32_t i = 0; i < n; i += step) {
            const std::uint8_t* a = &upper.averages[static_cast<std::size_t>(upperLength - n + i) * kStretches];
            const std::uint8_t* b = &lower.averages[static_cast<std::size_t>(i) * kStretches];
            for (int s = 0; s < kStretches; ++s) {
                if (a[s] == kNoAverage || b[s] == kNoAverage) continue;
                total += std::min(kStretchCap, std::abs(a[s] - b[s]));
                ++terms;
            }
        }
        scored.emplace_back(terms > 0 ? static_cast<double>(total) / static_cast<double>(terms) : kStretchCap, n);
    }
    const std::size_t kept = std::min(kCandidatesChecked, scored.size());
    std::partial_sort(scored.begin(), scored.begin() + static_cast<std::ptrdiff_t>(kept), scored.end());
    std::vector<std::int32_t> overlaps;
    for (std::size_t k = 0; k < kept; ++k) overlaps.push_back(scored[k].second);
    return overlaps;
}

}  // namespace pixmora
