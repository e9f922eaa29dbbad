#include "join/stitch_plan.h"

#include <algorithm>

#include "join/overlap_fit.h"
#include "join/overlap_furniture.h"
#include "join/seam_fit.h"

namespace pixmora {
namespace {

bool isPicture(const ScanLines& picture) { return picture.present(); }

// The last picture of the run that begins at `first`: the pictures after it
// that have its size across.
std::size_t runEnd(const std::vector<ScanLines>& pictures, std::size_t first) {
    std::size_t last = first;
    while (last + 1 < pictures.size() && isPicture(pictures[last + 1]) &&
           pictures[last + 1].across == pictures[first].across)
        ++last;
    return last;
}

SeamProblem seamProblemOf(FitProblem problem) {
    return problem == FitProblem::contentRepeats ? SeamProblem::contentRepeats : SeamProblem::noOverlap;
}

// Stitches the seams of one run of at least two pictures.
void stitchRun(const std::vector<ScanLines>& pictures, std::size_t first, std::size_t last, StitchPlan& plan) {
    const RunFurniture furniture = findFurniture(pictures, first, last);
    SeamFitter fitter(pictures, first, last, furniture);
    // The lines of each picture that show the page, as its seams found them.
    std::vector<LineBand> shown = furniture.content;
    for (std::size_t k = first; k < last; ++k) {
        const SeamFit seam = fitter.fit(k);
        if (!seam.fit.found) {
            plan.notStitched.push_back({k, seamProblemOf(seam.fit.problem)});
            continue;
        }
        plan.stitched[k] = true;
        plan.bands[k].end = seam.upper.end;
        plan.bands[k + 1].begin = seam.lower.begin + seam.fit.overlap;
        LineBand& upper = shown[k - first];
        LineBand& lower = shown[k + 1 - first];
        upper = {std::max(upper.begin, seam.upper.begin), std::min(upper.end, seam.upper.end)};
        lower = {std::max(lower.begin, seam.lower.begin + seam.lowerFurniture), std::min(lower.end, seam.lower.end)};
    }
    const std::vector<LinePatch> patches =
        uncoverContent(pictures, first, last, furniture, {shown, plan.bands, plan.stitched});
    plan.patches.insert(plan.patches.end(), patches.begin(), patches.end());
}

}  // namespace

StitchPlan planStitching(const std::vector<ScanLines>& pictures, bool stacked) {
    StitchPlan plan;
    for (const ScanLines& picture : pictures) plan.bands.push_back(LineBand{0, picture.length});
    plan.stitched.assign(pictures.empty() ? 0 : pictures.size() - 1, false);
    std::size_t first = 0;
    while (first < pictures.size()) {
        if (!isPicture(pictures[first])) {
            ++first;
            continue;
        }
        const std::size_t last = runEnd(pictures, first);
        if (last > first) stitchRun(pictures, first, last, plan);
        // The seam after the run joins pictures of different sizes across.
        if (last + 1 < pictures.size() && isPicture(pictures[last + 1]))
            plan.notStitched.push_back({last, stacked ? SeamProblem::differentWidths : SeamProblem::differentHeights});
        first = last + 1;
    }
    std::sort(plan.notStitched.begin(), plan.notStitched.end(),
              [](const UnstitchedSeam& a, const UnstitchedSeam& b) { return a.seam < b.seam; });
    return plan;
}

}  // namespace pixmora
