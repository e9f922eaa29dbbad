#include "split/split_geometry.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

namespace pixmora {
namespace {

// Line indices are whole numbers held in doubles: a count may pass 2^53, where
// not every whole number is a double any more. Every double from 2^53 on is
// whole, so numbering the whole-number doubles in order (their value below
// 2^53, 2^53 plus the distance in bit patterns above) gives an index space a
// binary search can halve in at most 64 steps.
constexpr double kWholeDoublesDense = 9007199254740992.0;  // 2^53
constexpr std::uint64_t kDenseBits = std::bit_cast<std::uint64_t>(kWholeDoublesDense);

std::uint64_t ordinalOf(double index) {
    if (index < kWholeDoublesDense) return static_cast<std::uint64_t>(index);
    return static_cast<std::uint64_t>(kWholeDoublesDense) + (std::bit_cast<std::uint64_t>(index) - kDenseBits);
}

double indexAt(std::uint64_t ordinal) {
    const auto dense = static_cast<std::uint64_t>(kWholeDoublesDense);
    if (ordinal < dense) return static_cast<double>(ordinal);
    return std::bit_cast<double>(kDenseBits + (ordinal - dense));
}

// The lines of one pass: line i spans from float(spacing * i - thickness), as
// thick as float(thickness).
struct Pass {
    double spacing;
    double thickness;

    float start(double index) const { return static_cast<float>(spacing * index - thickness); }
    float size() const { return static_cast<float>(thickness); }
    // The edges as GDI+ forms them, start + size in float; a negative size
    // swaps them. Both edges grow with the index.
    float lowEdge(double index) const { return std::min(start(index), start(index) + size()); }
    float highEdge(double index) const { return std::max(start(index), start(index) + size()); }
};

// The smallest ordinal in [1, last] whose line has `reaches` true (which holds
// for all ordinals after it once it holds); 0 when there is none.
template <typename Reaches>
std::uint64_t firstReaching(std::uint64_t last, Reaches reaches) {
    if (last == 0 || !reaches(indexAt(last))) return 0;
    std::uint64_t low = 1, high = last;
    while (low < high) {
        const std::uint64_t middle = low + (high - low) / 2;
        if (reaches(indexAt(middle)))
            high = middle;
        else
            low = middle + 1;
    }
    return low;
}

// The indices of the lines to draw for a pass of `count` lines over `extent`
// pixels, in rising order.
std::vector<double> linesToDraw(const Pass& pass, double count, std::int32_t extent) {
    std::vector<double> indices;
    if (!(count >= 1)) return indices;
    const std::uint64_t last = ordinalOf(count);
    const std::uint64_t crowded = 4 * (static_cast<std::uint64_t>(std::max(extent, 0)) + 1);
    if (last <= crowded) {
        for (std::uint64_t i = 1; i <= last; ++i) indices.push_back(indexAt(i));
        return indices;
    }
    std::vector<std::uint64_t> chosen;
    for (std::int32_t pixel = 0; pixel < extent; ++pixel) {
        for (const double sample : {static_cast<double>(pixel), pixel + 0.5}) {
            const std::uint64_t reachingOrBeyond =
                firstReaching(last, [&](double i) { return pass.highEdge(i) >= sample; });
            const std::uint64_t beyond = firstReaching(last, [&](double i) { return pass.highEdge(i) > sample; });
            for (const std::uint64_t candidate : {reachingOrBeyond, beyond})
                if (candidate != 0 && pass.lowEdge(indexAt(candidate)) <= sample) chosen.push_back(candidate);
        }
    }
    std::sort(chosen.begin(), chosen.end());
    chosen.erase(std::unique(chosen.begin(), chosen.end()), chosen.end());
    for (const std::uint64_t ordinal : chosen) indices.push_back(indexAt(ordinal));
    return indices;
}

}  // namespace

double splitLineCount(double bands, bool border) {
    const double count = std::trunc(border ? bands : bands - 1);
    if (!(count > 0)) return 0;
    return std::min(count, std::numeric_limits<double>::max());
}

SplitGeometry splitGeometry(std::int32_t width, std::int32_t height, double rows, double columns, double thickness,
                            bool border) {
    const double d = std::isfinite(thickness) ? thickness : 0.0;
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    SplitGeometry geometry;

    const Pass rowPass{static_cast<double>(height) / rows, d};
    for (const double i : linesToDraw(rowPass, splitLineCount(rows, border), height))
        geometry.horizontal.push_back({0.0f, rowPass.start(i), w, rowPass.size()});

    const Pass columnPass{static_cast<double>(width) / columns, d};
    for (const double i : linesToDraw(columnPass, splitLineCount(columns, border), width))
        geometry.vertical.push_back({columnPass.start(i), 0.0f, columnPass.size(), h});
    return geometry;
}

}  // namespace pixmora
