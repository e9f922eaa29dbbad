#include "join/seam_fit.h"

#include <algorithm>

namespace pixmora {

SeamFitter::SeamFitter(const std::vector<ScanLines>& pictures, std::size_t first, std::size_t last,
                       const RunFurniture& furniture)
    : pictures_(pictures), first_(first), last_(last), furniture_(furniture) {
    // Each picture's features are read once, for both its seams.
    for (std::size_t k = first; k <= last; ++k)
        features_.push_back(featuresOf(pictures[k], furniture.content[k - first], furniture.still));
}

PairFit SeamFitter::fitBands(std::size_t k, LineBand upper, LineBand lower, const BandFeatures* upperFeatures,
                             const BandFeatures* lowerFeatures) const {
    const ScanLines& above = pictures_[k];
    const ScanLines& below = pictures_[k + 1];
    const std::vector<std::uint8_t>& still = furniture_.still;
    if (upperFeatures && lowerFeatures)
        return fitPairUsing(above, upper, *upperFeatures, below, lower, *lowerFeatures, still);
    return fitPair(above, upper, below, lower, still);
}

SeamFit SeamFitter::fit(std::size_t k) {
    const std::size_t at = k - first_;
    SeamFit seam{{}, furniture_.content[at], furniture_.content[at + 1], 0};
    seam.fit = fitBands(k, seam.upper, seam.lower, &features_[at], &features_[at + 1]);
    // Content that repeats is reported: no other bars make it tell.
    if (!seam.fit.found && seam.fit.problem == FitProblem::noOverlap) {
        if (!own_) own_ = ownContent(pictures_, first_, last_, furniture_);
        const SeamFit runs = seam;
        seam.upper = (*own_)[at];
        seam.lower = (*own_)[at + 1];
        if (seam.upper != runs.upper || seam.lower != runs.lower)
            seam.fit = fitBands(k, seam.upper, seam.lower, nullptr, nullptr);
        if (!seam.fit.found && seam.fit.problem == FitProblem::noOverlap) {
            // The lower picture's first lines left out: the overlap is then
            // counted from the first line compared, and the lines left out
            // belong to it.
            const std::int32_t left = std::max(0, seam.lower.end - seam.lower.begin) / kChangingBandOneIn;
            PairFit without = fitBands(k, seam.upper, {seam.lower.begin + left, seam.lower.end}, nullptr, nullptr);
            if (without.found) without.overlap += left;
            seam.fit = without;
        }
        if (!seam.fit.found) {
            const FitProblem problem = seam.fit.problem;
            seam = runs;
            seam.fit.problem = problem;
            return seam;
        }
    }
    seam.lowerFurniture = leadingMismatch(k, seam);
    return seam;
}

// The lines at the top of the lower picture's overlap, as far as a line
// among the first kChangingBandOneIn share of its content differs from the
// upper picture's line there in more than a kMismatchedLineOneIn share of
// its pixels: a section header that sticks, a translucent bar.
std::int32_t SeamFitter::leadingMismatch(std::size_t k, const SeamFit& seam) const {
    constexpr std::int32_t kMismatchedLineOneIn = 8;
    const ScanLines& upper = pictures_[k];
    const ScanLines& lower = pictures_[k + 1];
    const std::int32_t reach =
        std::min(seam.fit.overlap, std::max(0, seam.lower.end - seam.lower.begin) / kChangingBandOneIn);
    const std::int32_t upperFirst = seam.upper.end - seam.fit.overlap;
    const bool lossy = upper.lossy || lower.lossy;
    std::int32_t band = 0;
    for (std::int32_t i = 0; i < reach; ++i) {
        const std::int64_t differing = differingInBand(upper, upperFirst + i, lower, seam.lower.begin + i, 1, lossy,
                                                       furniture_.still, upper.across);
        if (differing * kMismatchedLineOneIn > upper.across) band = i + 1;
    }
    return band;
}

}  // namespace pixmora
