#pragma once
// Fitting each seam of a run of screenshots, bars that change included. The
// run's bars (the lines every screenshot has at its top and bottom) come
// first; where they find no overlap, each screenshot's own bars (a large
// title that collapses, a keyboard that opens); last, the lower picture's
// first lines left out as well (a translucent title bar over the moving
// page, a section header that sticks under the title bar). Where none of
// these fits, one compact region is left out with the run's bars (a toast
// in one of the two screenshots).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "join/apart_region.h"
#include "join/overlap_features.h"
#include "join/overlap_fit.h"
#include "join/overlap_furniture.h"
#include "join/overlap_pixels.h"

namespace pixmora {

// The lower picture's first lines that may be left out when nothing else
// fits: at most this share of its content. A phone's sticky section header
// or translucent title bar is a twentieth to a tenth of the screen.
inline constexpr std::int32_t kChangingBandOneIn = 8;

// How a seam was fitted: the pictures' content lines compared, the overlap
// (lines of `lower` from its begin), and the lines at the top of the lower
// picture's overlap that are not the page the upper one shows there (a
// sticky header, a translucent bar): the lower picture's own furniture.
// `apart`: a region where the two differ (the lower picture's lines), where
// one of the two has something over the page (a toast); empty for most.
// `apartLeftOut`: the overlap was found only with that region left out.
struct SeamFit {
    PairFit fit;
    LineBand upper;
    LineBand lower;
    std::int32_t lowerFurniture = 0;
    ScreenRegion apart;
    bool apartLeftOut = false;

    // The upper picture's line that shows the page line the lower one's
    // line `l` shows is l + shift().
    std::int32_t shift() const { return upper.end - fit.overlap - lower.begin; }
};

class SeamFitter {
public:
    SeamFitter(const std::vector<ScanLines>& pictures, std::size_t first, std::size_t last,
               const RunFurniture& furniture);

    // The fit of pictures k and k + 1 (its lowerFurniture not yet found).
    SeamFit fit(std::size_t k);

    // Where the two pictures of a fitted seam differ in one compact region:
    // the region left out, or one the fit allowed (a toast small enough).
    ScreenRegion regionApart(std::size_t k, const SeamFit& seam) const;

    // The lower picture's own furniture at the top of the overlap of a fitted
    // seam, ending before its line `before` (where the upper picture has
    // something over the page of its own).
    std::int32_t leadingMismatch(std::size_t k, const SeamFit& seam, std::int32_t before) const;

private:
    PairFit fitBands(std::size_t k, LineBand upper, LineBand lower, const BandFeatures* upperFeatures,
                     const BandFeatures* lowerFeatures) const;
    void fitOwnBars(std::size_t k, SeamFit& seam);

    const std::vector<ScanLines>& pictures_;
    std::size_t first_;
    std::size_t last_;
    const RunFurniture& furniture_;
    std::vector<BandFeatures> features_;        // each picture's, between the run's bars
    std::optional<std::vector<LineBand>> own_;  // each picture's content between its own bars
};

}  // namespace pixmora
