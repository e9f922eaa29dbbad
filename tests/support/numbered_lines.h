#pragma once
// Pages and screenshots for the overlap search's own tests, written as the
// numbers of their lines: a line's number stands for its pixels, so a
// stitched result reads back as the numbers of the lines it kept.
#include <numeric>
#include <vector>

namespace pixmora::testing {

using Lines = std::vector<int>;

// `count` lines numbered from `first`.
inline Lines counting(int first, int count) {
    Lines lines(static_cast<std::size_t>(count));
    std::iota(lines.begin(), lines.end(), first);
    return lines;
}

inline Lines operator+(Lines a, const Lines& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

inline Lines slice(const Lines& lines, int from, int count) {
    return Lines(lines.begin() + from, lines.begin() + from + count);
}

// A screen's header and footer: numbers no page line has.
inline const Lines kHeader = counting(1000, 6);
inline const Lines kFooter = counting(2000, 4);

}  // namespace pixmora::testing
