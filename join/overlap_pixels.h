#pragma once
// The pixels the overlap search reads, and how two of them are compared:
// pure arithmetic on plain pixel arrays, no GDI+.
//
// A line is a row of a picture when the pictures are stacked, a column when
// they go side by side; the pictures follow each other along the axis. Each
// picture is given as its lines one after another, pixels as 0xAARRGGBB.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace pixmora {

// A 3-byte pixel (blue, green, red: a JPEG as decoded) as opaque 0xAARRGGBB.
inline std::uint32_t pixelFromBgr(const std::uint8_t* pixel) {
    return 0xFF000000u | std::uint32_t{pixel[2]} << 16 | std::uint32_t{pixel[1]} << 8 | pixel[0];
}

// One picture's pixels as scan lines (pixel rows, or pixel columns when the
// pictures lie side by side: never a drawn line), line after line; 0 x 0 for
// a slot without a picture or one whose pixels cannot be had.
struct ScanLines {
    std::int32_t length = 0;                // lines along the axis
    std::int32_t across = 0;                // pixels in each line
    const std::uint32_t* pixels = nullptr;  // 0xAARRGGBB, line after line
    // A JPEG: its encoder leaves small errors of its own in every copy, so
    // pixels are compared within a tolerance instead of exactly.
    bool lossy = false;
    // Instead of `pixels`: lines of 3-byte pixels (blue, green, red: a JPEG
    // as decoded), `stride` bytes apart, read where they are. A copy as
    // 32-bit pixels would take a third more memory than the decoded pictures
    // themselves, and the time to fill it.
    const std::uint8_t* rgb = nullptr;
    std::ptrdiff_t stride = 0;

    // Pixel x of line `at`.
    std::uint32_t at(std::int32_t line, std::int32_t x) const {
        if (pixels)
            return pixels[static_cast<std::size_t>(line) * static_cast<std::size_t>(across) +
                          static_cast<std::size_t>(x)];
        return pixelFromBgr(rgb + line * stride + 3 * static_cast<std::ptrdiff_t>(x));
    }
    // Line `at` as 32-bit pixels: the line itself, or a copy of it in `room`
    // (room for `across` pixels).
    const std::uint32_t* line(std::int32_t at, std::uint32_t* room) const {
        if (pixels) return pixels + static_cast<std::size_t>(at) * static_cast<std::size_t>(across);
        const std::uint8_t* from = rgb + at * stride;
        for (std::int32_t x = 0; x < across; ++x, from += 3) room[x] = pixelFromBgr(from);
        return room;
    }
    bool present() const { return length > 0 && across > 0 && (pixels || rgb); }
};

// Room for one line of a picture as 32-bit pixels (ScanLines::line).
class LineRoom {
public:
    explicit LineRoom(std::int32_t across) : pixels_(static_cast<std::size_t>(std::max(0, across))) {}
    std::uint32_t* get() { return pixels_.data(); }

private:
    std::vector<std::uint32_t> pixels_;
};

// Scratch room for looking at two lines side by side: each as 32-bit pixels
// (ScanLines::line), and a byte for each pixel across.
struct PairRoom {
    explicit PairRoom(std::int32_t across) : upper(across), lower(across), bytes(static_cast<std::size_t>(across)) {}
    LineRoom upper;
    LineRoom lower;
    std::vector<std::uint8_t> bytes;
};

// Where pixel x of line `line` lies in a mask of one value a pixel, line
// after line, `across` pixels a line.
inline std::size_t pixelIndex(std::int32_t line, std::int32_t across, std::int32_t x) {
    return static_cast<std::size_t>(line) * static_cast<std::size_t>(across) + static_cast<std::size_t>(x);
}

// Lines [begin, end) of a picture.
struct LineBand {
    std::int32_t begin = 0;
    std::int32_t end = 0;
    bool operator==(const LineBand&) const = default;
};

// Two JPEG pixels differ only when one of their colours (red, green or blue)
// differs by more than kFlatColourTolerance. In a flat area the encoder errs
// by a few levels only, so two shades 25 levels apart are different there.
// Next to an edge (text, an icon) it errs by much more; there a pixel
// differs when its lightness lies outside the other copy's around the same
// place by more than kEdgeLightnessTolerance plus a kSpreadOneIn share of how
// far that lightness spreads (join/overlap_pixels.cpp says how).
inline constexpr int kFlatColourTolerance = 16;
// The encoder's ringing beside a sharp edge reaches some twenty levels of
// lightness past the colours on either side of it; a glyph's pixel the other
// copy has not got is off by its ink's contrast, a hundred levels and more.
inline constexpr int kEdgeLightnessTolerance = 24;
// The wider the lightness spreads around a pixel, the more the encoder
// rounds there: a quarter of the spread on top.
inline constexpr int kSpreadOneIn = 4;

// In JPEG, a pixel that stays put next to content that moves is encoded with
// that content in one block and takes some of its errors (the last lines of a
// title bar above a moving page): it stays when no colour differs by more
// than kStillColourTolerance. A clock's digits change by far more, and a
// button differs from the page beneath it by far more.
inline constexpr int kStillColourTolerance = 48;

// A scroll indicator is drawn along the edge and moves with the page, so it
// differs at every shift: the outermost kScrollEdgeOneIn share of each line
// on either side is left out when two screenshots are compared.
inline constexpr int kScrollEdgeOneIn = 32;
inline std::int32_t scrollEdge(std::int32_t across) { return across / kScrollEdgeOneIn; }

inline int channel(std::uint32_t pixel, int shift) { return static_cast<int>((pixel >> shift) & 0xFF); }

// A pixel's lightness (0 to 255): its red, green and blue weighted as the
// JPEG encoder weighs them for the part it keeps at full resolution.
inline int lightness(std::uint32_t pixel) {
    return (channel(pixel, 16) * 77 + channel(pixel, 8) * 151 + channel(pixel, 0) * 28) >> 8;
}

// The largest difference of the red, green and blue values of two pixels.
inline int colourDistance(std::uint32_t a, std::uint32_t b) {
    const int red = std::abs(channel(a, 16) - channel(b, 16));
    const int green = std::abs(channel(a, 8) - channel(b, 8));
    const int blue = std::abs(channel(a, 0) - channel(b, 0));
    return std::max(red, std::max(green, blue));
}

// Whether two pixels differ as the furniture's pixels may not: exactly for
// lossless pictures; for JPEG by more than kStillColourTolerance.
bool stillPixelsDiffer(std::uint32_t a, std::uint32_t b, bool lossy);

// Whether two pixels differ, without looking at their surroundings: exactly
// for lossless pictures, beyond kFlatColourTolerance in a colour for JPEG.
bool colourDiffers(std::uint32_t a, std::uint32_t b, bool lossy);

// The lines of `a` from `aFirst` against those of `b` from `bFirst`, `count`
// of them, in the same place across: how many pixels differ (for JPEG as
// kFlatColourTolerance and kEdgeLightnessTolerance say), the pixels
// marked in `still` (one byte a pixel, line after line, as either picture's
// line; may be empty) and the edge strips left out. Stops counting once more
// than `enough` differ.
std::int64_t differingInBand(const ScanLines& a, std::int32_t aFirst, const ScanLines& b, std::int32_t bFirst,
                             std::int32_t count, bool lossy, const std::vector<std::uint8_t>& still,
                             std::int64_t enough);

// The colour that occurs most often among `colours` (0 for none).
std::uint32_t mostCommonColour(std::vector<std::uint32_t> colours);

}  // namespace pixmora
