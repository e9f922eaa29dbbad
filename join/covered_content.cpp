#include "join/covered_content.h"

#include <algorithm>
#include <utility>

#include "join/edge_strips.h"
#include "join/floating_pixels.h"
#include "join/floating_shapes.h"
#include "join/page_cover.h"
#include "join/stitched_chain.h"

namespace pixmora {
namespace {

std::size_t at(std::int32_t line, std::int32_t across, std::int32_t x) { return pixelIndex(line, across, x); }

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
    cover.shapes = shapesOf(cover.floating, across);
    cover.floatingLine.assign(static_cast<std::size_t>(length), 0);
    for (std::int32_t line = cover.begin; line < cover.end; ++line)
        cover.floatingLine[static_cast<std::size_t>(line)] =
            std::any_of(cover.floating.begin() + static_cast<std::ptrdiff_t>(at(line, across, 0)),
                        cover.floating.begin() + static_cast<std::ptrdiff_t>(at(line + 1, across, 0)),
                        [](std::uint8_t v) { return v != 0; });
}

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

// Whether anything of line `line` of picture k may change.
bool lineMayChange(const StitchedChain& chain, const Cover& cover, std::size_t k, std::int32_t line) {
    if (cover.anyPanel && k != chain.first()) return true;
    if (k == chain.last()) return false;
    const std::int32_t lastLine = chain.offset(k) + line - chain.offset(chain.last());
    return cover.anyFloatingOn(line) || cover.anyFloatingOn(lastLine);
}

// The patches of picture k. Something floating is taken off whole or not at
// all: where a picture shows no page beneath part of one floating shape (a
// short scroll, the header of the next screenshot over it), the picture keeps
// all that shape covers, as taken, rather than a part of a button beside the
// page. Other shapes of the picture go as usual.
void patchPicture(const std::vector<ScanLines>& pictures, const StitchedChain& chain, const Cover& cover, LineBand band,
                  std::size_t k, std::vector<LinePatch>& patches) {
    std::vector<LinePatch> own;
    std::vector<std::int32_t> uncovers;  // for each patch, the shape it uncovers, or -1
    std::vector<std::uint8_t> unseen(static_cast<std::size_t>(cover.shapes.count), 0);
    const EdgeTakes edges(pictures, chain, cover, k, band);
    const auto source = [&](std::int32_t line, std::int32_t x) {
        const Source here = sourceOf(chain, cover, k, line, x);
        // Kept as it is (not a pixel over which no page is seen): the edge
        // strips' rule may take it from another picture.
        return here == Source{} ? edges.sourceAt(line, x) : here;
    };
    // The floating shape a source uncovers, or over which no page is seen.
    const auto shapeOf = [&](const Source& from, std::int32_t line, std::int32_t x) {
        return from.uncovering || from.unseen ? cover.shapes.shape[at(line, cover.across, x)] : -1;
    };
    for (std::int32_t line = std::max(band.begin, cover.begin); line < std::min(band.end, cover.end); ++line) {
        if (!lineMayChange(chain, cover, k, line) && !edges.anyOn(line)) continue;
        // Neighbouring pixels with one source (and shape) make one patch.
        std::int32_t begin = 0;
        Source current = source(line, 0);
        std::int32_t shape = shapeOf(current, line, 0);
        for (std::int32_t x = 1; x <= cover.across; ++x) {
            const Source next = x < cover.across ? source(line, x) : Source{};
            const std::int32_t nextShape = x < cover.across ? shapeOf(next, line, x) : -1;
            if (x < cover.across && next == current && nextShape == shape) continue;
            if (current.unseen && shape >= 0) unseen[static_cast<std::size_t>(shape)] = 1;
            if (!current.kept) {
                own.push_back({k, line, begin, x, current.from, current.fromLine, current.colour});
                uncovers.push_back(current.uncovering ? shape : -1);
            }
            begin = x;
            current = next;
            shape = nextShape;
        }
    }
    for (std::size_t i = 0; i < own.size(); ++i)
        if (uncovers[i] < 0 || !unseen[static_cast<std::size_t>(uncovers[i])]) patches.push_back(own[i]);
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
