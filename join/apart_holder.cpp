#include "join/apart_holder.h"

#include <algorithm>
#include <utility>

namespace pixmora {
namespace {

// Where the two pictures differ in the region, how many pixels a third view
// shows as the upper picture has them, and how many as the lower one.
struct Votes {
    std::int64_t differing = 0;
    std::int64_t upper = 0;
    std::int64_t lower = 0;
};

// The first of the views that shows page line `line` (the lower picture's),
// or null.
const RegionView* viewOf(const std::vector<RegionView>& views, std::int32_t line) {
    for (const RegionView& view : views) {
        const std::int32_t at = line + view.shift;
        if (view.picture && at >= view.shows.begin && at < view.shows.end && at >= 0 && at < view.picture->length)
            return &view;
    }
    return nullptr;
}

Votes viewVotes(const ScanLines& upper, std::int32_t shift, const ScanLines& lower, ScreenRegion region,
                const std::vector<RegionView>& views) {
    const bool lossy = upper.lossy || lower.lossy;
    Votes votes;
    for (std::int32_t line = region.lines.begin; line < region.lines.end; ++line) {
        const RegionView* view = viewOf(views, line);
        for (std::int32_t x = region.begin; x < region.end; ++x) {
            const std::uint32_t above = upper.at(line + shift, x);
            const std::uint32_t below = lower.at(line, x);
            if (!colourDiffers(above, below, lossy)) continue;
            ++votes.differing;
            if (!view) continue;
            const std::uint32_t third = view->picture->at(line + view->shift, x);
            const bool thirdLossy = lossy || view->picture->lossy;
            const bool withUpper = !colourDiffers(third, above, thirdLossy);
            const bool withLower = !colourDiffers(third, below, thirdLossy);
            if (withUpper != withLower) ++(withUpper ? votes.upper : votes.lower);
        }
    }
    return votes;
}

// How far the region's rim stands apart in a picture (lines
// `region.lines` `shift` lines on): the share of the rim's pairs of pixels
// (each pixel along the region's border and the one just outside it) that
// differ, less the largest share of differing pairs among the parallel pairs
// up to kRimReach pixels further out or in. Where the page runs on under the
// rim, the rim differs as often as the page's own pairs around it do (a
// photo's texture, text); a toast's rim differs nearly all along, its inside
// and the page around it less.
constexpr std::int32_t kRimReach = 3;

double rimApart(const ScanLines& picture, std::int32_t shift, ScreenRegion region) {
    std::int64_t pairs = 0;
    std::int64_t differing[2 * kRimReach + 1] = {};
    // The rim pixel (line, x), the region's inside a step (dl, dx) on: the
    // pairs d steps in, d from -kRimReach to kRimReach (0: the rim's pair).
    const auto pair = [&](std::int32_t line, std::int32_t x, std::int32_t dl, std::int32_t dx) {
        const std::int32_t outLine = line - (kRimReach + 1) * dl;
        const std::int32_t outX = x - (kRimReach + 1) * dx;
        const std::int32_t inLine = line + kRimReach * dl;
        const std::int32_t inX = x + kRimReach * dx;
        for (const auto& [l, c] : {std::pair{outLine, outX}, std::pair{inLine, inX}})
            if (l < 0 || l >= picture.length || c < 0 || c >= picture.across) return;
        ++pairs;
        for (std::int32_t d = -kRimReach; d <= kRimReach; ++d) {
            const std::uint32_t in = picture.at(line + d * dl, x + d * dx);
            const std::uint32_t out = picture.at(line + (d - 1) * dl, x + (d - 1) * dx);
            differing[d + kRimReach] += colourDiffers(in, out, picture.lossy) ? 1 : 0;
        }
    };
    const std::int32_t top = region.lines.begin + shift;
    const std::int32_t bottom = region.lines.end - 1 + shift;
    for (std::int32_t x = region.begin; x < region.end; ++x) {
        pair(top, x, 1, 0);
        pair(bottom, x, -1, 0);
    }
    for (std::int32_t line = top; line <= bottom; ++line) {
        pair(line, region.begin, 0, 1);
        pair(line, region.end - 1, 0, -1);
    }
    if (pairs == 0) return 0.0;
    std::int64_t around = 0;
    for (std::int32_t d = -kRimReach; d <= kRimReach; ++d)
        if (d != 0) around = std::max(around, differing[d + kRimReach]);
    return static_cast<double>(differing[kRimReach] - around) / static_cast<double>(pairs);
}

// The side with at least kHolderMargin times the other's evidence, when it
// has any.
RegionHolder sideOf(double upperSide, double lowerSide) {
    if (upperSide > 0 && upperSide >= kHolderMargin * lowerSide) return RegionHolder::upper;
    if (lowerSide > 0 && lowerSide >= kHolderMargin * upperSide) return RegionHolder::lower;
    return RegionHolder::undecided;
}

}  // namespace

RegionHolder regionHolder(const ScanLines& upper, std::int32_t shift, const ScanLines& lower, ScreenRegion region,
                          const std::vector<RegionView>& views) {
    const Votes votes = viewVotes(upper, shift, lower, region, views);
    // A view that sides with the upper picture shows the page as it does:
    // the lower one has something over it.
    if (votes.differing > 0 && kLeastVotesOneIn * (votes.upper + votes.lower) >= votes.differing) {
        const RegionHolder side = sideOf(static_cast<double>(votes.lower), static_cast<double>(votes.upper));
        if (side != RegionHolder::undecided) return side;
    }
    const double upperRim = rimApart(upper, shift, region);
    const double lowerRim = rimApart(lower, 0, region);
    const double least = 1.0 / kLeastRimOneIn;
    const RegionHolder side = sideOf(upperRim >= least ? upperRim : 0.0, lowerRim >= least ? lowerRim : 0.0);
    return side;
}

}  // namespace pixmora
