#include "join/stitch_plan.h"

#include <algorithm>

#include "join/apart_holder.h"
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

// The views of seam k's region from the pictures beside the pair: the one
// before its upper picture and the one after its lower picture, where the
// seams to them were fitted.
std::vector<RegionView> viewsOf(const std::vector<ScanLines>& pictures, const std::vector<SeamFit>& seams,
                                std::size_t first, std::size_t k) {
    std::vector<RegionView> views;
    const std::size_t at = k - first;
    if (at > 0 && seams[at - 1].fit.found) {
        const SeamFit& before = seams[at - 1];
        views.push_back({&pictures[k - 1], seams[at].shift() + before.shift(), before.upper});
    }
    if (at + 1 < seams.size() && seams[at + 1].fit.found) {
        const SeamFit& after = seams[at + 1];
        views.push_back(
            {&pictures[k + 2], -after.shift(), {after.lower.begin + after.lowerFurniture, after.lower.end}});
    }
    return views;
}

// Settles each fitted seam once all are fitted. Where the two pictures
// differ in one compact region, a third screenshot or the region's rim tells
// which has something over the page there: the lower one (its overlap is
// not shown), or the upper one, whose pixels there give way to the lower
// one's (the returned patches). Where the pictures cannot tell, a seam found
// only with the region left out is not stitched, and one that fits with it
// stays as it is. Then the lower picture's own furniture at the top of its
// overlap is found, above a region the upper picture has.
std::vector<LinePatch> settleSeams(const std::vector<ScanLines>& pictures, std::size_t first, const SeamFitter& fitter,
                                   std::vector<SeamFit>& seams) {
    std::vector<LinePatch> patches;
    for (std::size_t at = 0; at < seams.size(); ++at) {
        if (seams[at].fit.found) seams[at].apart = fitter.regionApart(first + at, seams[at]);
    }
    for (std::size_t at = 0; at < seams.size(); ++at) {
        SeamFit& seam = seams[at];
        if (!seam.fit.found) continue;
        const std::size_t k = first + at;
        const RegionHolder holder = seam.apart.empty() ? RegionHolder::undecided
                                                       : regionHolder(pictures[k], seam.shift(), pictures[k + 1],
                                                                      seam.apart, viewsOf(pictures, seams, first, k));
        if (holder == RegionHolder::undecided && seam.apartLeftOut) {
            seam.fit = {false, 0, FitProblem::noOverlap};
            continue;
        }
        const bool upperHasIt = holder == RegionHolder::upper;
        seam.lowerFurniture = fitter.leadingMismatch(k, seam, upperHasIt ? seam.apart.lines.begin : seam.lower.end);
        if (!upperHasIt) continue;
        for (std::int32_t line = seam.apart.lines.begin; line < seam.apart.lines.end; ++line)
            patches.push_back({k, line + seam.shift(), seam.apart.begin, seam.apart.end,
                               static_cast<std::ptrdiff_t>(k + 1), line, 0});
    }
    return patches;
}

// Stitches the seams of one run of at least two pictures.
void stitchRun(const std::vector<ScanLines>& pictures, std::size_t first, std::size_t last, StitchPlan& plan) {
    const RunFurniture furniture = findFurniture(pictures, first, last);
    SeamFitter fitter(pictures, first, last, furniture);
    std::vector<SeamFit> seams;
    for (std::size_t k = first; k < last; ++k) seams.push_back(fitter.fit(k));
    const std::vector<LinePatch> apart = settleSeams(pictures, first, fitter, seams);
    // The lines of each picture that show the page, as its seams found them.
    std::vector<LineBand> shown = furniture.content;
    for (std::size_t k = first; k < last; ++k) {
        const SeamFit& seam = seams[k - first];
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
    // Region patches where the upper picture's band still shows them; what
    // the page-as-seen step patches comes after, over them.
    for (const LinePatch& patch : apart)
        if (patch.line >= plan.bands[patch.picture].begin && patch.line < plan.bands[patch.picture].end)
            plan.patches.push_back(patch);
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
