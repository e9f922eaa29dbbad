#pragma once
// The edge strips of a stitched picture, where a scroll indicator moves with
// the page: which of a picture's edge pixels are taken from another
// screenshot, or given the column's usual colour, instead of kept.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "join/overlap_pixels.h"
#include "join/page_cover.h"
#include "join/stitched_chain.h"

namespace pixmora {

// Where the pixels of picture k's edge strips come from instead of it. A
// scroll indicator is drawn over the page along an edge, at another place in
// each screenshot. In the edge strips, a stretch down a column of pixels off
// the column's usual colour (the indicator, or content that reaches the
// edge) is taken from the nearest screenshots that show each of its page
// pixels in that colour, when there is one for every pixel of the stretch
// and none of it stays put: content looks the same in every view and stays,
// and so does a side panel's text; an indicator goes whole or not at all.
// Over page rows that no other screenshot shows, it goes where it stays
// apart from the page inside the strip. The last screenshot keeps its own:
// it shows once, where the last screenshot has it.
class EdgeTakes {
public:
    EdgeTakes(const std::vector<ScanLines>& pictures, const StitchedChain& chain, const Cover& cover, std::size_t k,
              LineBand band)
        : begin_(std::max(band.begin, cover.begin)), edge_(cover.edge), across_(cover.across) {
        const std::int32_t end = std::min(band.end, cover.end);
        if (k == chain.last() || edge_ == 0 || end <= begin_) return;
        byLine_.resize(static_cast<std::size_t>(end - begin_));
        for (std::int32_t c = 0; c < 2 * edge_; ++c) takeColumn(pictures, chain, cover, k, c, end);
    }

    Source sourceAt(std::int32_t line, std::int32_t x) const {
        if (!anyOn(line) || (x >= edge_ && x < across_ - edge_)) return {};
        for (const auto& [column, source] : byLine_[static_cast<std::size_t>(line - begin_)])
            if (column == x) return source;
        return {};
    }
    bool anyOn(std::int32_t line) const {
        const std::int32_t i = line - begin_;
        return i >= 0 && static_cast<std::size_t>(i) < byLine_.size() && !byLine_[static_cast<std::size_t>(i)].empty();
    }

private:
    // Edge column c: the left strip's columns, then the right one's.
    void takeColumn(const std::vector<ScanLines>& pictures, const StitchedChain& chain, const Cover& cover,
                    std::size_t k, std::int32_t c, std::int32_t end);

    // A stretch [line, stop) of edge column x off the column's usual colour.
    void takeStretch(const std::vector<ScanLines>& pictures, const StitchedChain& chain, const Cover& cover,
                     std::size_t k, std::int32_t x, std::int32_t line, std::int32_t stop);

    // Whether a picture of the chain other than k shows page line `page` at
    // column x with nothing floating over it.
    static bool seenElsewhere(const StitchedChain& chain, const Cover& cover, std::size_t k, std::int32_t page,
                              std::int32_t x);

    // Whether, on at least half the lines of [line, stop) of the picture, a
    // pixel of column x's usual colour lies between column x and the inner
    // side of the edge strip: what is off the usual colour there stays
    // inside the strip, apart from the page beside it, save where something
    // of the page touches it (an avatar drawn up to the indicator).
    bool apartInStrip(const ScanLines& picture, const Cover& cover, std::int32_t x, std::int32_t line,
                      std::int32_t stop) const;

    // The nearest screenshot to k that shows page line `page` at column x in
    // the colour `colour` with nothing floating over it.
    static Source nearestPlainView(const std::vector<ScanLines>& pictures, const StitchedChain& chain,
                                   const Cover& cover, std::size_t k, std::int32_t page, std::int32_t x,
                                   std::uint32_t colour);

    std::int32_t begin_;
    std::int32_t edge_;
    std::int32_t across_;
    // For each line of the band, the edge pixels taken and where from (few:
    // most lines have none).
    std::vector<std::vector<std::pair<std::int32_t, Source>>> byLine_;
};

}  // namespace pixmora
