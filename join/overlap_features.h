#pragma once
// The cheap first pass of the overlap search: each line of a band measured
// once (the lightness of a few stretches of it, whether it has content, how
// many of its pixels are content), and from those measures the few shifts
// worth comparing pixel by pixel.
#include <cstdint>
#include <vector>

#include "join/overlap_pixels.h"

namespace pixmora {

// The fewest lines with content an overlap must hold. A line has content when
// it is not of one colour and not the same as the line before it: the inside
// of a flat block (a card, a photo's plain sky) repeats one line, and like a
// blank stretch it matches itself at any shift, so it cannot tell where an
// overlap lies; its edges can.
inline constexpr std::int32_t kLeastOverlapContentLines = 8;

// The cheap pass compares each line as kStretches averages of its pixels'
// lightness (the edge strips, where a scroll indicator moves, left out).
inline constexpr int kStretches = 16;

// Everything about the lines of one band that the search asks more than
// once: its lines' lightness averages by stretch, its content pixels (pixels
// that differ from their neighbour above or to the left, the still ones left
// out) and whether each line has content.
struct BandFeatures {
    std::int32_t begin = 0;
    std::vector<std::uint8_t> averages;       // lines x kStretches
    std::vector<std::int64_t> contentPixels;  // prefix sums, one more than the lines
    std::vector<std::int32_t> contentLines;   // prefix sums likewise

    // The content pixels and content lines of `count` lines from `first`.
    std::int64_t contentPixelsOf(std::int32_t first, std::int32_t count) const;
    std::int32_t contentLinesOf(std::int32_t first, std::int32_t count) const;
};

// The features of lines `band` of a picture, the pixels marked in `still`
// (one byte a pixel, line after line; may be empty) left out.
BandFeatures featuresOf(const ScanLines& picture, LineBand band, const std::vector<std::uint8_t>& still);

// The overlaps worth comparing pixel by pixel, best first by the cheap
// measure: the last n lines of the upper band (`upperLength` long) against
// the first n of the lower, for n up to `most`, each leaving at least
// kLeastOverlapContentLines lines with content in the lower band.
std::vector<std::int32_t> likelyOverlaps(const BandFeatures& upper, std::int32_t upperLength, const BandFeatures& lower,
                                         std::int32_t most);

}  // namespace pixmora
