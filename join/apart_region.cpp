#include "join/apart_region.h"

#include <algorithm>
#include <cstdio>

#include "join/overlap_features.h"

namespace pixmora {
namespace {

// The overlap of one candidate shift: `count` lines of the upper picture from
// `upperFirst` against as many of the lower one from `lowerFirst`.
struct Overlap {
    const ScanLines& upper;
    std::int32_t upperFirst;
    const ScanLines& lower;
    std::int32_t lowerFirst;
    std::int32_t count;
    bool lossy;
    const std::vector<std::uint8_t>& still;

    // The upper picture's line that shows the page line the lower one's
    // `line` shows.
    std::int32_t upperLine(std::int32_t line) const { return line - lowerFirst + upperFirst; }
    bool isStill(std::int32_t line, std::int32_t x) const {
        if (still.empty()) return false;
        return still[pixelIndex(line, upper.across, x)] || still[pixelIndex(upperLine(line), upper.across, x)];
    }
};

// The lower picture's lines where the overlap differs most: of the runs of
// lines on which more than a kBusyLineOneIn share of the pixels differ
// (kRegionGap lines apart at most), the one with the most differing pixels.
// Empty when no line is busy. A JPEG's errors make a line busy here and there
// at sharp edges; something over the page makes a run of them.
LineBand busyLines(const Overlap& o) {
    const std::int64_t most = o.upper.across / kBusyLineOneIn;
    const auto busy = [&](std::int32_t i) {
        return differingInBand(o.upper, o.upperFirst + i, o.lower, o.lowerFirst + i, 1, o.lossy, o.still, most) > most;
    };
    // Something over the page is taller than kRegionGap lines: every
    // kRegionGap-th line shows whether any is there, at a fraction of the
    // cost of every line (most seams have none).
    bool any = false;
    for (std::int32_t i = kRegionGap - 1; i < o.count && !any; i += kRegionGap) any = busy(i);
    if (!any) return {};
    LineBand best;
    std::int64_t bestPixels = 0;
    LineBand run;
    std::int64_t runPixels = 0;
    for (std::int32_t i = 0; i < o.count; ++i) {
        const std::int64_t differing =
            differingInBand(o.upper, o.upperFirst + i, o.lower, o.lowerFirst + i, 1, o.lossy, o.still, o.upper.across);
        if (differing <= most) continue;
        const std::int32_t line = o.lowerFirst + i;
        if (run.end <= run.begin || line - run.end > kRegionGap) {
            run = {line, line};
            runPixels = 0;
        }
        run.end = line + 1;
        runPixels += differing;
        if (runPixels > bestPixels) {
            best = run;
            bestPixels = runPixels;
        }
    }
    return best;
}

// The region on lines `lines`: from the first to the last column in which at
// least a kBusyColumnOneIn share of those lines differ. Empty unless at
// least a kLeastDensityOneIn share of its pixels differ: something over the
// page differs nearly all over; a JPEG's errors at a few edges do not.
ScreenRegion busyColumns(const Overlap& o, LineBand lines) {
    const std::int32_t across = o.upper.across;
    const std::int32_t edge = scrollEdge(across);
    const std::int32_t enough = std::max(1, (lines.end - lines.begin) / kBusyColumnOneIn);
    std::vector<std::int32_t> differing(static_cast<std::size_t>(across), 0);
    ScreenRegion region{lines, 0, 0};
    for (std::int32_t x = edge; x < across - edge; ++x) {
        std::int32_t& count = differing[static_cast<std::size_t>(x)];
        for (std::int32_t line = lines.begin; line < lines.end; ++line)
            if (!o.isStill(line, x) && colourDiffers(o.upper.at(o.upperLine(line), x), o.lower.at(line, x), o.lossy))
                ++count;
        if (count < enough) continue;
        if (region.end <= region.begin) region.begin = x;
        region.end = x + 1;
    }
    std::int64_t inside = 0;
    for (std::int32_t x = region.begin; x < region.end; ++x) inside += differing[static_cast<std::size_t>(x)];
    const std::int64_t area = std::int64_t{region.end - region.begin} * (lines.end - lines.begin);
    if (area <= 0 || inside * kLeastDensityOneIn < area) return {};
    return region;
}

// `still` (or nothing still, when empty) with the region marked still too,
// both where the lower picture has it and where the upper one shows the same
// page: whichever of the two has something over the page there, it is left
// out at every shift compared.
std::vector<std::uint8_t> withRegionLeftOut(const Overlap& o, ScreenRegion region) {
    const std::int32_t across = o.upper.across;
    const std::int32_t lines = std::max(o.upper.length, o.lower.length);
    std::vector<std::uint8_t> mask = o.still;
    mask.resize(static_cast<std::size_t>(lines) * static_cast<std::size_t>(across), 0);
    for (std::int32_t line = region.lines.begin; line < region.lines.end; ++line)
        for (const std::int32_t at : {line, o.upperLine(line)})
            std::fill_n(mask.begin() + static_cast<std::ptrdiff_t>(pixelIndex(at, across, region.begin)),
                        region.end - region.begin, std::uint8_t{1});
    return mask;
}

}  // namespace

ScreenRegion regionApartAt(const ScanLines& upper, std::int32_t upperFirst, const ScanLines& lower,
                           std::int32_t lowerFirst, std::int32_t count, const std::vector<std::uint8_t>& still) {
    const Overlap overlap{upper, upperFirst, lower, lowerFirst, count, upper.lossy || lower.lossy, still};
    const LineBand lines = busyLines(overlap);
    if (lines.end <= lines.begin || kMostApartOneIn * (lines.end - lines.begin) > count) return {};
    return busyColumns(overlap, lines);
}

ApartFit fitApartFromRegion(const ScanLines& upper, LineBand upperContent, const ScanLines& lower,
                            LineBand lowerContent, const std::vector<std::uint8_t>& still) {
    const std::int32_t upperLength = std::max(0, upperContent.end - upperContent.begin);
    const std::int32_t most = std::min(upperLength, std::max(0, lowerContent.end - lowerContent.begin));
    const std::vector<std::int32_t> candidates = likelyOverlaps(featuresOf(upper, upperContent, still), upperLength,
                                                                featuresOf(lower, lowerContent, still), most);
    for (std::size_t c = 0; c < std::min(kApartCandidates, candidates.size()); ++c) {
        const std::int32_t n = candidates[c];
        const ScreenRegion region = regionApartAt(upper, upperContent.end - n, lower, lowerContent.begin, n, still);
        if (region.empty()) continue;
        // Every rule of an ordinary fit, the region left out: the shift must
        // be the best and have no rival.
        const Overlap overlap{upper, upperContent.end - n, lower, lowerContent.begin, n, false, still};
        const PairFit fit = fitPair(upper, upperContent, lower, lowerContent, withRegionLeftOut(overlap, region));
        if (fit.found && fit.overlap == n) return {fit, region};
    }
    return {};
}

}  // namespace pixmora
