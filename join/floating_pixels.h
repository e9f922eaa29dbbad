#pragma once
// What floats over the page in a chain of stitched screenshots (a round
// button above the input bar), told from content that merely stays put (a
// chat bubble's colour at the same place in every screenshot).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "join/overlap_pixels.h"
#include "join/stitched_chain.h"

namespace pixmora {

// Pixels beside something that floats, at most this many along a line or
// down a column between two of its pixels, are taken as covered too: the
// parts of a button of the page's own colour (the white "+" on a green
// button) do not stay put as furniture, being the page's colour, yet they
// are the button. Taking a few content pixels as covered costs nothing: they
// are taken from another screenshot that shows the same page pixel.
inline constexpr std::int32_t kCoveredGap = 24;

// The rim of something floating is drawn blended with the page beneath it
// (smoothed edges), so it differs in every screenshot and does not stay put:
// the pixels this near what floats are taken as covered too.
// In JPEG the encoder carries a colour a few pixels further (its blocks, and
// colour kept at half resolution), so the rim is wider there.
inline constexpr std::int32_t kBlendedRim = 2;
inline constexpr std::int32_t kBlendedRimJpeg = 4;

// The screen the chain's pictures share: its size, the content lines
// [begin, end) between the bars every picture has, the run's still pixels
// (one byte a pixel, line after line, 1 where it stays put), the columns of
// a side panel (one byte a column), which never float, and each picture's
// own content lines (`shown`, the run's picture `first` first).
struct StillScreen {
    std::int32_t across = 0;
    std::int32_t length = 0;
    std::int32_t begin = 0;
    std::int32_t end = 0;
    const std::vector<std::uint8_t>* still = nullptr;
    const std::vector<std::uint8_t>* panel = nullptr;
    const std::vector<LineBand>* shown = nullptr;
    std::size_t first = 0;
};

// One byte a pixel of the screen, line after line: 1 where something floats
// over the content, its blended rim and the gaps inside it included.
std::vector<std::uint8_t> floatingPixels(const std::vector<ScanLines>& pictures, const StitchedChain& chain,
                                         const StillScreen& screen);

}  // namespace pixmora
