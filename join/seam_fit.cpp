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

// The tries after the run's bars: each picture's own bars, then the lower
// picture's first lines left out as well.
void SeamFitter::fitOwnBars(std::size_t k, SeamFit& seam) {
    const std::size_t at = k - first_;
    if (!own_) own_ = ownContent(pictures_, first_, last_, furniture_);
    const LineBand runUpper = seam.upper;
    const LineBand runLower = seam.lower;
    seam.upper = (*own_)[at];
    seam.lower = (*own_)[at + 1];
    if (seam.upper != runUpper || seam.lower != runLower)
        seam.fit = fitBands(k, seam.upper, seam.lower, nullptr, nullptr);
    if (seam.fit.found || seam.fit.problem != FitProblem::noOverlap) return;
    // The lower picture's first lines left out: the overlap is then counted
    // from the first line compared, and the lines left out belong to it.
    const std::int32_t left = std::max(0, seam.lower.end - seam.lower.begin) / kChangingBandOneIn;
    PairFit without = fitBands(k, seam.upper, {seam.lower.begin + left, seam.lower.end}, nullptr, nullptr);
    if (without.found) without.overlap += left;
    seam.fit = without;
}

SeamFit SeamFitter::fit(std::size_t k) {
    const std::size_t at = k - first_;
    SeamFit seam{{}, furniture_.content[at], furniture_.content[at + 1], 0, {}};
    seam.fit = fitBands(k, seam.upper, seam.lower, &features_[at], &features_[at + 1]);
    // Content that repeats is reported: no other bars make it tell.
    if (seam.fit.found || seam.fit.problem == FitProblem::contentRepeats) return seam;
    const SeamFit runs = seam;
    fitOwnBars(k, seam);
    if (seam.fit.found) return seam;
    const FitProblem problem = seam.fit.problem;
    seam = runs;
    seam.fit.problem = problem;
    if (problem == FitProblem::noOverlap) {
        // Something over the page in one of the two: its region is left
        // out, and explains the lines that differ at the top of the lower
        // picture's overlap too.
        const ApartFit apart =
            fitApartFromRegion(pictures_[k], seam.upper, pictures_[k + 1], seam.lower, furniture_.still);
        if (apart.fit.found) {
            seam.fit = apart.fit;
            seam.apart = apart.region;
            seam.apartLeftOut = true;
        }
    }
    return seam;
}

ScreenRegion SeamFitter::regionApart(std::size_t k, const SeamFit& seam) const {
    if (seam.apartLeftOut) return seam.apart;
    return regionApartAt(pictures_[k], seam.upper.end - seam.fit.overlap, pictures_[k + 1], seam.lower.begin,
                         seam.fit.overlap, furniture_.still);
}

// The lines at the top of the lower picture's overlap, down to the last line
// among the first kChangingBandOneIn share of its content (and before line
// `before`) that differs from the upper picture's line there in more than a
// kMismatchedLineOneIn share of its pixels: a section header that sticks, a
// translucent bar. In JPEG such a bar differs only where the page beneath it
// has content, so lines that match may lie between.
std::int32_t SeamFitter::leadingMismatch(std::size_t k, const SeamFit& seam, std::int32_t before) const {
    constexpr std::int32_t kMismatchedLineOneIn = 8;
    const ScanLines& upper = pictures_[k];
    const ScanLines& lower = pictures_[k + 1];
    const std::int32_t reach = std::min({seam.fit.overlap, before - seam.lower.begin,
                                         std::max(0, seam.lower.end - seam.lower.begin) / kChangingBandOneIn});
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
