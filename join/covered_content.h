#pragma once
// A stitched page as it is seen, not as each screenshot covered it: what
// floats over the content (a round button above the input bar) appears once,
// where the last screenshot of the stitched pictures has it, and wherever
// else it covered the page, the page shows as another screenshot has it
// uncovered; a fixed side panel appears once, beside the first screenshot's
// content, and below that only its background continues. Pure arithmetic on
// the plan, no pixels are copied here.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "join/overlap_furniture.h"
#include "join/overlap_pixels.h"

namespace pixmora {

// Pixels of one line of a picture's band put right so that the stitched page
// reads as it is seen: pixels [begin, end) of line `line` of picture
// `picture` take the pixels at the same place across of line `fromLine` of
// picture `from`, or, with `from` < 0, the colour `colour`.
struct LinePatch {
    std::size_t picture = 0;
    std::int32_t line = 0;
    std::int32_t begin = 0;
    std::int32_t end = 0;
    std::ptrdiff_t from = -1;
    std::int32_t fromLine = 0;
    std::uint32_t colour = 0;
    bool operator==(const LinePatch&) const = default;
};

// A column inside the content belongs to a fixed side panel when at least
// this share of its content pixels stays put (in tenths): a panel is there
// from top to bottom; a button, and content that happens to stay put in a
// few places, is not.
inline constexpr std::int64_t kPanelTenths = 9;

// A side panel lies at a side of the screen and takes at least this share of
// its width: a thin line down the whole page (a timeline, a border) stays put
// as a panel does, but it is the page's, and its dots move with it.
inline constexpr std::int32_t kNarrowestPanelOneIn = 16;

// How the pictures of a run were stitched: the lines of each that show the
// page (`shown`, the run's first picture first: between its bars, and after
// furniture of its own at the top of an overlap, such as a sticky section
// header), the lines `bands[k]` each picture k keeps, and the seams stitched
// (`stitched[k]`: picture k and k + 1 are one picture now).
struct StitchedRun {
    const std::vector<LineBand>& shown;
    const std::vector<LineBand>& bands;
    const std::vector<bool>& stitched;
};

// The patches that show the pictures first to last, a run of one size
// across with the furniture given, as their page is seen.
std::vector<LinePatch> uncoverContent(const std::vector<ScanLines>& pictures, std::size_t first, std::size_t last,
                                      const RunFurniture& furniture, const StitchedRun& run);

}  // namespace pixmora
