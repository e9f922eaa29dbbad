#include "join/overlap_fit.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace pixmora {
namespace {

// When choosing the best shift, a band's share of differing pixels is counted
// as if kDoubtPixels more of them differed, and kDoubtDeviations times the
// square root of those that differ besides: a short band that happens to fit
// is less sure than a long one that fits as well. The count of pixels that a
// JPEG's errors leave different varies from band to band about as a count of
// chance events does, by about its square root: 25 of 570 content pixels in
// a short band are no better evidence than 1429 of 19726 in a long one.
constexpr double kDoubtPixels = 16;
constexpr double kDoubtDeviations = 2;

// A band without content pixels has no share: its doubtful share is beyond
// any that can be compared with the most a fit may leave different.
constexpr double kNoShare = 1e9;

// A rival that compares at least 1 / kAsMuchContentOneIn of the best's
// content pixels cannot be told from the best by its length: the content
// repeats. A shorter one fits only its own short stretch, unless the content
// repeats all over the band (repeatsWithPeriod).
constexpr std::int64_t kAsMuchContentOneIn = 2;

// How one candidate overlap compares, pixel by pixel.
struct Comparison {
    std::int32_t overlap = 0;
    std::int64_t differing = 0;  // pixels that differ, the still ones left out
    std::int64_t content = 0;    // content pixels of the upper band compared
    bool tooDifferent = false;   // stopped early: neither the best nor a rival

