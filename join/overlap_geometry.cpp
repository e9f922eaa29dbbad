#include "join/overlap_geometry.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "join/covered_content.h"

namespace pixmora {
namespace {

// The cheap first pass compares each line as kStretches averages of its
// pixels' lightness (the edges, where a scroll indicator moves, left out),
// each difference held to kStretchCap so that something small that differs
// weighs no more than any other stretch that differs; kCandidatesChecked
// shifts with the smallest averages' differences go on to the comparison
// pixel by pixel (a list's look-alike shifts among them, a dozen on a phone
// screen).
constexpr int kStretches = 16;
constexpr int kStretchCap = 32;
constexpr std::size_t kCandidatesChecked = 16;
// A stretch with more than a kMostStillOneIn share of still pixels has no
// average: it is left out. The average is of all its pixels: two lines of
// the page seen at different places have their still pixels at different
// places, and an average of each one's other pixels would compare different
// pixels of the page (half an icon in one, all of it in the other).
constexpr std::uint8_t kNoAverage = 255;
constexpr int kMostStillOneIn = 16;

// When choosing the best shift, a band's share of differing pixels is counted
// as if kDoubtPixels more of them differed: a short band that happens to fit
// is less sure than a long one that fits as well.
constexpr double kDoubtPixels = 16;

bool isPicture(const ScanLines& picture) { return picture.present(); }

int channel(std::uint32_t pixel, int shift) { return static_cast<int>((pixel >> shift) & 0xFF); }

// The largest difference of the red, green and blue values of two pixels.
inline int colourDistance(std::uint32_t a, std::uint32_t b) {
    const int red = std::abs(channel(a, 16) - channel(b, 16));
    const int green = std::abs(channel(a, 8) - channel(b, 8));
    const int blue = std::abs(channel(a, 0) - channel(b, 0));
    return std::max(red, std::max(green, blue));
}

// Whether the contrast around a pixel reaches `enough`: the colour
// difference between it and one of the pixels up to two lines and two pixels
// away from it, along and across.
bool contrastReaches(const ScanLines& picture, std::int32_t line, std::int32_t x, int enough) {
    const std::uint32_t centre = picture.at(line, x);
    for (const int step : {-1, 1, -2, 2}) {
        const std::int32_t other = line + step;
        if (other >= 0 && other < picture.length && colourDistance(centre, picture.at(other, x)) >= enough) return true;
        const std::int32_t beside = x + step;
        if (beside >= 0 && beside < picture.across && colourDistance(centre, picture.at(line, beside)) >= enough)
            return true;
    }
    return false;
}

// Everything about the lines of one band that the search asks more than
// once: its lines' lightness averages by stretch, its content pixels (the
// still ones left out) and whether each line has content.
struct BandFeatures {
    std::int32_t begin = 0;
    std::vector<std::uint8_t> averages;       // lines x kStretches
    std::vector<std::int64_t> contentPixels;  // prefix sums, one more than the lines
    std::vector<std::int32_t> contentLines;   // prefix sums likewise
};

// Scratch room for looking at two lines side by side: each as 32-bit pixels
// (ScanLines::line), and a byte for each pixel across.
struct PairRoom {
    explicit PairRoom(std::int32_t across) : upper(across), lower(across), bytes(static_cast<std::size_t>(across)) {}
    LineRoom upper;
    LineRoom lower;
    std::vector<std::uint8_t> bytes;
};

// The lightness of a pixel, green counted twice: 0 to 255.
inline std::uint32_t lightness(std::uint32_t pixel) {
    return (static_cast<std::uint32_t>(channel(pixel, 16)) + 2u * static_cast<std::uint32_t>(channel(pixel, 8)) +
            static_cast<std::uint32_t>(channel(pixel, 0))) /
           4;
}

// Whether two pixels differ as colourDiffers has it, for the loops below
// that the compiler turns into vector code: no branch inside.
template <bool Lossy>
inline bool differsPlainly(std::uint32_t a, std::uint32_t b) {
    if constexpr (Lossy)
        return colourDistance(a, b) > kFlatColourTolerance;
    else
        return a != b;
}

// One line's part of BandFeatures: its stretches' averages into `averages`,
// how many of its pixels are content, whether it has content: the line's
// pixels, those of the line above it (null for the first line). `marks` is
// scratch room of one byte for each pixel across. Each measure is a loop of
// its own over the line, so that each is done a few pixels at a time.
struct LineFeatures {
    std::int64_t contentPixels = 0;
    bool hasContent = false;
};

template <bool Lossy>
LineFeatures lineFeatures(const ScanLines& picture, const std::uint32_t* pixels, const std::uint32_t* above,
                          const std::uint8_t* still, std::uint8_t* averages, std::uint8_t* marks) {
    const std::int32_t across = picture.across;
    const std::int32_t edge = scrollEdge(across);
    LineFeatures features;
    // Content pixels differ from the pixel above them or, failing that, from
    // the one to their left; a line has content when it is not of one colour
    // and some pixel differs from the one above (the first line always).
    int changed = 0;
    if (above) {
        for (std::int32_t x = 0; x < across; ++x) {
            marks[x] = differsPlainly<Lossy>(pixels[x], above[x]) ? 1 : 0;
            changed |= marks[x];
        }
    } else {
        std::fill(marks, marks + across, std::uint8_t{0});
        changed = 1;
    }
    for (std::int32_t x = 1; x < across; ++x) marks[x] |= differsPlainly<Lossy>(pixels[x], pixels[x - 1]) ? 1 : 0;
    int varied = 0;
    for (std::int32_t x = 1; x < across; ++x) varied |= differsPlainly<Lossy>(pixels[x], pixels[0]) ? 1 : 0;
    std::int64_t content = 0;
    if (still)
        for (std::int32_t x = edge; x < across - edge; ++x) content += marks[x] & (still[x] ^ 1);
    else
        for (std::int32_t x = edge; x < across - edge; ++x) content += marks[x];
    features.contentPixels = content;
    features.hasContent = varied && changed;
    // The stretches share the line without its edges (where a scroll
    // indicator moves): stretch s covers pixels edge + [s * inner / kStretches,
    // (s + 1) * inner / kStretches).
    const std::int32_t inner = across - 2 * edge;
    std::int32_t x = edge;
    for (int stretch = 0; stretch < kStretches; ++stretch) {
        const auto stretchEnd =
            edge + static_cast<std::int32_t>((static_cast<std::int64_t>(stretch) + 1) * inner / kStretches);
        const std::int32_t width = stretchEnd - x;
        std::uint32_t sum = 0;
        std::int32_t stays = 0;
        for (; x < stretchEnd; ++x) sum += lightness(pixels[x]);
        if (still)
            for (std::int32_t s = stretchEnd - width; s < stretchEnd; ++s) stays += still[s];
        averages[stretch] =
            width > 0 && stays * kMostStillOneIn <= width
                ? static_cast<std::uint8_t>(std::min<std::uint32_t>(254, sum / static_cast<std::uint32_t>(width)))
                : kNoAverage;
    }
    return features;
}

BandFeatures featuresOf(const ScanLines& picture, LineBand band, const std::vector<std::uint8_t>& still) {
    BandFeatures features;
    features.begin = band.begin;
    const std::int32_t count = std::max(0, band.end - band.begin);
    const auto across = static_cast<std::size_t>(picture.across);
    features.averages.assign(static_cast<std::size_t>(count) * kStretches, 0);
    features.contentPixels.assign(static_cast<std::size_t>(count) + 1, 0);
    features.contentLines.assign(static_cast<std::size_t>(count) + 1, 0);
    PairRoom room(picture.across);
    const std::uint32_t* above = band.begin > 0 ? picture.line(band.begin - 1, room.upper.get()) : nullptr;
    for (std::int32_t i = 0; i < count; ++i) {
        const std::int32_t line = band.begin + i;
        const auto at = static_cast<std::size_t>(i);
        const std::uint8_t* stillLine = still.empty() ? nullptr : &still[static_cast<std::size_t>(line) * across];
        std::uint8_t* averages = &features.averages[at * kStretches];
        const std::uint32_t* pixels = picture.line(line, room.lower.get());
        const LineFeatures one =
            picture.lossy ? lineFeatures<true>(picture, pixels, above, stillLine, averages, room.bytes.data())
                          : lineFeatures<false>(picture, pixels, above, stillLine, averages, room.bytes.data());
        // Each line is read once: the one read last is the next one's above.
        above = pixels;
        std::swap(room.upper, room.lower);
        features.contentPixels[at + 1] = features.contentPixels[at] + one.contentPixels;
        features.contentLines[at + 1] = features.contentLines[at] + (one.hasContent ? 1 : 0);
    }
    return features;
}

// How one candidate overlap compares, pixel by pixel.
struct Comparison {
    std::int32_t overlap = 0;
    std::int64_t differing = 0;  // pixels that differ, the still ones left out
    std::int64_t content = 0;    // content pixels of the upper band compared
    bool tooDifferent = false;   // stopped early: neither the best nor a rival

