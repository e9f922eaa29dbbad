#pragma once
// The page-as-seen step's picture of a run: where furniture lies inside the
// content lines (what floats, a side panel, the edge strips' usual colours),
// and where each pixel of a picture's band comes from.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "join/floating_shapes.h"
#include "join/overlap_pixels.h"

namespace pixmora {

// Where furniture lies inside the content lines [begin, end) of a run.
struct Cover {
    std::int32_t across = 0;
    std::int32_t begin = 0;
    std::int32_t end = 0;
    std::vector<std::uint8_t> floating;      // lines x across: 1 where something floats over the page
    std::vector<std::uint8_t> floatingLine;  // 1 for a line with anything floating on it
    FloatingShapes shapes;                   // the floating pixels as shapes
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
    bool floatingAt(std::int32_t line, std::int32_t x) const {
        return content(line) && floating[pixelIndex(line, across, x)];
    }
    bool anyFloatingOn(std::int32_t line) const {
        return content(line) && floatingLine[static_cast<std::size_t>(line)];
    }
};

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

}  // namespace pixmora