    double share() const { return content > 0 ? static_cast<double>(differing) / static_cast<double>(content) : 1.0; }
    double doubtfulShare() const {
        if (content <= 0) return kNoShare;
        const auto counted = static_cast<double>(differing);
        return (counted + kDoubtDeviations * std::sqrt(counted) + kDoubtPixels) / static_cast<double>(content);
    }
};

// The most pixels a rival of a fit that leaves `share` of its content
// different may leave different of `content` (of JPEG pictures when `lossy`).
double rivalLimit(double share, std::int64_t content, bool lossy) {
    const double extra = lossy ? kLossyRivalExtraOfContent : kRivalExtraOfContent;
    return (kRivalFactor * share + extra) * static_cast<double>(content);
}

// Whether the content around the best overlap repeats itself `period` lines
// further on: each line of the band against the one `period` lines before it,
// in both pictures as far as they reach. A rival overlap that fits only
// because a short stretch looks like another does not make the whole band
// repeat; truly repeating content does.
bool repeatsWithPeriod(const ScanLines& upper, LineBand upperContent, const BandFeatures& upperFeatures,
                       const ScanLines& lower, LineBand lowerContent, const BandFeatures& lowerFeatures,
                       const Comparison& best, std::int32_t period, bool lossy,
                       const std::vector<std::uint8_t>& still) {
    // In the upper picture: lines [from, upperContent.end) against `period` above.
    const std::int32_t from = std::max(upperContent.end - best.overlap, upperContent.begin + period);
    const std::int32_t upperCount = std::max(0, upperContent.end - from);
    // In the lower picture: lines [lowerContent.begin, to) against `period` below.
    const std::int32_t to = std::min(lowerContent.begin + best.overlap, lowerContent.end - period);
    const std::int32_t lowerCount = std::max(0, to - lowerContent.begin);
    const std::int64_t content =
        upperFeatures.contentPixelsOf(from, upperCount) + lowerFeatures.contentPixelsOf(lowerContent.begin, lowerCount);
    // Too little to tell: the rival stands.
    if (upperFeatures.contentLinesOf(from, upperCount) + lowerFeatures.contentLinesOf(lowerContent.begin, lowerCount) <
        kLeastOverlapContentLines)
        return true;
    const double limit = rivalLimit(best.share(), content, lossy);
    const auto enough = static_cast<std::int64_t>(limit);
    std::int64_t differing = differingInBand(upper, from, upper, from - period, upperCount, lossy, still, enough);
    if (differing <= enough)
        differing += differingInBand(lower, lowerContent.begin, lower, lowerContent.begin + period, lowerCount, lossy,
                                     still, enough - differing);
    return static_cast<double>(differing) <= limit;
}

// The pictures' contents are the same line for line: nothing scrolled.
bool sameContent(const ScanLines& upper, LineBand upperContent, const ScanLines& lower, LineBand lowerContent,
                 bool lossy) {
    const std::int32_t length = upperContent.end - upperContent.begin;
    if (length != lowerContent.end - lowerContent.begin || length <= 0) return false;
    for (std::int32_t i = 0; i < length; ++i)
        for (std::int32_t x = 0; x < upper.across; ++x)
            if (colourDiffers(upper.at(upperContent.begin + i, x), lower.at(lowerContent.begin + i, x), lossy))
                return false;
    return true;
}

// Each likely overlap compared pixel by pixel, as far as it can still be the
// best or a rival of it. Once one fits, the best's doubtful share can only
// fall, and the best's plain share is at most that; a candidate whose
// differing pixels pass the rival limit of that share is neither a rival of
// the best nor (its share being larger) the best itself, so its comparison
// stops there. The cheap pass puts the true fit first as a rule, and its
// look-alike neighbours a line or two away then stop after a few lines
// instead of a fifth of the band.
std::vector<Comparison> compareCandidates(const ScanLines& upper, LineBand upperContent,
                                          const BandFeatures& upperFeatures, const ScanLines& lower,
                                          LineBand lowerContent, const std::vector<std::uint8_t>& still,
                                          const std::vector<std::int32_t>& candidates) {
    const bool lossy = upper.lossy || lower.lossy;
    const std::int32_t upperLength = std::max(0, upperContent.end - upperContent.begin);
    const std::int32_t most = std::min(upperLength, std::max(0, lowerContent.end - lowerContent.begin));
    std::vector<Comparison> compared;
    double bestDoubt = kMostMismatchOfContent;
    for (const std::int32_t n : candidates) {
        if (n < 1 || n > most) continue;
        Comparison comparison{n, 0, upperFeatures.contentPixelsOf(upperContent.end - n, n), false};
        const double limit = rivalLimit(std::min(kMostMismatchOfContent, bestDoubt), comparison.content, lossy);
        comparison.differing = differingInBand(upper, upperContent.end - n, lower, lowerContent.begin, n, lossy, still,
                                               static_cast<std::int64_t>(limit));
        comparison.tooDifferent = static_cast<double>(comparison.differing) > limit;
        if (!comparison.tooDifferent && comparison.content > 0 && comparison.share() <= kMostMismatchOfContent)
            bestDoubt = std::min(bestDoubt, comparison.doubtfulShare());
        compared.push_back(comparison);
    }
    return compared;
}

// The best comparison: the least share of differing pixels, a short band's
// share counted with some doubt; it must explain its content well, doubt and
// all. A band of fewer content pixels than kDoubtPixels takes
// kMostMismatchOfContent of is too little to go by even where it fits
// exactly: a list whose rows stay put but for a few pixels of their numbers,
// those pixels alone left to compare, fits at many shifts by chance. Null
// when none does.
const Comparison* bestOf(const std::vector<Comparison>& compared) {
    const Comparison* best = nullptr;
    for (const Comparison& c : compared)
        if (!c.tooDifferent && c.content > 0 && c.doubtfulShare() <= kMostMismatchOfContent &&
            (!best || c.doubtfulShare() < best->doubtfulShare()))
            best = &c;
    return best;
}

// fitPair with the still pixels given left out, the bands' features read
// with them left out, the candidates given compared.
PairFit fitWithout(const ScanLines& upper, LineBand upperContent, const BandFeatures& upperFeatures,
                   const ScanLines& lower, LineBand lowerContent, const BandFeatures& lowerFeatures,
                   const std::vector<std::uint8_t>& still, const std::vector<std::int32_t>& candidates) {
    const std::vector<Comparison> compared =
        compareCandidates(upper, upperContent, upperFeatures, lower, lowerContent, still, candidates);
    const Comparison* best = bestOf(compared);
    if (!best) return {false, 0, FitProblem::noOverlap};
    const bool lossy = upper.lossy || lower.lossy;
    // Every other placement that fits about as well is a rival. One that
    // compares as much content cannot be told from the best; a shorter one
    // can, unless the content repeats with their distance all over the band.
    for (const Comparison& c : compared) {
        if (&c == best || c.tooDifferent ||
            static_cast<double>(c.differing) > rivalLimit(best->share(), c.content, lossy))
            continue;
        const bool asMuch = kAsMuchContentOneIn * c.content >= best->content;
        if (asMuch || repeatsWithPeriod(upper, upperContent, upperFeatures, lower, lowerContent, lowerFeatures, *best,
                                        std::abs(best->overlap - c.overlap), lossy, still))
            return {false, 0, FitProblem::contentRepeats};
    }
    return {true, best->overlap, FitProblem::noOverlap};
}

// Whether the pixels that move (the still ones left out) tell against an
// overlap of `overlap` lines: they hold enough content lines there and more
// than kMostMismatchOfContent of their content pixels differ.
bool movingContradicts(const ScanLines& upper, LineBand upperContent, const BandFeatures& upperFeatures,
                       const ScanLines& lower, LineBand lowerContent, const std::vector<std::uint8_t>& still,
                       std::int32_t overlap) {
    const std::int32_t from = upperContent.end - overlap;
    const std::int64_t content = upperFeatures.contentPixelsOf(from, overlap);
    if (upperFeatures.contentLinesOf(from, overlap) < kLeastOverlapContentLines || content <= 0) return false;
    const double limit = kMostMismatchOfContent * static_cast<double>(content);
    const std::int64_t differing =
        differingInBand(upper, upperContent.end - overlap, lower, lowerContent.begin, overlap,
                        upper.lossy || lower.lossy, still, static_cast<std::int64_t>(limit));
    return static_cast<double>(differing) > limit;
}

// fitPair with the bands' features read already, the still pixels left out.
}  // namespace

