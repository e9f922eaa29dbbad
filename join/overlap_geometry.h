#pragma once
// Finding where consecutive screenshots of one page overlap, so that they
// join into one long picture: pure arithmetic on plain pixel arrays, no GDI+.
//
// A line is a row of a picture when the pictures are stacked, a column when
// they go side by side; the pictures follow each other along the axis. Each
// picture is given as its lines one after another, pixels as 0xAARRGGBB.
//
// The search works in three steps for each run of pictures of one size
// across:
// - the furniture: pixels that stay where they are while the page moves
//   under them (status and title bar, input bar, a floating button, a fixed
//   side panel). The bars at the top and the bottom become the run's header
//   and footer, small changing parts inside them allowed (a clock, a battery
//   level); the rest is left out when two screenshots are compared.
// - for each pair, every shift of the content is scored cheaply on averages
//   of short stretches of each line, and the few best are compared pixel by
//   pixel;
// - the shift that explains the two pictures best is taken only when it
//   explains them well and no other placement fits about as well; otherwise
//   the pair is joined as it is and the reason kept.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "compose/unstitched_seam.h"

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

// Lines [begin, end) of a picture.
struct LineBand {
    std::int32_t begin = 0;
    std::int32_t end = 0;
};

// Two JPEG pixels differ when one of their colours (red, green or blue)
// differs by more than kFlatColourTolerance plus half the contrast around
// them (the largest colour difference from the pixels up to two away along
// and across, the smaller of the two pictures'). In a flat area the encoder
// errs by a few levels only, so two shades 25 levels apart are different
// there; next to an edge (text, an icon) it errs by much more, and the
// tolerance grows with the edge.
inline constexpr int kFlatColourTolerance = 16;

// The fewest lines with content an overlap must hold. A line has content when
// it is not of one colour and not the same as the line before it: the inside
// of a flat block (a card, a photo's plain sky) repeats one line, and like a
// blank stretch it matches itself at any shift, so it cannot tell where an
// overlap lies; its edges can.
inline constexpr std::int32_t kLeastOverlapContentLines = 8;

// A shift explains two screenshots when the pixels it leaves different are at
// most this share of the content pixels it compares (pixels that differ from
// their neighbour above or to the left): what may differ then is a scroll
// indicator that moved, or the encoder's errors at a few sharp edges; the
// wrong shift of a page leaves most content pixels different.
inline constexpr double kMostMismatchOfContent = 0.12;

// Another placement of the content is a rival of the best one when the share
// of its content pixels that differ is at most kRivalFactor times the best's
// plus kRivalExtraOfContent. The factor: JPEG errors differ from one shift to
// another, but not by half; a scroll indicator that moved differs at every
// shift alike, so the factor must stay well below two, or a list's look-alike
// shift, which differs in the rows' numbers besides, would count as a rival.
// The extra share lets a rival of an exact fit count when it misses only by a
// stray pixel or two.
inline constexpr double kRivalFactor = 1.5;
inline constexpr double kRivalExtraOfContent = 0.01;

// A scroll indicator is drawn along the edge and moves with the page, so it
// differs at every shift: the outermost kScrollEdgeOneIn share of each line
// on either side is left out when two screenshots are compared.
inline constexpr int kScrollEdgeOneIn = 32;
inline std::int32_t scrollEdge(std::int32_t across) { return across / kScrollEdgeOneIn; }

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

// How two pictures' contents overlap: `overlap` lines at the end of the
// upper band are the first lines of the lower one; or why not.
struct PairFit {
    bool found = false;
    std::int32_t overlap = 0;
    SeamProblem problem = SeamProblem::noOverlap;
};

// The overlap of the content of `upper` (lines `upperContent`) and of
// `lower` (lines `lowerContent`), pictures of one size across, the pixels
// marked in `still` (as RunFurniture has it; may be empty) left out.
PairFit fitPair(const ScanLines& upper, LineBand upperContent, const ScanLines& lower, LineBand lowerContent,
                const std::vector<std::uint8_t>& still);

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

struct StitchPlan {
    // The lines each picture contributes, one band for each picture given;
    // a band may be empty (a picture wholly inside its neighbours).
    std::vector<LineBand> bands;
    // One for each seam, between picture k and k + 1: true when the two are
    // one picture now (an overlap was found and removed), false when they are
    // joined as they are.
    std::vector<bool> stitched;
    // The seams between two pictures joined as they are, and why.
    std::vector<UnstitchedSeam> notStitched;
    // What floats over the page or stays beside it, shown once (see
    // join/covered_content.h).
    std::vector<LinePatch> patches;
};

// Where each picture's contribution begins and ends. Consecutive pictures of
// one size across form a run; each run's header and footer are kept once (the
// first picture's header, the last one's footer), and within it each seam
// whose contents overlap is stitched: the picture above gives up its footer,
// the one below its header and the overlap. At a seam without an overlap
// both pictures stay whole on that side. `stacked` only names the reason at
// a seam between pictures of different sizes across.
StitchPlan planStitching(const std::vector<ScanLines>& pictures, bool stacked = true);

// The colour that occurs most often among `colours` (0 for none).
std::uint32_t mostCommonColour(std::vector<std::uint32_t> colours);

// Whether two pixels differ as the furniture's pixels may not: exactly for
// lossless pictures; for JPEG by more than the errors a still pixel takes
// from the moving content encoded with it (far less than a clock's digits
// change, or a button differs from the page beneath it).
bool stillPixelsDiffer(std::uint32_t a, std::uint32_t b, bool lossy);

// Whether two pixels differ, without looking at their surroundings: exactly
// for lossless pictures, beyond kFlatColourTolerance in a colour for JPEG.
bool colourDiffers(std::uint32_t a, std::uint32_t b, bool lossy);

}  // namespace pixmora
