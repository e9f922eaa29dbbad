#pragma once
// Something over the page in one screenshot only (a toast, a snackbar, a
// pop-up hint): two screenshots whose overlap fits everywhere but in one
// compact region. The region is left out of the comparison, and the seam is
// fitted again with every rule of an ordinary fit.
#include <cstdint>
#include <vector>

#include "join/overlap_fit.h"
#include "join/overlap_pixels.h"

namespace pixmora {

// Lines `lines` of a picture, pixels [begin, end) across.
struct ScreenRegion {
    LineBand lines;
    std::int32_t begin = 0;
    std::int32_t end = 0;
    bool empty() const { return lines.end <= lines.begin || end <= begin; }
    bool operator==(const ScreenRegion&) const = default;
};

// The region may take at most this share of the overlap's lines: the rest,
// most of the overlap, is the evidence that the shift is right.
inline constexpr std::int32_t kMostApartOneIn = 3;

// A line of the overlap belongs to the region when more than this share of
// its pixels differ (a toast across a third of the screen, or a pill of
// a tenth); a JPEG's errors leave only a few scattered pixels different.
inline constexpr std::int32_t kBusyLineOneIn = 32;

// Busy lines at most this many lines apart are one run: a toast's text
// leaves a line or two that differ less. A region is taller than this.
inline constexpr std::int32_t kRegionGap = 4;

// A column belongs to the region when at least this share of the region's
// lines differ in it: the toast's own pixels against the page, its light
// text over a light page excepted.
inline constexpr std::int32_t kBusyColumnOneIn = 4;

// At least this share of the region's pixels differ: a toast's own pixels
// against the page.
inline constexpr std::int64_t kLeastDensityOneIn = 4;

// Only the cheap pass's best few shifts are tried.
inline constexpr std::size_t kApartCandidates = 4;

// The compact region where the overlap of `count` lines (the upper
// picture's from `upperFirst`, the lower one's from `lowerFirst`) differs
// most, its lines the lower picture's: empty when no line differs much or the
// lines that do spread over more than a kMostApartOneIn share of the overlap.
ScreenRegion regionApartAt(const ScanLines& upper, std::int32_t upperFirst, const ScanLines& lower,
                           std::int32_t lowerFirst, std::int32_t count, const std::vector<std::uint8_t>& still);

// A fit with one region left out: the overlap, and where the region lies in
// the lower picture (its lines those of the lower picture). Not found when
// no shift fits but for one compact region.
struct ApartFit {
    PairFit fit;
    ScreenRegion region;
};

// The overlap of `upper` (lines `upperContent`) and `lower` (lines
// `lowerContent`), pictures of one size across, with the pixels marked in
// `still` (may be empty) and one compact region left out.
ApartFit fitApartFromRegion(const ScanLines& upper, LineBand upperContent, const ScanLines& lower,
                            LineBand lowerContent, const std::vector<std::uint8_t>& still);

}  // namespace pixmora
