#pragma once
// Where two screenshots of one page overlap: the shift of the content that
// best explains both pictures, taken only when it explains them well and no
// other placement fits about as well.
#include <cstdint>
#include <vector>

#include "join/overlap_features.h"
#include "join/overlap_pixels.h"

namespace pixmora {

// A shift explains two screenshots when the pixels it leaves different are at
// most this share of the content pixels it compares (pixels that differ from
// their neighbour above or to the left): what may differ then is a scroll
// indicator that moved, or the encoder's errors at a few sharp edges; the
// wrong shift of a page leaves most content pixels different.
inline constexpr double kMostMismatchOfContent = 0.12;

// Another placement of the content is a rival of the best one when the share
// of its content pixels that differ is at most kRivalFactor times the best's
// plus kRivalExtraOfContent. The factor: JPEG errors differ from one shift to
// another, but not by half; a scroll indicator that moved differs at every
// shift alike, so the factor must stay well below two, or a list's look-alike
// shift, which differs in the rows' numbers besides, would count as a rival.
// The extra share lets a rival of an exact fit count when it misses only by a
// stray pixel or two. For JPEG it is smaller: a near fit there leaves a few
// tenths of a per cent of its content pixels different, and a list's rows
// that differ only in a number of a few digits differ in about one per cent
// more; an extra of one per cent would hide the numbers.
inline constexpr double kRivalFactor = 1.5;
inline constexpr double kRivalExtraOfContent = 0.01;
inline constexpr double kLossyRivalExtraOfContent = 0.005;

// Why no overlap was taken.
enum class FitProblem {
    noOverlap,      // nothing fits well, or too little content to tell
    contentRepeats  // several placements fit about as well
};

// How two pictures' contents overlap: `overlap` lines at the end of the
// upper band are the first lines of the lower one; or why not.
struct PairFit {
    bool found = false;
    std::int32_t overlap = 0;
    FitProblem problem = FitProblem::noOverlap;
};

// The overlap of the content of `upper` (lines `upperContent`) and of
// `lower` (lines `lowerContent`), pictures of one size across, the pixels
// marked in `still` (one byte a pixel, line after line; may be empty) left
// out.
PairFit fitPair(const ScanLines& upper, LineBand upperContent, const ScanLines& lower, LineBand lowerContent,
                const std::vector<std::uint8_t>& still);

// fitPair with the bands' features read already (featuresOf, the same still
// pixels left out): a picture between two others is read once for both.
PairFit fitPairUsing(const ScanLines& upper, LineBand upperContent, const BandFeatures& upperFeatures,
                     const ScanLines& lower, LineBand lowerContent, const BandFeatures& lowerFeatures,
                     const std::vector<std::uint8_t>& still);

}  // namespace pixmora
