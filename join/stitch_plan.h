#pragma once
// How consecutive screenshots of one page join into one long picture: for
// each run of pictures of one size across, the furniture is found, each pair
// is fitted, and the page is shown as it is seen (join/covered_content.h).
// Pure arithmetic on plain pixel arrays, no GDI+.
#include <cstddef>
#include <vector>

#include "compose/unstitched_seam.h"
#include "join/covered_content.h"
#include "join/overlap_pixels.h"

namespace pixmora {

struct StitchPlan {
    // The lines each picture contributes, one band for each picture given;
    // a band may be empty (a picture wholly inside its neighbours).
    std::vector<LineBand> bands;
    // One for each seam, between picture k and k + 1: true when the two are
    // one picture now (an overlap was found and removed), false when they are
    // joined as they are.
    std::vector<bool> stitched;
    // The seams between two pictures joined as they are, and why.
    std::vector<UnstitchedSeam> notStitched;
    // What floats over the page or stays beside it, shown once.
    std::vector<LinePatch> patches;
};

// Where each picture's contribution begins and ends. Consecutive pictures of
// one size across form a run; each run's header and footer are kept once (the
// first picture's header, the last one's footer), and within it each seam
// whose contents overlap is stitched: the picture above gives up its footer,
// the one below its header and the overlap. At a seam without an overlap
// both pictures stay whole on that side. `stacked` only names the reason at
// a seam between pictures of different sizes across.
StitchPlan planStitching(const std::vector<ScanLines>& pictures, bool stacked = true);

}  // namespace pixmora
