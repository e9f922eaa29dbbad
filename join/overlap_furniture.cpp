#include "join/overlap_furniture.h"

#include <algorithm>
#include <utility>

namespace pixmora {
namespace {

// A JPEG pixel is of the page's background colour when no colour differs from
// it by more than kBackgroundTolerance: a plain area comes back within a few
// levels, and a light side panel (a grey ten levels off white) is not the
// page.
constexpr int kBackgroundTolerance = 6;

// Each pixel of the mask stillPixels gives: kStill when it stays as the
// furniture's bars may (kStillColourTolerance), and kStillExactly besides
// when it stays as something over the content must (JPEG: within the flat
// tolerance). Content that moves by a line or two passes the first in JPEG
// (the rows of a list scrolled by nearly whole rows) but not the second.
constexpr std::uint8_t kStill = 1;
constexpr std::uint8_t kStillExactly = 2;

// Pixels at the same place in every picture of the run, the pictures lined
// up at the top (or at the bottom), over the shortest picture's length: each
// marked kStill and kStillExactly as it stays.
std::vector<std::uint8_t> stillPixels(const std::vector<ScanLines>& pictures, std::size_t first, std::size_t last,
                                      std::int32_t length, bool fromBottom) {
    const std::int32_t across = pictures[first].across;
    std::vector<std::uint8_t> still(static_cast<std::size_t>(length) * static_cast<std::size_t>(across),
                                    kStill | kStillExactly);
    PairRoom room(across);
    const auto lineOf = [&](std::size_t k, std::int32_t line) {
        return fromBottom ? pictures[k].length - length + line : line;
    };
    // Line after line, each picture's line read once and compared with the
    // next picture's.
    for (std::int32_t line = 0; line < length; ++line) {
        std::uint8_t* row = &still[static_cast<std::size_t>(line) * static_cast<std::size_t>(across)];
        const std::uint32_t* pa = pictures[first].line(lineOf(first, line), room.upper.get());
        for (std::size_t k = first; k < last; ++k) {
            const std::uint32_t* pb = pictures[k + 1].line(lineOf(k + 1, line), room.lower.get());
            // Without a branch, so that it runs a few pixels at a time.
            if (pictures[k].lossy || pictures[k + 1].lossy)
                for (std::int32_t x = 0; x < across; ++x) {
                    const int distance = colourDistance(pa[x], pb[x]);
                    row[x] &= static_cast<std::uint8_t>((distance > kStillColourTolerance ? 0 : kStill) |
                                                        (distance > kFlatColourTolerance ? 0 : kStillExactly));
                }
            else
                for (std::int32_t x = 0; x < across; ++x) row[x] &= pa[x] != pb[x] ? 0 : kStill | kStillExactly;
            pa = pb;
            std::swap(room.upper, room.lower);
        }
    }
    return still;
}

// The lines at one end of the run that stay put apart from small changing
// parts: taken line by line from the end inwards, while the columns in which
// any of them changes make up at most a kChangingColumnsOneIn share of the
// width, the lines with changes are one stretch (a status bar's row of clock,
// battery and signal), and at most `most` lines.
//
// A list scrolled by whole rows can look still apart from each row's number;
// its numbers change in one stretch of lines after another, so the band ends
// at the second. Ending a band early costs nothing: the still lines left in
// the content are left out of every comparison.
constexpr std::int32_t kStrayPixelsOneIn = 128;

std::int32_t stillBand(const std::vector<std::uint8_t>& still, std::int32_t length, std::int32_t across,
                       bool fromBottom, std::int32_t most) {
    std::vector<std::uint8_t> changing(static_cast<std::size_t>(across), 0);
    std::int32_t changingColumns = 0;
    const std::int32_t allowed = across / kChangingColumnsOneIn;
    int stretches = 0;
    bool inStretch = false;
    std::int32_t band = 0;
    while (band < most) {
        const std::int32_t line = fromBottom ? length - 1 - band : band;
        const std::uint8_t* row = &still[static_cast<std::size_t>(line) * static_cast<std::size_t>(across)];
        std::int32_t moving = 0;
        for (std::int32_t x = 0; x < across; ++x) {
            if (row[x]) continue;
            ++moving;
            if (!changing[static_cast<std::size_t>(x)]) {
                changing[static_cast<std::size_t>(x)] = 1;
                ++changingColumns;
            }
        }
        // A stray pixel or two (a JPEG's error somewhat larger than most) is
        // no change that begins a stretch.
        const bool changes = moving > std::max(1, across / kStrayPixelsOneIn);
        if (changes && !inStretch) ++stretches;
        inStretch = changes;
        if (changingColumns > allowed || stretches > 1) break;
        ++band;
    }
    return band;
}

// In JPEG the lines of a bar next to the moving content share the encoder's
// blocks (up to 16 lines) with it and take some of its errors: a few pixels
// of each change. A band of still lines goes on over up to 15 such lines,
// each with at most a kSparseChangesOneIn share of its pixels changing.
constexpr std::int32_t kBlockLines = 15;
constexpr int kSparseChangesOneIn = 16;

std::int32_t withBlockEdge(const std::vector<std::uint8_t>& still, std::int32_t length, std::int32_t across,
                           bool fromBottom, std::int32_t band, std::int32_t most) {
    const std::int32_t end = std::min(most, band + kBlockLines);
    while (band < end) {
        const std::int32_t line = fromBottom ? length - 1 - band : band;
        const std::uint8_t* row = &still[static_cast<std::size_t>(line) * static_cast<std::size_t>(across)];
        const auto moving = std::count(row, row + across, std::uint8_t{0});
        if (moving > across / kSparseChangesOneIn) break;
        ++band;
    }
    return band;
}

// The most common colour of lines [begin, end) of a picture, from a sample
// of every eighth pixel of every eighth line: the page's background.
std::uint32_t backgroundColour(const ScanLines& picture, std::int32_t begin, std::int32_t end) {
    std::vector<std::uint32_t> sample;
    for (std::int32_t line = begin; line < end; line += 8)
        for (std::int32_t x = 0; x < picture.across; x += 8) sample.push_back(picture.at(line, x));
    return mostCommonColour(std::move(sample));
}

// In JPEG the edge of something that stays (a floating button's rim) is
// blended with the content beneath it, which moves: the still pixels of lines
// [begin, end) are widened by kBlendedEdge pixels every way.
constexpr std::int32_t kBlendedEdge = 2;

void widenStill(std::vector<std::uint8_t>& still, std::int32_t length, std::int32_t across, std::int32_t begin,
                std::int32_t end) {
    std::vector<std::uint8_t> along(still.size(), 0);
    // Only what stays inside the content widens: the bars above and below it
    // stay put too, and would make its first and last lines still all across.
    for (std::int32_t line = begin; line < end; ++line) {
        const std::size_t row = static_cast<std::size_t>(line) * static_cast<std::size_t>(across);
        for (std::int32_t x = 0; x < across; ++x) {
            if (!still[row + static_cast<std::size_t>(x)]) continue;
            for (std::int32_t d = std::max(0, x - kBlendedEdge); d <= std::min(across - 1, x + kBlendedEdge); ++d)
                along[row + static_cast<std::size_t>(d)] = 1;
        }
    }
    for (std::int32_t line = begin; line < end; ++line)
        for (std::int32_t x = 0; x < across; ++x) {
            std::uint8_t any = 0;
            for (std::int32_t d = std::max(0, line - kBlendedEdge); d <= std::min(length - 1, line + kBlendedEdge); ++d)
                any |=
                    along[static_cast<std::size_t>(d) * static_cast<std::size_t>(across) + static_cast<std::size_t>(x)];
            still[static_cast<std::size_t>(line) * static_cast<std::size_t>(across) + static_cast<std::size_t>(x)] =
                any;
        }
}

// Inside the content, what stays put and is not the page's background is
// furniture (a floating button, a side panel); background that stays is the
// page itself, compared like the rest. A still pixel must be off the
// background in every picture: in JPEG the faint rim of a letter in one
// screenshot passes for still against the plain background of the others,
// but it is page. `still` comes as stillPixels marks it, over the pictures'
// length, and leaves as 1 for still, 0 for not: inside the content lines
// [begin, end) still as something over it must be, in the bars as they may
// be.
void keepStillOverContent(std::vector<std::uint8_t>& still, const std::vector<ScanLines>& pictures, std::size_t first,
                          std::size_t last, std::int32_t begin, std::int32_t end) {
    const std::int32_t across = pictures[first].across;
    const std::int32_t length = pictures[first].length;
    const std::uint32_t background = backgroundColour(pictures[first], begin, end);
    bool lossy = false;
    for (std::int32_t line = 0; line < length; ++line) {
        std::uint8_t* row = &still[static_cast<std::size_t>(line) * static_cast<std::size_t>(across)];
        const std::uint8_t needed = line >= begin && line < end ? kStillExactly : kStill;
        for (std::int32_t x = 0; x < across; ++x) row[x] = (row[x] & needed) ? 1 : 0;
    }
    LineRoom room(across);
    for (std::size_t k = first; k <= last; ++k) {
        lossy = lossy || pictures[k].lossy;
        const int tolerance = pictures[k].lossy ? kBackgroundTolerance : 0;
        for (std::int32_t line = begin; line < end; ++line) {
            std::uint8_t* row = &still[static_cast<std::size_t>(line) * static_cast<std::size_t>(across)];
            // Most lines have nothing still left: their pixels need not be read.
            if (std::find(row, row + across, std::uint8_t{1}) == row + across) continue;
            const std::uint32_t* pixels = pictures[k].line(line, room.get());
            for (std::int32_t x = 0; x < across; ++x)
                row[x] &= colourDistance(pixels[x], background) > tolerance ? 1 : 0;
        }
    }
    if (lossy) widenStill(still, length, across, begin, end);
}

// The bars two neighbouring screenshots share: the lines at their top and at
// their bottom that stay put between them.
struct PairBars {
    std::int32_t header = 0;
    std::int32_t footer = 0;
};

PairBars pairBars(const std::vector<ScanLines>& pictures, std::size_t k) {
    const std::int32_t most = std::min(pictures[k].length, pictures[k + 1].length) / kMostOwnBarOneIn;
    const std::int32_t across = pictures[k].across;
    const bool lossy = pictures[k].lossy || pictures[k + 1].lossy;
    PairBars bars;
    for (const bool fromBottom : {false, true}) {
        const std::vector<std::uint8_t> still = stillPixels(pictures, k, k + 1, most, fromBottom);
        std::int32_t band = stillBand(still, most, across, fromBottom, most);
        if (lossy) band = withBlockEdge(still, most, across, fromBottom, band, most);
        (fromBottom ? bars.footer : bars.header) = band;
    }
    return bars;
}

}  // namespace

RunFurniture findFurniture(const std::vector<ScanLines>& pictures, std::size_t first, std::size_t last) {
    RunFurniture furniture;
    std::int32_t shortest = pictures[first].length;
    bool sameLength = true;
    bool lossy = false;
    for (std::size_t k = first; k <= last; ++k) {
        shortest = std::min(shortest, pictures[k].length);
        sameLength = sameLength && pictures[k].length == pictures[first].length;
        lossy = lossy || pictures[k].lossy;
    }
    const std::int32_t across = pictures[first].across;
    const std::int32_t most = shortest / kMostFurnitureOneIn;
    std::vector<std::uint8_t> top = stillPixels(pictures, first, last, shortest, false);
    furniture.header = stillBand(top, shortest, across, false, most);
    if (lossy) furniture.header = withBlockEdge(top, shortest, across, false, furniture.header, most);
    const std::vector<std::uint8_t> bottom =
        sameLength ? std::vector<std::uint8_t>{} : stillPixels(pictures, first, last, shortest, true);
    const std::vector<std::uint8_t>& atBottom = sameLength ? top : bottom;
    furniture.footer = stillBand(atBottom, shortest, across, true, most);
    if (lossy) furniture.footer = withBlockEdge(atBottom, shortest, across, true, furniture.footer, most);
    for (std::size_t k = first; k <= last; ++k)
        furniture.content.push_back({furniture.header, pictures[k].length - furniture.footer});
    if (!sameLength) return furniture;
    keepStillOverContent(top, pictures, first, last, furniture.header, shortest - furniture.footer);
    furniture.still = std::move(top);
    return furniture;
}

std::vector<LineBand> ownContent(const std::vector<ScanLines>& pictures, std::size_t first, std::size_t last,
                                 const RunFurniture& furniture) {
    std::vector<PairBars> pairs;
    for (std::size_t k = first; k < last; ++k) pairs.push_back(pairBars(pictures, k));
    std::vector<LineBand> content;
    for (std::size_t k = first; k <= last; ++k) {
        PairBars bars{furniture.header, furniture.footer};
        for (const std::size_t pair : {k - 1, k})
            if (pair >= first && pair < last) {
                bars.header = std::max(bars.header, pairs[pair - first].header);
                bars.footer = std::max(bars.footer, pairs[pair - first].footer);
            }
        content.push_back({bars.header, pictures[k].length - bars.footer});
    }
    return content;
}

}  // namespace pixmora
