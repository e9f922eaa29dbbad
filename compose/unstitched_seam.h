#pragma once
// Why two neighbouring pictures of a join that removes overlaps were joined
// as they are, with a divider, instead of as one picture.
#include <cstddef>

namespace pixmora {

enum class SeamProblem {
    noOverlap,        // nothing in common, or too little content to tell
    contentRepeats,   // several placements fit equally well: no single fit
    differentWidths,  // stacked pictures of different widths
    differentHeights  // pictures side by side of different heights
};

struct UnstitchedSeam {
    std::size_t seam = 0;  // between picture `seam` and `seam + 1`, counted from 0
    SeamProblem problem = SeamProblem::noOverlap;
    bool operator==(const UnstitchedSeam&) const = default;
};

}  // namespace pixmora
