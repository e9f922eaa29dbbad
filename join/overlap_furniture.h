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
// length (then nothing inside is left out).
struct RunFurniture {
    std::int32_t header = 0;
    std::int32_t footer = 0;
    std::vector<std::uint8_t> still;
};

// The furniture of pictures first to last, a run of one size across.
RunFurniture findFurniture(const std::vector<ScanLines>& pictures, std::size_t first, std::size_t last);

}  // namespace pixmora
