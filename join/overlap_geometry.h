#pragma once
// Finding what a run of overlapping screenshots has twice, so that they join
// into one long picture: pure arithmetic on lines, no GDI+.
//
// A line is a row of a picture when the pictures are stacked, a column when
// they go side by side; the pictures follow each other along the axis. How
// two lines compare is told by a LineComparison, so that the search works the
// same on exact hashes and on lines compared within a tolerance.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace pixmora {

// How the lines of the pictures compare. Lines are counted from 0 along the
// axis; a picture is an index into the pictures given to planStitching.
class LineComparison {
public:
    virtual ~LineComparison() = default;
    // True when line `line` of picture `picture` equals line `otherLine` of
    // picture `other`.
    virtual bool same(std::size_t picture, std::int32_t line, std::size_t other, std::int32_t otherLine) const = 0;
    // True when the line is of one colour: blank lines match each other
    // anywhere, so they never decide an overlap alone.
    virtual bool blank(std::size_t picture, std::int32_t line) const = 0;
};

// A picture as the search sees it: its length along the axis and its size
// across it, both in lines; 0 x 0 for a slot without a picture.
struct OverlapPicture {
    std::int32_t length = 0;
    std::int32_t across = 0;
};

// Lines [begin, end) of a picture.
struct LineBand {
    std::int32_t begin = 0;
    std::int32_t end = 0;
};

// The fewest lines with content an overlap must hold. A line has content when
// it is not blank and not the same as the line before it: the inside of a
// flat block (a card, a photo's plain sky) repeats one line, and like a blank
// stretch it matches itself at any shift, so it cannot tell where an overlap
// lies; its edges can.
inline constexpr std::int32_t kLeastOverlapContentLines = 8;

struct StitchPlan {
    // The lines each picture contributes, one band for each picture given;
    // a band may be empty (a picture wholly inside its neighbours).
    std::vector<LineBand> bands;
    // One for each seam, between picture k and k + 1: true when the two are
    // one picture now (an overlap was found and removed), false when they are
    // joined as they are.
    std::vector<bool> stitched;
    // The seams between two pictures where no overlap was found, counted from
    // 0 (seam k lies between picture k and k + 1): pictures of different sizes
    // across, or the same size without a band in common.
    std::vector<std::size_t> notFound;
};

// The most lines at the top of every one of the pictures `first` to `last`
// (a run of pictures of one size across) that are the same in all of them:
// a status bar and a title bar. At most the shortest picture's length.
std::int32_t commonHeader(const LineComparison& lines, const std::vector<OverlapPicture>& pictures, std::size_t first,
                          std::size_t last);

// The same at the bottom: the most lines at the end of every picture of the
// run that are the same in all of them, not reaching into the header's
// `header` lines.
std::int32_t commonFooter(const LineComparison& lines, const std::vector<OverlapPicture>& pictures, std::size_t first,
                          std::size_t last, std::int32_t header);

// The overlap of two pictures' contents: the largest n for which the last n
// lines of picture `upper`'s band equal the first n lines of picture
// `lower`'s, with at least kLeastOverlapContentLines lines with content
// among them (the band with the most content lines, which is the largest). 0
// when there is none.
std::int32_t overlapLength(const LineComparison& lines, std::size_t upper, LineBand upperContent, std::size_t lower,
                           LineBand lowerContent);

// Where each picture's contribution begins and ends. Consecutive pictures of
// one size across form a run; each run's header and footer are kept once (the
// first picture's header, the last one's footer), and within it each seam
// whose contents overlap is stitched: the picture above gives up its footer,
// the one below its header and the overlap. At a seam without an overlap
// both pictures stay whole on that side.
StitchPlan planStitching(const LineComparison& lines, const std::vector<OverlapPicture>& pictures);

}  // namespace pixmora
