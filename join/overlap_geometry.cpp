#include "join/overlap_geometry.h"

#include <algorithm>

namespace pixmora {
namespace {

bool isPicture(const OverlapPicture& picture) { return picture.length > 0 && picture.across > 0; }

std::int32_t shortestLength(const std::vector<OverlapPicture>& pictures, std::size_t first, std::size_t last) {
    std::int32_t shortest = pictures[first].length;
    for (std::size_t k = first + 1; k <= last; ++k) shortest = std::min(shortest, pictures[k].length);
    return shortest;
}

// Line `line` of the first picture equals line `lineOf(k)` of every other
// picture of the run.
template <typename LineOf>
bool sameInEvery(const LineComparison& lines, std::size_t first, std::size_t last, std::int32_t line, LineOf lineOf) {
    for (std::size_t k = first + 1; k <= last; ++k)
        if (!lines.same(first, line, k, lineOf(k))) return false;
    return true;
}

// The first n lines of the lower band against the last n of the upper one,
// the line `skip` left out (it is compared already).
bool bandsEqual(const LineComparison& lines, std::size_t upper, std::int32_t upperStart, std::size_t lower,
                std::int32_t lowerStart, std::int32_t n, std::int32_t skip) {
    for (std::int32_t i = 0; i < n; ++i)
        if (i != skip && !lines.same(upper, upperStart + i, lower, lowerStart + i)) return false;
    return true;
}

// The last picture of the run that begins at `first`: the pictures after it
// that have its size across.
std::size_t runEnd(const std::vector<OverlapPicture>& pictures, std::size_t first) {
    std::size_t last = first;
    while (last + 1 < pictures.size() && isPicture(pictures[last + 1]) &&
           pictures[last + 1].across == pictures[first].across)
        ++last;
    return last;
}

// Stitches the seams of one run of at least two pictures.
void stitchRun(const LineComparison& lines, const std::vector<OverlapPicture>& pictures, std::size_t first,
               std::size_t last, StitchPlan& plan) {
    const std::int32_t header = commonHeader(lines, pictures, first, last);
    const std::int32_t footer = commonFooter(lines, pictures, first, last, header);
    const auto content = [&](std::size_t k) { return LineBand{header, pictures[k].length - footer}; };
    for (std::size_t k = first; k < last; ++k) {
        const std::int32_t overlap = overlapLength(lines, k, content(k), k + 1, content(k + 1));
        if (overlap == 0) {
            plan.notFound.push_back(k);
            continue;
        }
        plan.stitched[k] = true;
        plan.bands[k].end = pictures[k].length - footer;
        plan.bands[k + 1].begin = header + overlap;
    }
}

}  // namespace

std::int32_t commonHeader(const LineComparison& lines, const std::vector<OverlapPicture>& pictures, std::size_t first,
                          std::size_t last) {
    const std::int32_t shortest = shortestLength(pictures, first, last);
    std::int32_t header = 0;
    while (header < shortest && sameInEvery(lines, first, last, header, [&](std::size_t) { return header; })) ++header;
    return header;
}

std::int32_t commonFooter(const LineComparison& lines, const std::vector<OverlapPicture>& pictures, std::size_t first,
                          std::size_t last, std::int32_t header) {
    const std::int32_t room = shortestLength(pictures, first, last) - header;
    std::int32_t footer = 0;
    const auto lineOf = [&](std::size_t k) { return pictures[k].length - 1 - footer; };
    while (footer < room && sameInEvery(lines, first, last, lineOf(first), lineOf)) ++footer;
    return footer;
}

std::int32_t overlapLength(const LineComparison& lines, std::size_t upper, LineBand upperContent, std::size_t lower,
                           LineBand lowerContent) {
    const std::int32_t most =
        std::max(0, std::min(upperContent.end - upperContent.begin, lowerContent.end - lowerContent.begin));
    // contentLines[n]: the lines with content among the lower band's first n.
    std::vector<std::int32_t> contentLines(static_cast<std::size_t>(most) + 1, 0);
    std::int32_t anchor = -1;  // the lower band's first line with content
    for (std::int32_t i = 0; i < most; ++i) {
        const std::int32_t line = lowerContent.begin + i;
        const bool content = !lines.blank(lower, line) && (i == 0 || !lines.same(lower, line, lower, line - 1));
        if (content && anchor < 0) anchor = i;
        contentLines[static_cast<std::size_t>(i) + 1] = contentLines[static_cast<std::size_t>(i)] + (content ? 1 : 0);
    }
    // Longest first: the first band that matches holds the most content lines.
    // A shorter band holds no more, so the search ends where too few are left.
    for (std::int32_t n = most; n > 0 && contentLines[static_cast<std::size_t>(n)] >= kLeastOverlapContentLines; --n) {
        const std::int32_t upperStart = upperContent.end - n;
        if (!lines.same(upper, upperStart + anchor, lower, lowerContent.begin + anchor)) continue;
        if (bandsEqual(lines, upper, upperStart, lower, lowerContent.begin, n, anchor)) return n;
    }
    return 0;
}

StitchPlan planStitching(const LineComparison& lines, const std::vector<OverlapPicture>& pictures) {
    StitchPlan plan;
    for (const OverlapPicture& picture : pictures) plan.bands.push_back(LineBand{0, picture.length});
    plan.stitched.assign(pictures.empty() ? 0 : pictures.size() - 1, false);
    std::size_t first = 0;
    while (first < pictures.size()) {
        if (!isPicture(pictures[first])) {
            ++first;
            continue;
        }
        const std::size_t last = runEnd(pictures, first);
        if (last > first) stitchRun(lines, pictures, first, last, plan);
        // The seam after the run joins pictures of different sizes across.
        if (last + 1 < pictures.size() && isPicture(pictures[last + 1])) plan.notFound.push_back(last);
        first = last + 1;
    }
    std::sort(plan.notFound.begin(), plan.notFound.end());
    return plan;
}

}  // namespace pixmora
