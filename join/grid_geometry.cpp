/*
 * Lays out a grid join in canvas coordinates. gridArrangement walks the cells row by row and hands
 * each picture and its cell to placeInCell, which either stretches the picture or uses fitInCell's
 * centred fit and records the leftover strips as fills. Empty cells are filled whole. Then come
 * the divider bars and, when asked, the right and bottom edge bars.
 */
#include "join/grid_geometry.h"

#include <algorithm>
#include <cmath>

#include "join/join_geometry.h"

namespace pixmora {
namespace {

RectF rectangle(double x, double y, double width, double height) {
    return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(width), static_cast<float>(height)};
}

// side * to / from to the nearest whole pixel (halves up), at least one.
// Exact: whole numbers throughout. Never more than the cell's side, as the
// side it scales is the one that fits with room to spare.
std::int32_t scaledSide(std::int64_t side, std::int64_t to, std::int64_t from) {
    // Adding `from` before halving rounds halves up: side 3, to 1, from 2 gives (6 + 2) / 4 = 2,
    // that is 1.5 rounded up.
    return static_cast<std::int32_t>(std::max<std::int64_t>(1, (2 * side * to + from) / (2 * from)));
}

// Picture k's place in its cell, and the room around it filled.
void placeInCell(JoinArrangement& arrangement, std::size_t k, PixelSize picture, const RectF& cell, bool keep) {
    // Without `keep`, the picture covers the whole cell and no fills are added.
    if (!keep) {
        arrangement.pictures[k] = cell;
        return;
    }
    const auto width = static_cast<std::int32_t>(cell.width);
    const auto height = static_cast<std::int32_t>(cell.height);
    const RectI fit = fitInCell(picture, width, height);
    const double x = cell.x;
    const double y = cell.y;
    arrangement.pictures[k] = rectangle(x + fit.x, y + fit.y, fit.width, fit.height);
    const std::int32_t afterX = fit.x + fit.width;
    const std::int32_t afterY = fit.y + fit.height;
    // When the fit takes the cell's full width, the left and right strips are absent and only the
    // top or bottom ones can appear, and the reverse. The left and right strips span the full cell
    // height.
    if (fit.x > 0) arrangement.fills.push_back(rectangle(x, y, fit.x, height));
    if (afterX < width) arrangement.fills.push_back(rectangle(x + afterX, y, width - afterX, height));
    if (fit.y > 0) arrangement.fills.push_back(rectangle(x, y, width, fit.y));
    if (afterY < height) arrangement.fills.push_back(rectangle(x, y + afterY, width, height - afterY));
}

}  // namespace

RectI fitInCell(PixelSize picture, std::int32_t cellWidth, std::int32_t cellHeight) {
    if (picture.width <= 0 || picture.height <= 0 || cellWidth <= 0 || cellHeight <= 0) return {};
    RectI fit{0, 0, cellWidth, cellHeight};
    // The picture is relatively wider than the cell when w / h >= W / H.
    if (std::int64_t{picture.width} * cellHeight >= std::int64_t{picture.height} * cellWidth)
        fit.height = scaledSide(picture.height, cellWidth, picture.width);
    else
        fit.width = scaledSide(picture.width, cellHeight, picture.height);
    // Integer halving puts an odd spare pixel after the picture: 5 spare pixels give 2 before and
    // 3 after.
    fit.x = (cellWidth - fit.width) / 2;
    fit.y = (cellHeight - fit.height) / 2;
    return fit;
}

JoinArrangement gridArrangement(const std::vector<PixelSize>& pictures, int columns, int rows, std::int32_t cellWidth,
                                std::int32_t cellHeight, double thickness, bool border, bool keepProportions) {
    const int c = std::clamp(columns, 1, kLargestGridSide);
    const int r = std::clamp(rows, 1, kLargestGridSide);
    // A thickness that is NaN or infinite counts as 0.
    const double d = std::isfinite(thickness) ? thickness : 0.0;
    // Canvas sides are worked out in double, so the product of cells and side cannot overflow an
    // int before wholeCanvasSide.
    const double width = static_cast<double>(std::max(0, cellWidth)) * c;
    const double height = static_cast<double>(std::max(0, cellHeight)) * r;
    JoinArrangement arrangement;
    arrangement.canvasWidth = wholeCanvasSide(width);
    arrangement.canvasHeight = wholeCanvasSide(height);
    arrangement.pictures.resize(pictures.size());
    // The loop runs over cells, not pictures. Pictures beyond c*r keep the empty rectangle from
    // resize and draw nothing. Cells past the last picture get PixelSize{} and are filled.
    for (std::size_t k = 0; k < static_cast<std::size_t>(c * r); ++k) {
        // Cell k sits at column k % c and row k / c: with c = 2, k = 3 is column 1, row 1.
        const RectF cell = rectangle(static_cast<double>(k % c) * cellWidth, static_cast<double>(k / c) * cellHeight,
                                     cellWidth, cellHeight);
        const PixelSize picture = k < pictures.size() ? pictures[k] : PixelSize{};
        if (picture.width > 0 && picture.height > 0)
            placeInCell(arrangement, k, picture, cell, keepProportions);
        else if (cellWidth > 0 && cellHeight > 0)
            arrangement.fills.push_back(cell);
    }
    // Each divider is centred on a cell boundary, half its thickness on each side: a 4-pixel bar
    // at column 1 of 100-wide cells spans x 98 to 102.
    for (int column = 1; column < c; ++column)
        arrangement.bars.push_back(rectangle(static_cast<double>(column) * cellWidth - d / 2, 0, d, height));
    for (int row = 1; row < r; ++row)
        arrangement.bars.push_back(rectangle(0, static_cast<double>(row) * cellHeight - d / 2, width, d));
    if (border) {
        // Edge bars lie inside the canvas against its right and bottom edges; the left and top
        // edges get none.
        arrangement.bars.push_back(rectangle(width - d, 0, d, height));
        arrangement.bars.push_back(rectangle(0, height - d, width, d));
    }
    return arrangement;
}

}  // namespace pixmora