// fitPair with the bands' features read already, the still pixels left out.
PairFit fitPairUsing(const ScanLines& upper, LineBand upperContent, const BandFeatures& upperFeatures,
                     const ScanLines& lower, LineBand lowerContent, const BandFeatures& lowerFeatures,
                     const std::vector<std::uint8_t>& still) {
    // Two screenshots of the same screen: the second shows nothing new.
    if (sameContent(upper, upperContent, lower, lowerContent, upper.lossy || lower.lossy))
        return {true, std::max(0, upperContent.end - upperContent.begin), FitProblem::noOverlap};
    const std::int32_t upperLength = std::max(0, upperContent.end - upperContent.begin);
    const std::int32_t most = std::min(upperLength, std::max(0, lowerContent.end - lowerContent.begin));
    const auto candidatesOf = [&](const BandFeatures& upperOnes, const BandFeatures& lowerOnes) {
        return likelyOverlaps(upperOnes, upperLength, lowerOnes, most);
    };
    // First with the still pixels left out: furniture over the content (a
    // floating button, a side panel) would spoil the true shift and leave
    // a look-alike one the best.
    const PairFit withoutStill = fitWithout(upper, upperContent, upperFeatures, lower, lowerContent, lowerFeatures,
                                            still, candidatesOf(upperFeatures, lowerFeatures));
    if (withoutStill.found || still.empty()) return withoutStill;
    // But what stays put at the same place may also be content that happens
    // to coincide: a list scrolled by whole rows leaves only the rows'
    // numbers moving, and the cheap pass, blind where stretches are still,
    // may not offer the true shift. The shifts the cheap pass finds on all
    // pixels are compared with the still pixels left out too.
    const BandFeatures upperWhole = featuresOf(upper, upperContent, {});
    const BandFeatures lowerWhole = featuresOf(lower, lowerContent, {});
    const std::vector<std::int32_t> wholeCandidates = candidatesOf(upperWhole, lowerWhole);
    const PairFit retried =
        fitWithout(upper, upperContent, upperFeatures, lower, lowerContent, lowerFeatures, still, wholeCandidates);
    if (retried.found) return retried;
    // Last, every pixel compared. A still thing over the content (a button)
    // matches itself best at a shift of a line or two, so such a fit counts
    // only where what moves agrees with it too, when enough moves.
    PairFit whole = fitWithout(upper, upperContent, upperWhole, lower, lowerContent, lowerWhole, {}, wholeCandidates);
    if (whole.found && movingContradicts(upper, upperContent, upperFeatures, lower, lowerContent, still, whole.overlap))
        whole = {false, 0, FitProblem::contentRepeats};
    if (!whole.found &&
        (withoutStill.problem == FitProblem::contentRepeats || retried.problem == FitProblem::contentRepeats))
        whole.problem = FitProblem::contentRepeats;
    return whole;
}

PairFit fitPair(const ScanLines& upper, LineBand upperContent, const ScanLines& lower, LineBand lowerContent,
                const std::vector<std::uint8_t>& still) {
    return fitPairUsing(upper, upperContent, featuresOf(upper, upperContent, still), lower, lowerContent,
                        featuresOf(lower, lowerContent, still), still);
}

}  // namespace pixmora