    double share() const { return content > 0 ? static_cast<double>(differing) / static_cast<double>(content) : 1.0; }
    double doubtfulShare() const {
        return content > 0 ? (static_cast<double>(differing) + kDoubtPixels) / static_cast<double>(content) : 1e9;
    }
};

// A line of `a` against a line of `b`: the pixels that differ, the still ones
// left out.
std::int64_t differingPixels(const ScanLines& a, std::int32_t la, const ScanLines& b, std::int32_t lb, bool lossy,
                             const std::vector<std::uint8_t>& still, PairRoom& room) {
    const std::int32_t across = a.across;
    const std::uint32_t* pa = a.line(la, room.upper.get());
    const std::uint32_t* pb = b.line(lb, room.lower.get());
    if (std::memcmp(pa, pb, static_cast<std::size_t>(across) * sizeof(std::uint32_t)) == 0) return 0;
    const std::size_t width = static_cast<std::size_t>(across);
    const std::uint8_t* stillA = still.empty() ? nullptr : &still[static_cast<std::size_t>(la) * width];
    const std::uint8_t* stillB = still.empty() ? nullptr : &still[static_cast<std::size_t>(lb) * width];
    const std::int32_t edge = scrollEdge(across);
    std::int64_t differing = 0;
    if (!lossy) {
        for (std::int32_t x = edge; x < across - edge; ++x)
            differing += (pa[x] != pb[x] && !(stillA && (stillA[x] | stillB[x]))) ? 1 : 0;
        return differing;
    }
    // JPEG's tolerance grows with the contrast around the two pixels: they
    // differ by more than kFlatColourTolerance plus half the smaller of the
    // two contrasts, that is, the contrast around one of them is less than
    // twice the excess. First every pixel's colour distance, a few pixels at
    // a time; only the few beyond the flat tolerance (on a line that fits:
    // at sharp edges) go on to the look at the contrast around them.
    std::uint8_t* distances = room.bytes.data();
    for (std::int32_t x = edge; x < across - edge; ++x)
        distances[x] = static_cast<std::uint8_t>(colourDistance(pa[x], pb[x]));
    for (std::int32_t x = edge; x < across - edge; ++x) {
        const int excess = distances[x] - kFlatColourTolerance;
        if (excess <= 0 || (stillA && (stillA[x] | stillB[x]))) continue;
        if (!contrastReaches(a, la, x, 2 * excess) || !contrastReaches(b, lb, x, 2 * excess)) ++differing;
    }
    return differing;
}

// The lines of `a` from `aFirst` against those of `b` from `bFirst`, `count`
// of them; stops once more than `enough` pixels differ.
std::int64_t differingInBand(const ScanLines& a, std::int32_t aFirst, const ScanLines& b, std::int32_t bFirst,
                             std::int32_t count, bool lossy, const std::vector<std::uint8_t>& still,
                             std::int64_t enough) {
    std::int64_t differing = 0;
    PairRoom room(a.across);
    for (std::int32_t i = 0; i < count && differing <= enough; ++i)
        differing += differingPixels(a, aFirst + i, b, bFirst + i, lossy, still, room);
    return differing;
}

// The most pixels a rival of a fit that leaves `share` of its content
// different may leave different of `content`.
double rivalLimit(double share, std::int64_t content) {
    return (kRivalFactor * share + kRivalExtraOfContent) * static_cast<double>(content);
}

// Whether the content around the best overlap repeats itself `period` lines
// further on: each line of the band against the one `period` lines before it,
// in both pictures as far as they reach. A rival overlap that fits only
// because a short stretch looks like another does not make the whole band
// repeat; truly repeating content does.
bool repeatsWithPeriod(const ScanLines& upper, LineBand upperContent, const BandFeatures& upperFeatures,
                       const ScanLines& lower, LineBand lowerContent, const BandFeatures& lowerFeatures,
                       const Comparison& best, std::int32_t period, bool lossy,
                       const std::vector<std::uint8_t>& still) {
    // In the upper picture: lines [from, upperContent.end) against `period` above.
    const std::int32_t from = std::max(upperContent.end - best.overlap, upperContent.begin + period);
    const std::int32_t upperCount = std::max(0, upperContent.end - from);
    // In the lower picture: lines [lowerContent.begin, to) against `period` below.
    const std::int32_t to = std::min(lowerContent.begin + best.overlap, lowerContent.end - period);
    const std::int32_t lowerCount = std::max(0, to - lowerContent.begin);
    const auto contentOf = [](const BandFeatures& features, std::int32_t first, std::int32_t count) {
        const auto at = static_cast<std::size_t>(first - features.begin);
        return features.contentPixels[at + static_cast<std::size_t>(count)] - features.contentPixels[at];
    };
    const auto linesOf = [](const BandFeatures& features, std::int32_t first, std::int32_t count) {
        const auto at = static_cast<std::size_t>(first - features.begin);
        return features.contentLines[at + static_cast<std::size_t>(count)] - features.contentLines[at];
    };
    const std::int64_t content =
        contentOf(upperFeatures, from, upperCount) + contentOf(lowerFeatures, lowerContent.begin, lowerCount);
    // Too little to tell: the rival stands.
    if (linesOf(upperFeatures, from, upperCount) + linesOf(lowerFeatures, lowerContent.begin, lowerCount) <
        kLeastOverlapContentLines)
        return true;
    const double limit = rivalLimit(best.share(), content);
    const auto enough = static_cast<std::int64_t>(limit);
    std::int64_t differing = differingInBand(upper, from, upper, from - period, upperCount, lossy, still, enough);
    if (differing <= enough)
        differing += differingInBand(lower, lowerContent.begin, lower, lowerContent.begin + period, lowerCount, lossy,
                                     still, enough - differing);
    return static_cast<double>(differing) <= limit;
}

// The pictures' contents are the same line for line: nothing scrolled.
bool sameContent(const ScanLines& upper, LineBand upperContent, const ScanLines& lower, LineBand lowerContent,
                 bool lossy) {
    const std::int32_t length = upperContent.end - upperContent.begin;
    if (length != lowerContent.end - lowerContent.begin || length <= 0) return false;
    for (std::int32_t i = 0; i < length; ++i)
        for (std::int32_t x = 0; x < upper.across; ++x)
            if (colourDiffers(upper.at(upperContent.begin + i, x), lower.at(lowerContent.begin + i, x), lossy))
                return false;
    return true;
}

// The overlaps worth comparing pixel by pixel, best first by the cheap
// measure: each must leave at least kLeastOverlapContentLines lines with
// content in the lower band.
std::vector<std::int32_t> likelyOverlaps(const BandFeatures& upper, std::int32_t upperLength, const BandFeatures& lower,
                                         std::int32_t most) {
    std::vector<std::pair<double, std::int32_t>> scored;
    for (std::int32_t n = 1; n <= most; ++n) {
        if (lower.contentLines[static_cast<std::size_t>(n)] < kLeastOverlapContentLines) continue;
        // Long bands are sampled every other or every fourth line: a shift's
        // fit shows on any such part.
        const std::int32_t step = n >= 256 ? 4 : n >= 64 ? 2 : 1;
        std::int64_t total = 0;
        std::int64_t terms = 0;
        for (std::int32_t i = 0; i < n; i += step) {
            const std::uint8_t* a = &upper.averages[static_cast<std::size_t>(upperLength - n + i) * kStretches];
            const std::uint8_t* b = &lower.averages[static_cast<std::size_t>(i) * kStretches];
            for (int s = 0; s < kStretches; ++s) {
                if (a[s] == kNoAverage || b[s] == kNoAverage) continue;
                total += std::min(kStretchCap, std::abs(a[s] - b[s]));
                ++terms;
            }
        }
        scored.emplace_back(terms > 0 ? static_cast<double>(total) / static_cast<double>(terms) : kStretchCap, n);
    }
    const std::size_t kept = std::min(kCandidatesChecked, scored.size());
    std::partial_sort(scored.begin(), scored.begin() + static_cast<std::ptrdiff_t>(kept), scored.end());
    std::vector<std::int32_t> overlaps;
    for (std::size_t k = 0; k < kept; ++k) overlaps.push_back(scored[k].second);
    return overlaps;
}

// The last picture of the run that begins at `first`: the pictures after it
// that have its size across.
std::size_t runEnd(const std::vector<ScanLines>& pictures, std::size_t first) {
    std::size_t last = first;
    while (last + 1 < pictures.size() && isPicture(pictures[last + 1]) &&
           pictures[last + 1].across == pictures[first].across)
        ++last;
    return last;
}

// Pixels at the same place in every picture of the run, the pictures lined
// up at the top (or at the bottom): 1 where it stays, over the shortest
// picture's length. In JPEG, a still pixel next to content that moves is
// encoded with that content in one block and takes some of its errors (the
// last lines of a title bar above a moving page): it stays when no colour
// differs by more than kStillColourTolerance. A clock's digits change by far
// more.
constexpr int kStillColourTolerance = 48;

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
    for (std::int32_t line = std::max(0, begin - kBlendedEdge); line < std::min(length, end + kBlendedEdge); ++line) {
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

// fitPair with the still pixels given left out, the bands' features read
// with them left out.
PairFit fitWithout(const ScanLines& upper, LineBand upperContent, const BandFeatures& upperFeatures,
                   const ScanLines& lower, LineBand lowerContent, const BandFeatures& lowerFeatures,
                   const std::vector<std::uint8_t>& still, const std::vector<std::int32_t>& candidates) {
    const bool lossy = upper.lossy || lower.lossy;
    const std::int32_t upperLength = std::max(0, upperContent.end - upperContent.begin);
    const std::int32_t lowerLength = std::max(0, lowerContent.end - lowerContent.begin);
    const std::int32_t most = std::min(upperLength, lowerLength);
    const auto contentOfUpperTail = [&](std::int32_t n) {
        return upperFeatures.contentPixels[static_cast<std::size_t>(upperLength)] -
               upperFeatures.contentPixels[static_cast<std::size_t>(upperLength - n)];
    };

    // Each likely overlap compared pixel by pixel, as far as it can still be
    // the best or a rival of it. Once one fits, the best's doubtful share
    // can only fall, and the best's plain share is at most that; a candidate
    // whose differing pixels pass the rival limit of that share is neither a
    // rival of the best nor (its share being larger) the best itself, so its
    // comparison stops there. The cheap pass puts the true fit first as a
    // rule, and its look-alike neighbours a line or two away then stop
    // after a few lines instead of a fifth of the band.
    std::vector<Comparison> compared;
    double bestDoubt = kMostMismatchOfContent;
    for (const std::int32_t n : candidates) {
        if (n < 1 || n > most) continue;
        Comparison comparison{n, 0, contentOfUpperTail(n), false};
        const double limit = rivalLimit(std::min(kMostMismatchOfContent, bestDoubt), comparison.content);
        comparison.differing = differingInBand(upper, upperContent.end - n, lower, lowerContent.begin, n, lossy, still,
                                               static_cast<std::int64_t>(limit));
        comparison.tooDifferent = static_cast<double>(comparison.differing) > limit;
        if (!comparison.tooDifferent && comparison.content > 0 && comparison.share() <= kMostMismatchOfContent)
            bestDoubt = std::min(bestDoubt, comparison.doubtfulShare());
        compared.push_back(comparison);
    }

    // The best: the least share of differing pixels, a short band's share
    // counted with some doubt; it must explain its content well.
    const Comparison* best = nullptr;
    for (const Comparison& c : compared)
        if (!c.tooDifferent && c.content > 0 && c.share() <= kMostMismatchOfContent &&
            (!best || c.doubtfulShare() < best->doubtfulShare()))
            best = &c;
    if (!best) return {false, 0, SeamProblem::noOverlap};

    // Every other placement that fits about as well is a rival. One that
    // compares as much content cannot be told from the best; a shorter one
    // can, unless the content repeats with their distance all over the band.
    for (const Comparison& c : compared) {
        if (&c == best || c.tooDifferent || static_cast<double>(c.differing) > rivalLimit(best->share(), c.content))
            continue;
        const bool asMuch = 2 * c.content >= best->content;
        if (asMuch || repeatsWithPeriod(upper, upperContent, upperFeatures, lower, lowerContent, lowerFeatures, *best,
                                        std::abs(best->overlap - c.overlap), lossy, still))
            return {false, 0, SeamProblem::contentRepeats};
    }
    return {true, best->overlap, SeamProblem::noOverlap};
}

// Whether the pixels that move (the still ones left out) tell against an
// overlap of `overlap` lines: they hold enough content lines there and more
// than kMostMismatchOfContent of their content pixels differ.
bool movingContradicts(const ScanLines& upper, LineBand upperContent, const BandFeatures& upperFeatures,
                       const ScanLines& lower, LineBand lowerContent, const std::vector<std::uint8_t>& still,
                       std::int32_t overlap) {
    const auto upperLength = static_cast<std::size_t>(std::max(0, upperContent.end - upperContent.begin));
    const auto from = upperLength - static_cast<std::size_t>(overlap);
    const std::int64_t content = upperFeatures.contentPixels[upperLength] - upperFeatures.contentPixels[from];
    if (upperFeatures.contentLines[upperLength] - upperFeatures.contentLines[from] < kLeastOverlapContentLines ||
        content <= 0)
        return false;
    const double limit = kMostMismatchOfContent * static_cast<double>(content);
    const std::int64_t differing =
        differingInBand(upper, upperContent.end - overlap, lower, lowerContent.begin, overlap,
                        upper.lossy || lower.lossy, still, static_cast<std::int64_t>(limit));
    return static_cast<double>(differing) > limit;
}

// fitPair with the bands' features read already, the still pixels left out.
PairFit fitPairUsing(const ScanLines& upper, LineBand upperContent, const BandFeatures& upperFeatures,
                     const ScanLines& lower, LineBand lowerContent, const BandFeatures& lowerFeatures,
                     const std::vector<std::uint8_t>& still) {
    // Two screenshots of the same screen: the second shows nothing new.
    if (sameContent(upper, upperContent, lower, lowerContent, upper.lossy || lower.lossy))
        return {true, std::max(0, upperContent.end - upperContent.begin), SeamProblem::noOverlap};
    const std::int32_t upperLength = std::max(0, upperContent.end - upperContent.begin);
    const std::int32_t most = std::min(upperLength, std::max(0, lowerContent.end - lowerContent.begin));
    const auto candidatesOf = [&](const BandFeatures& upperOnes, const BandFeatures& lowerOnes) {
        return likelyOverlaps(upperOnes, upperLength, lowerOnes, most);
    };
    // First with the still pixels left out: furniture over the content (a
    // floating button, a side panel) would spoil the true shift and leave
    // a look-alike one the best.
    const PairFit withoutStill = fitWithout(upper, upperContent, upperFeatures, lower, lowerContent, lowerFeatures,
                                            still, candidatesOf(upperFeatures, lowerFeatures));
    if (withoutStill.found || still.empty()) return withoutStill;
    // But what stays put at the same place may also be content that happens
    // to coincide: a list scrolled by whole rows leaves only the rows'
    // numbers moving, and the cheap pass, blind where stretches are still,
    // may not offer the true shift. The shifts the cheap pass finds on all
    // pixels are compared with the still pixels left out too.
    const BandFeatures upperWhole = featuresOf(upper, upperContent, {});
    const BandFeatures lowerWhole = featuresOf(lower, lowerContent, {});
    const std::vector<std::int32_t> wholeCandidates = candidatesOf(upperWhole, lowerWhole);
    const PairFit retried =
        fitWithout(upper, upperContent, upperFeatures, lower, lowerContent, lowerFeatures, still, wholeCandidates);
    if (retried.found) return retried;
    // Last, every pixel compared. A still thing over the content (a button)
    // matches itself best at a shift of a line or two, so such a fit counts
    // only where what moves agrees with it too, when enough moves.
    PairFit whole = fitWithout(upper, upperContent, upperWhole, lower, lowerContent, lowerWhole, {}, wholeCandidates);
    if (whole.found && movingContradicts(upper, upperContent, upperFeatures, lower, lowerContent, still, whole.overlap))
        whole = {false, 0, SeamProblem::contentRepeats};
    if (!whole.found &&
        (withoutStill.problem == SeamProblem::contentRepeats || retried.problem == SeamProblem::contentRepeats))
        whole.problem = SeamProblem::contentRepeats;
    return whole;
}

// Stitches the seams of one run of at least two pictures.
void stitchRun(const std::vector<ScanLines>& pictures, std::size_t first, std::size_t last, StitchPlan& plan) {
    const RunFurniture furniture = findFurniture(pictures, first, last);
    const auto content = [&](std::size_t k) {
        return LineBand{furniture.header, pictures[k].length - furniture.footer};
    };
    // Each picture's features are read once, for both its seams.
    std::vector<BandFeatures> features;
    for (std::size_t k = first; k <= last; ++k)
        features.push_back(featuresOf(pictures[k], content(k), furniture.still));
    for (std::size_t k = first; k < last; ++k) {
        const PairFit fit = fitPairUsing(pictures[k], content(k), features[k - first], pictures[k + 1], content(k + 1),
                                         features[k + 1 - first], furniture.still);
        if (!fit.found) {
            plan.notStitched.push_back({k, fit.problem});
            continue;
        }
        plan.stitched[k] = true;
        plan.bands[k].end = pictures[k].length - furniture.footer;
        plan.bands[k + 1].begin = furniture.header + fit.overlap;
    }
    const std::vector<LinePatch> patches = uncoverContent(pictures, first, last, furniture, plan);
    plan.patches.insert(plan.patches.end(), patches.begin(), patches.end());
}

}  // namespace

std::uint32_t mostCommonColour(std::vector<std::uint32_t> colours) {
    std::sort(colours.begin(), colours.end());
    std::uint32_t most = colours.empty() ? 0 : colours[0];
    std::size_t mostCount = 0;
    for (std::size_t k = 0; k < colours.size();) {
        std::size_t next = k;
        while (next < colours.size() && colours[next] == colours[k]) ++next;
        if (next - k > mostCount) {
            mostCount = next - k;
            most = colours[k];
        }
        k = next;
    }
    return most;
}

bool stillPixelsDiffer(std::uint32_t a, std::uint32_t b, bool lossy) {
    return lossy ? colourDistance(a, b) > kStillColourTolerance : a != b;
}

bool colourDiffers(std::uint32_t a, std::uint32_t b, bool lossy) {
    return lossy ? colourDistance(a, b) > kFlatColourTolerance : a != b;
}

RunFurniture findFurniture(const std::vector<ScanLines>& pictures, std::size_t first, std::size_t last) {
    RunFurniture furniture;
    std::int32_t shortest = pictures[first].length;
    bool sameLength = true;
    for (std::size_t k = first + 1; k <= last; ++k) {
        shortest = std::min(shortest, pictures[k].length);
        sameLength = sameLength && pictures[k].length == pictures[first].length;
    }
    const std::int32_t across = pictures[first].across;
    const std::int32_t most = shortest / kMostFurnitureOneIn;
    std::vector<std::uint8_t> top = stillPixels(pictures, first, last, shortest, false);
    bool lossy = false;
    for (std::size_t k = first; k <= last; ++k) lossy = lossy || pictures[k].lossy;
    furniture.header = stillBand(top, shortest, across, false, most);
    if (lossy) furniture.header = withBlockEdge(top, shortest, across, false, furniture.header, most);
    const std::vector<std::uint8_t> bottom =
        sameLength ? std::vector<std::uint8_t>{} : stillPixels(pictures, first, last, shortest, true);
    const std::vector<std::uint8_t>& atBottom = sameLength ? top : bottom;
    furniture.footer = stillBand(atBottom, shortest, across, true, most);
    if (lossy) furniture.footer = withBlockEdge(atBottom, shortest, across, true, furniture.footer, most);
    if (!sameLength) return furniture;
    // Inside the content, what stays put and is not the page's background is
    // furniture (a floating button, a side panel); background that stays is
    // the page itself, compared like the rest. A still pixel must be off the
    // background in every picture: in JPEG the faint rim of a letter in one
    // screenshot passes for still against the plain background of the others,
    // but it is page.
    const std::int32_t end = shortest - furniture.footer;
    const std::uint32_t background = backgroundColour(pictures[first], furniture.header, end);
    // From here on the mask is 1 for still, 0 for not: inside the content
    // still as something over it must be, in the bars as they may be.
    for (std::int32_t line = 0; line < shortest; ++line) {
        std::uint8_t* row = &top[static_cast<std::size_t>(line) * static_cast<std::size_t>(across)];
        const std::uint8_t needed = line >= furniture.header && line < end ? kStillExactly : kStill;
        for (std::int32_t x = 0; x < across; ++x) row[x] = (row[x] & needed) ? 1 : 0;
    }
    LineRoom room(across);
    for (std::size_t k = first; k <= last; ++k)
        for (std::int32_t line = furniture.header; line < end; ++line) {
            std::uint8_t* row = &top[static_cast<std::size_t>(line) * static_cast<std::size_t>(across)];
            // Most lines have nothing still left: their pixels need not be read.
            if (std::find(row, row + across, std::uint8_t{1}) == row + across) continue;
            const std::uint32_t* pixels = pictures[k].line(line, room.get());
            const bool lossyHere = pictures[k].lossy;
            const int tolerance = lossyHere ? kBackgroundTolerance : 0;
            for (std::int32_t x = 0; x < across; ++x)
                row[x] &= colourDistance(pixels[x], background) > tolerance ? 1 : 0;
        }
    if (lossy) widenStill(top, shortest, across, furniture.header, end);
    furniture.still = std::move(top);
    return furniture;
}

PairFit fitPair(const ScanLines& upper, LineBand upperContent, const ScanLines& lower, LineBand lowerContent,
                const std::vector<std::uint8_t>& still) {
    return fitPairUsing(upper, upperContent, featuresOf(upper, upperContent, still), lower, lowerContent,
                        featuresOf(lower, lowerContent, still), still);
}

StitchPlan planStitching(const std::vector<ScanLines>& pictures, bool stacked) {
    StitchPlan plan;
    for (const ScanLines& picture : pictures) plan.bands.push_back(LineBand{0, picture.length});
    plan.stitched.assign(pictures.empty() ? 0 : pictures.size() - 1, false);
    std::size_t first = 0;
    while (first < pictures.size()) {
        if (!isPicture(pictures[first])) {
            ++first;
            continue;
        }
        const std::size_t last = runEnd(pictures, first);
        if (last > first) stitchRun(pictures, first, last, plan);
        // The seam after the run joins pictures of different sizes across.
        if (last + 1 < pictures.size() && isPicture(pictures[last + 1]))
            plan.notStitched.push_back({last, stacked ? SeamProblem::differentWidths : SeamProblem::differentHeights});
        first = last + 1;
    }
    std::sort(plan.notStitched.begin(), plan.notStitched.end(),
              [](const UnstitchedSeam& a, const UnstitchedSeam& b) { return a.seam < b.seam; });
    return plan;
}

}  // namespace pixmora
