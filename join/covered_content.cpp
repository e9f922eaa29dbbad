#include "join/covered_content.h"

#include <algorithm>
#include <utility>

#include "join/floating_pixels.h"
#include "join/stitched_chain.h"

namespace pixmora {
namespace {

std::size_t at(std::int32_t line, std::int32_t across, std::int32_t x) { return pixelIndex(line, across, x); }

// Where furniture lies inside the content lines [begin, end) of a run.
struct Cover {
    std::int32_t across = 0;
    std::int32_t begin = 0;
    std::int32_t end = 0;
    std::vector<std::uint8_t> floating;      // lines x across: 1 where something floats over the page
    std::vector<std::uint8_t> floatingLine;  // 1 for a line with anything floating on it
    std::vector<std::uint8_t> panel;         // one for each column: 1 in a side panel
    std::vector<std::uint32_t> panelColour;  // the panel's background, column by column
    bool anyPanel = false;
    bool anyStill = false;                             // anything inside the content stays put
    const std::vector<std::uint8_t>* still = nullptr;  // the run's still pixels (RunFurniture)
    std::int32_t edge = 0;                             // the width of each edge strip (scrollEdge)
    std::vector<std::uint32_t> edgeColour;             // each edge column's usual colour

    std::size_t first = 0;        // the run's first picture
    std::vector<LineBand> shown;  // each picture's own content lines, the run's first picture first

