#pragma once
// The furniture of a run of screenshots: what stays where it is while the
// page moves under it. The bars at the top and the bottom (status and title
// bar, input bar) become the run's header and footer, small changing parts
// inside them allowed (a clock, a battery level); inside the content, what
// stays put and is not the page's background (a floating button, a fixed
// side panel) is left out when two screenshots are compared.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "join/overlap_pixels.h"

namespace pixmora {

// The furniture of a run may take at most this share of its pictures'
// length at the top and again at the bottom; still lines beyond it are
// content that happens to stay (or pictures that are the same throughout).
inline constexpr int kMostFurnitureOneIn = 3;

// A screenshot's own bars may take more: an on-screen keyboard with the
// input bar on it fills nearly half of a phone's screen.
inline constexpr int kMostOwnBarOneIn = 2;

// The pixels of a header line that change from one screenshot to another (a
// clock, a battery level, a signal) are small parts: all the header's changing
// pixels lie in at most this share of its columns. Lines of a page differ
// all over.
inline constexpr int kChangingColumnsOneIn = 4;

// What stays put in a run of screenshots: the header at the top, the footer
// at the bottom, and inside the content the pixels that are the same at the
// same place in every picture of the run and not of the page's background
// colour (1) or not (0), the run's first picture's length times the width
// across, line after line. Empty when the pictures of the run differ in
// length (then nothing inside is left out). `content` gives each picture's
// content lines between the header and the footer, the run's first picture
// first.
struct RunFurniture {
    std::int32_t header = 0;
    std::int32_t footer = 0;
    std::vector<std::uint8_t> still;
    std::vector<LineBand> content;
};

// The furniture of pictures first to last, a run of one size across.
RunFurniture findFurniture(const std::vector<ScanLines>& pictures, std::size_t first, std::size_t last);

// Each picture's content lines between bars of its own, for a run whose bars
// change from one screenshot to the next (a large title that collapses once
// the page scrolls, a keyboard that opens): a picture's header is the lines
// at its top that stay put between it and a neighbour, the taller of the two
// bands for a picture between two, and likewise its footer. Two screenshots
// can share page lines by chance too (a list scrolled by nearly whole rows),
// so these bars are asked for only where the run's bars find no overlap; and
// they are never shorter than the run's (`furniture`).
std::vector<LineBand> ownContent(const std::vector<ScanLines>& pictures, std::size_t first, std::size_t last,
                                 const RunFurniture& furniture);

}  // namespace pixmora
