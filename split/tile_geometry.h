#pragma once
// Where the tiles of a split picture lie: pure arithmetic, no GDI+.
#include <cstdint>
#include <vector>

#include "base/shared_types.h"

namespace pixmora {

// The tiles of a width x height picture cut into `rows` horizontal and
// `columns` vertical bands, row by row from the top left. Tile (i, j),
// counted from 1, covers rows trunc(H(i-1)/R) to trunc(Hi/R) - 1 and columns
// trunc(W(j-1)/C) to trunc(Wj/C) - 1: the tiles cover the picture exactly,
// without overlap, on the band boundaries the cut lines end at. The products
// are formed in 64-bit integers, so no size overflows them.
//
// Empty when a count is below 1 or larger than the picture's size in that
// direction (a tile would be less than a pixel).
std::vector<RectI> tileRectangles(std::int32_t width, std::int32_t height, int rows, int columns);

}  // namespace pixmora
