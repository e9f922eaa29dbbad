#include "join/edge_strips.h"

#include <algorithm>

namespace pixmora {
namespace {

std::size_t at(std::int32_t line, std::int32_t across, std::int32_t x) { return pixelIndex(line, across, x); }

// Picture j's view of page line `page` at column x, when it shows it in the
// colour `colour` with nothing floating over it.
Source plainView(const std::vector<ScanLines>& pictures, const StitchedChain& chain, const Cover& cover, std::size_t k,
                 std::size_t j, std::int32_t page, std::int32_t x, std::uint32_t colour) {
    const std::int32_t line = page - chain.offset(j);
    if (!cover.shows(j, line) || cover.floatingAt(line, x)) return {};
    if (stillPixelsDiffer(pictures[j].at(line, x), colour, pictures[j].lossy || pictures[k].lossy)) return {};
    return {static_cast<std::ptrdiff_t>(j), line, 0, false};
}

}  // namespace

void EdgeTakes::takeColumn(const std::vector<ScanLines>& pictures, const StitchedChain& chain, const Cover& cover,
                           std::size_t k, std::int32_t c, std::int32_t end) {
    const std::int32_t x = c < edge_ ? c : across_ - 2 * edge_ + c;
    if (cover.panel[static_cast<std::size_t>(x)]) return;
    const std::uint32_t colour = cover.edgeColour[static_cast<std::size_t>(x)];
    const ScanLines& picture = pictures[k];
    const auto off = [&](std::int32_t line) { return stillPixelsDiffer(picture.at(line, x), colour, picture.lossy); };
    for (std::int32_t line = begin_; line < end;) {
        if (!off(line)) {
            ++line;
            continue;
        }
        std::int32_t stop = line;
        while (stop < end && off(stop)) ++stop;
        takeStretch(pictures, chain, cover, k, x, line, stop);
        line = stop;
    }
}

void EdgeTakes::takeStretch(const std::vector<ScanLines>& pictures, const StitchedChain& chain, const Cover& cover,
                            std::size_t k, std::int32_t x, std::int32_t line, std::int32_t stop) {
    const std::uint32_t colour = cover.edgeColour[static_cast<std::size_t>(x)];
    std::vector<Source> found;
    bool unseen = false;
    for (std::int32_t l = line; l < stop; ++l) {
        // What stays put (a side panel's text) is no indicator, which moves.
        if ((*cover.still)[at(l, across_, x)]) return;
        const std::int32_t page = chain.offset(k) + l;
        const Source view = nearestPlainView(pictures, chain, cover, k, page, x, colour);
        // Another screenshot shows the page pixel, off the usual colour
        // too: content at the edge.
        if (view.kept && seenElsewhere(chain, cover, k, page, x)) return;
        unseen = unseen || view.kept;
        found.push_back(view.kept ? Source{-1, 0, colour, false} : view);
    }
    // Over page rows no other screenshot shows, the stretch is still an
    // indicator when it stays apart inside the strip along most of it:
    // content that reaches the edge reaches inwards too. The page there
    // is then the column's usual colour.
    if (unseen && !apartInStrip(pictures[k], cover, x, line, stop)) return;
    for (std::int32_t l = line; l < stop; ++l)
        byLine_[static_cast<std::size_t>(l - begin_)].emplace_back(x, found[static_cast<std::size_t>(l - line)]);
}

bool EdgeTakes::seenElsewhere(const StitchedChain& chain, const Cover& cover, std::size_t k, std::int32_t page,
                              std::int32_t x) {
    for (std::size_t other = chain.first(); other <= chain.last(); ++other) {
        const std::int32_t line = page - chain.offset(other);
        if (other != k && cover.shows(other, line) && !cover.floatingAt(line, x)) return true;
    }
    return false;
}

bool EdgeTakes::apartInStrip(const ScanLines& picture, const Cover& cover, std::int32_t x, std::int32_t line,
                             std::int32_t stop) const {
    const std::int32_t inward = x < edge_ ? 1 : -1;
    const std::int32_t end = x < edge_ ? edge_ : across_ - edge_ - 1;
    // The plain colour the stretch stands out from is its own column's:
    // the strip's other columns may be usually of another (a thumbnail's
    // edge, a header band) that content reaching the edge shares.
    const std::uint32_t plain = cover.edgeColour[static_cast<std::size_t>(x)];
    std::int32_t apart = 0;
    for (std::int32_t l = line; l < stop; ++l) {
        std::int32_t c = x;
        while (c != end && stillPixelsDiffer(picture.at(l, c), plain, picture.lossy)) c += inward;
        apart += c != end ? 1 : 0;
    }
    return 2 * apart >= stop - line;
}

Source EdgeTakes::nearestPlainView(const std::vector<ScanLines>& pictures, const StitchedChain& chain,
                                   const Cover& cover, std::size_t k, std::int32_t page, std::int32_t x,
                                   std::uint32_t colour) {
    const std::size_t reach = chain.last() - chain.first();
    for (std::size_t d = 1; d <= reach; ++d)
        for (const std::size_t other : {k + d, k - d}) {
            // k - d wraps around past the chain's first picture: beyond its last.
            if (other < chain.first() || other > chain.last()) continue;
            const Source view = plainView(pictures, chain, cover, k, other, page, x, colour);
            if (!view.kept) return view;
        }
    return {};
}

}  // namespace pixmora
