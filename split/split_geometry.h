#pragma once
// Where the split picture's cut lines go: pure arithmetic, no GDI+.
#include <cstdint>
#include <vector>

#include "base/shared_types.h"

namespace pixmora {

struct SplitGeometry {
    std::vector<RectF> horizontal;  // drawn first, top to bottom
    std::vector<RectF> vertical;    // then these, left to right
};

// How many lines a pass draws for `bands` bands: trunc(bands) with the edge
// line, trunc(bands - 1) without; 0 when that is not positive or not a
// number. The count is not bounded (an infinite count gives the largest
// finite double).
double splitLineCount(double bands, bool border);

// The cut lines over a width x height picture cut into `rows` horizontal and
// `columns` vertical bands, `thickness` pixels thick. Line i of a pass ends at
// its band boundary (H / rows) * i, covering the `thickness` pixels before it.
// The quotients, products and differences are formed in double and handed on
// as floats, not rounded to whole pixels. A thickness that is not a finite
// number counts as 0.
//
// While a pass has no more lines than a few per pixel row (column), every line
// is given. Beyond that the lines crowd onto the same pixels and drawing them
// all would take minutes for a count in the millions, so the pass gives only
// the lines that decide a pixel: for each pixel row (column), the first line
// whose far edge reaches that row's sample points (the pixel's edge and its
// centre, both tie rules). Filled without antialiasing, a line covers the
// pixels whose sample point lies between its edges, so these lines colour
// exactly the pixels all the lines would; every line given is one of the
// pass's own lines, unchanged.
SplitGeometry splitGeometry(std::int32_t width, std::int32_t height, double rows, double columns, double thickness,
                            bool border);

}  // namespace pixmora
