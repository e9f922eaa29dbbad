#pragma once
// Where the cells, pictures and bars of a grid join go ("田字拼" in the
// window: two columns, two rows): pure arithmetic, no GDI+.
#include <cstdint>
#include <vector>

#include "base/shared_types.h"
#include "join/join_arrangement.h"

namespace pixmora {

// The most columns, and the most rows, a grid has.
inline constexpr int kLargestGridSide = 64;

// A grid of `columns` x `rows` cells of cellWidth x cellHeight (each held to
// 1..kLargestGridSide), filled row by row: picture k goes into cell k, left to
// right, top to bottom. Stretched to its cell, or with `keepProportions` at
// the largest size that fits it (fitInCell), the rest of the cell filled. A
// cell without a picture (0 x 0, or none given) is filled in the bar colour;
// a picture beyond the cells draws nothing. Bars `thickness` pixels thick are
// centred between the columns, across the whole height, then between the
// rows, across the whole width; with `border`, the right edge bar, then the
// bottom one. A thickness that is not a finite number counts as 0.
JoinArrangement gridArrangement(const std::vector<PixelSize>& pictures, int columns, int rows, std::int32_t cellWidth,
                                std::int32_t cellHeight, double thickness, bool border, bool keepProportions);

// The largest whole-pixel rectangle with the picture's proportions inside a
// cell of cellWidth x cellHeight, as an offset into the cell and a size: the
// side that meets the cell's is the cell's, the other is rounded to the
// nearest whole pixel (at least one) and centred, any odd pixel going to the
// right or bottom. A picture or cell without area gives an empty rectangle.
RectI fitInCell(PixelSize picture, std::int32_t cellWidth, std::int32_t cellHeight);

}  // namespace pixmora