    bool content(std::int32_t line) const { return line >= begin && line < end; }
    // Whether picture k shows the page on `line`: within its own bars too.
    bool shows(std::size_t k, std::int32_t line) const {
        const LineBand band = shown[k - first];
        return content(line) && line >= band.begin && line < band.end;
    }
    bool atEdge(std::int32_t x) const { return x < edge || x >= across - edge; }
    bool floatingAt(std::int32_t line, std::int32_t x) const { return content(line) && floating[at(line, across, x)]; }
    bool anyFloatingOn(std::int32_t line) const {
        return content(line) && floatingLine[static_cast<std::size_t>(line)];
    }
};

// The colour most pixels of column x have in lines [begin, end).
std::uint32_t columnColour(const ScanLines& picture, std::int32_t x, std::int32_t begin, std::int32_t end) {
    std::vector<std::uint32_t> colours;
    for (std::int32_t line = begin; line < end; ++line) colours.push_back(picture.at(line, x));
    return mostCommonColour(std::move(colours));
}

// Whether each column stays put in enough of the content lines [begin, end)
// to be part of a panel (kPanelTenths).
std::vector<std::uint8_t> stillColumns(const RunFurniture& furniture, std::int32_t across, std::int32_t begin,
                                       std::int32_t end, bool& anyStill) {
    std::vector<std::int32_t> count(static_cast<std::size_t>(across), 0);
    for (std::int32_t line = begin; line < end; ++line)
        for (std::int32_t x = 0; x < across; ++x)
            count[static_cast<std::size_t>(x)] += furniture.still[at(line, across, x)];
    std::vector<std::uint8_t> columns(static_cast<std::size_t>(across), 0);
    const std::int64_t lines = std::max(0, end - begin);
    for (std::int32_t x = 0; x < across; ++x) {
        const std::int64_t stays = count[static_cast<std::size_t>(x)];
        anyStill = anyStill || stays > 0;
        columns[static_cast<std::size_t>(x)] = stays > 0 && stays * 10 >= kPanelTenths * lines ? 1 : 0;
    }
    return columns;
}

// A panel is the still columns that reach one side of the screen, together
// at least a kNarrowestPanelOneIn share of its width; still columns
// elsewhere (a timeline, a border line) are the page's.
std::vector<std::uint8_t> panelColumns(const std::vector<std::uint8_t>& still) {
    const auto across = static_cast<std::int32_t>(still.size());
    std::vector<std::uint8_t> panel(still.size(), 0);
    std::int32_t left = 0;
    while (left < across && still[static_cast<std::size_t>(left)]) ++left;
    std::int32_t right = across;
    while (right > left && still[static_cast<std::size_t>(right - 1)]) --right;
    const std::int32_t narrowest = std::max(1, across / kNarrowestPanelOneIn);
    if (left >= narrowest) std::fill(panel.begin(), panel.begin() + left, std::uint8_t{1});
    if (across - right >= narrowest) std::fill(panel.begin() + right, panel.end(), std::uint8_t{1});
    return panel;
}

// The side panel's columns; what floats is found for each chain (floatOver).
Cover coverOf(const ScanLines& first, const RunFurniture& furniture) {
    Cover cover;
    cover.across = first.across;
    cover.begin = furniture.header;
    cover.end = first.length - furniture.footer;

    cover.still = &furniture.still;
    const std::int32_t across = cover.across;
    cover.panel = panelColumns(stillColumns(furniture, across, cover.begin, cover.end, cover.anyStill));
    cover.panelColour.assign(static_cast<std::size_t>(across), 0);
    for (std::int32_t x = 0; x < across; ++x) {
        if (!cover.panel[static_cast<std::size_t>(x)]) continue;
        cover.panelColour[static_cast<std::size_t>(x)] = columnColour(first, x, cover.begin, cover.end);
        cover.anyPanel = true;
    }
    cover.edge = scrollEdge(across);
    cover.edgeColour.assign(static_cast<std::size_t>(across), 0);
    for (std::int32_t x = 0; x < across; ++x)
        if (cover.atEdge(x))
            cover.edgeColour[static_cast<std::size_t>(x)] = columnColour(first, x, cover.begin, cover.end);
    return cover;
}

// Marks what floats over the content of the chain's pictures.
void floatOver(Cover& cover, const StitchedChain& chain, const std::vector<ScanLines>& pictures) {
    const std::int32_t across = cover.across;
    const std::int32_t length = pictures[chain.first()].length;
    const StillScreen screen{across,      length,       cover.begin,  cover.end,
                             cover.still, &cover.panel, &cover.shown, cover.first};
    cover.floating =
        cover.anyStill ? floatingPixels(pictures, chain, screen) : std::vector<std::uint8_t>(cover.still->size(), 0);
    cover.floatingLine.assign(static_cast<std::size_t>(length), 0);
    for (std::int32_t line = cover.begin; line < cover.end; ++line)
        cover.floatingLine[static_cast<std::size_t>(line)] =
            std::any_of(cover.floating.begin() + static_cast<std::ptrdiff_t>(at(line, across, 0)),
                        cover.floating.begin() + static_cast<std::ptrdiff_t>(at(line + 1, across, 0)),
                        [](std::uint8_t v) { return v != 0; });
}

// Where a pixel of a band comes from: kept, from another picture, or a colour.
// `uncovering`: the page beneath something floating, from another picture;
// `unseen`: something floats over the pixel and no picture shows the page
// beneath it.
struct Source {
    std::ptrdiff_t from = -1;
    std::int32_t fromLine = 0;
    std::uint32_t colour = 0;
    bool kept = true;
    bool uncovering = false;
    bool unseen = false;
    bool operator==(const Source&) const = default;
};

// The picture nearest k in the chain that shows page line `page` at column x
// with nothing over it.
Source uncovered(const StitchedChain& chain, const Cover& cover, std::size_t k, std::int32_t page, std::int32_t x) {
    const std::size_t reach = chain.last() - chain.first();
    for (std::size_t d = 1; d <= reach; ++d)
        for (const std::size_t other : {k + d, k - d}) {
            // k - d wraps around past the chain's first picture: beyond its last.
            if (other < chain.first() || other > chain.last()) continue;
            const std::int32_t line = page - chain.offset(other);
            if (cover.shows(other, line) && !cover.floatingAt(line, x))
                return {static_cast<std::ptrdiff_t>(other), line, 0, false, true, false};
        }
    return {-1, 0, 0, true, false, true};
}

// Where pixel x of line `line` of picture k comes from on the page as seen.
Source sourceOf(const StitchedChain& chain, const Cover& cover, std::size_t k, std::int32_t line, std::int32_t x) {
    // Below the first picture a panel shows only its background: what stays
    // put in it (its icons) is painted over, what moves (a frozen row's
    // column letters, which move with their columns) is the page's.
    if (cover.panel[static_cast<std::size_t>(x)]) {
        if (k == chain.first() || !(*cover.still)[at(line, cover.across, x)]) return {};
        return Source{-1, 0, cover.panelColour[static_cast<std::size_t>(x)], false};
    }
    if (k == chain.last()) return {};
    const std::int32_t page = chain.offset(k) + line;
    const std::int32_t lastLine = page - chain.offset(chain.last());
    if (cover.floatingAt(lastLine, x)) return {static_cast<std::ptrdiff_t>(chain.last()), lastLine, 0, false};
    if (cover.floatingAt(line, x)) return uncovered(chain, cover, k, page, x);
    return {};
}

// Picture j's view of page line `page` at column x, when it shows it in the
// colour `colour` with nothing floating over it.
Source plainView(const std::vector<ScanLines>& pictures, const StitchedChain& chain, const Cover& cover, std::size_t k,
                 std::size_t j, std::int32_t page, std::int32_t x, std::uint32_t colour) {
    const std::int32_t line = page - chain.offset(j);
    if (!cover.shows(j, line) || cover.floatingAt(line, x)) return {};
    if (stillPixelsDiffer(pictures[j].at(line, x), colour, pictures[j].lossy || pictures[k].lossy)) return {};
    return {static_cast<std::ptrdiff_t>(j), line, 0, false};
}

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
                    std::size_t k, std::int32_t c, std::int32_t end) {
        const std::int32_t x = c < edge_ ? c : across_ - 2 * edge_ + c;
        if (cover.panel[static_cast<std::size_t>(x)]) return;
        const std::uint32_t colour = cover.edgeColour[static_cast<std::size_t>(x)];
        const ScanLines& picture = pictures[k];
        const auto off = [&](std::int32_t line) {
            return stillPixelsDiffer(picture.at(line, x), colour, picture.lossy);
        };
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

    // A stretch [line, stop) of edge column x off the column's usual colour.
    void takeStretch(const std::vector<ScanLines>& pictures, const StitchedChain& chain, const Cover& cover,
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

    // Whether a picture of the chain other than k shows page line `page` at
    // column x with nothing floating over it.
    static bool seenElsewhere(const StitchedChain& chain, const Cover& cover, std::size_t k, std::int32_t page,
                              std::int32_t x) {
        for (std::size_t other = chain.first(); other <= chain.last(); ++other) {
            const std::int32_t line = page - chain.offset(other);
            if (other != k && cover.shows(other, line) && !cover.floatingAt(line, x)) return true;
        }
        return false;
    }

    // Whether, on at least half the lines of [line, stop) of the picture, a
    // pixel of column x's usual colour lies between column x and the inner
    // side of the edge strip: what is off the usual colour there stays
    // inside the strip, apart from the page beside it, save where something
    // of the page touches it (an avatar drawn up to the indicator).
    bool apartInStrip(const ScanLines& picture, const Cover& cover, std::int32_t x, std::int32_t line,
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

    static Source nearestPlainView(const std::vector<ScanLines>& pictures, const StitchedChain& chain,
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

    std::int32_t begin_;
    std::int32_t edge_;
    std::int32_t across_;
    // For each line of the band, the edge pixels taken and where from (few:
    // most lines have none).
    std::vector<std::vector<std::pair<std::int32_t, Source>>> byLine_;
};

// Whether anything of line `line` of picture k may change.
bool lineMayChange(const StitchedChain& chain, const Cover& cover, std::size_t k, std::int32_t line) {
    if (cover.anyPanel && k != chain.first()) return true;
    if (k == chain.last()) return false;
    const std::int32_t lastLine = chain.offset(k) + line - chain.offset(chain.last());
    return cover.anyFloatingOn(line) || cover.anyFloatingOn(lastLine);
}

// The patches of picture k. Something floating is taken off whole or not at
// all: where a picture shows no page beneath part of it (a short scroll, the
// header of the next screenshot over it), the picture keeps all it covers, as
// taken, rather than a part of a button beside the page.
void patchPicture(const std::vector<ScanLines>& pictures, const StitchedChain& chain, const Cover& cover, LineBand band,
                  std::size_t k, std::vector<LinePatch>& patches) {
    std::vector<LinePatch> own;
    std::vector<bool> uncovering;
    bool unseen = false;
    const EdgeTakes edges(pictures, chain, cover, k, band);
    const auto source = [&](std::int32_t line, std::int32_t x) {
        const Source here = sourceOf(chain, cover, k, line, x);
        // Kept as it is (not a pixel over which no page is seen): the edge
        // strips' rule may take it from another picture.
        return here == Source{} ? edges.sourceAt(line, x) : here;
    };
    for (std::int32_t line = std::max(band.begin, cover.begin); line < std::min(band.end, cover.end); ++line) {
        if (!lineMayChange(chain, cover, k, line) && !edges.anyOn(line)) continue;
        // Neighbouring pixels with one source make one patch.
        std::int32_t begin = 0;
        Source current = source(line, 0);
        for (std::int32_t x = 1; x <= cover.across; ++x) {
            const Source next = x < cover.across ? source(line, x) : Source{};
            if (x < cover.across && next == current) continue;
            unseen = unseen || current.unseen;
            if (!current.kept) {
                own.push_back({k, line, begin, x, current.from, current.fromLine, current.colour});
                uncovering.push_back(current.uncovering);
            }
            begin = x;
            current = next;
        }
    }
    for (std::size_t i = 0; i < own.size(); ++i)
        if (!unseen || !uncovering[i]) patches.push_back(own[i]);
}

void patchChain(const std::vector<ScanLines>& pictures, const StitchedChain& chain, const Cover& cover,
                const std::vector<LineBand>& bands, std::vector<LinePatch>& patches) {
    for (std::size_t k = chain.first(); k <= chain.last(); ++k)
        patchPicture(pictures, chain, cover, bands[k], k, patches);
}

}  // namespace

std::vector<LinePatch> uncoverContent(const std::vector<ScanLines>& pictures, std::size_t first, std::size_t last,
                                      const RunFurniture& furniture, const StitchedRun& run) {
    const std::vector<LineBand>& bands = run.bands;
    const std::vector<bool>& stitched = run.stitched;
    std::vector<LinePatch> patches;
    if (furniture.still.empty()) return patches;
    Cover cover = coverOf(pictures[first], furniture);
    cover.first = first;
    cover.shown = run.shown;
    for (std::size_t k = first; k <= last;) {
        std::size_t end = k;
        while (end < last && stitched[end]) ++end;
        if (end > k) {
            const StitchedChain chain(bands, k, end);
            floatOver(cover, chain, pictures);
            patchChain(pictures, chain, cover, bands, patches);
        }
        k = end + 1;
    }
    return patches;
}

}  // namespace pixmora
