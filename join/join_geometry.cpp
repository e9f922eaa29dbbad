#include "join/join_geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace pixmora {
namespace {

// A rectangle along the layout's axis: `along` is the position and `length`
// the extent in the direction the cells follow each other, `across` the extent
// the other way. Stacked, the cells follow each other downwards.
RectF alongAxis(bool stacked, double along, double length, double across) {
    return stacked ? RectF{0.0f, static_cast<float>(along), static_cast<float>(across), static_cast<float>(length)}
                   : RectF{static_cast<float>(along), 0.0f, static_cast<float>(length), static_cast<float>(across)};
}

// The length of a picture's cell along the axis when its side across the axis
// is scaled to `across`: rounded to the nearest whole pixel, halves up, and
// at least one. Whole numbers throughout, so the result is exact.
std::int64_t scaledLength(std::int64_t along, std::int64_t pictureAcross, std::int64_t across) {
    if (across <= 0) return 0;
    return std::max<std::int64_t>(1, (2 * along * across + pictureAcross) / (2 * pictureAcross));
}

// The length along the axis of a picture's cell: the picture scaled to
// `across`, or for a slot without a picture the plain cell's.
std::int64_t keptLength(PixelSize picture, std::int32_t cellWidth, std::int32_t cellHeight, std::int64_t across,
                        bool stacked) {
    if (picture.width <= 0 || picture.height <= 0) return std::max(0, stacked ? cellHeight : cellWidth);
    return stacked ? scaledLength(picture.height, picture.width, across)
                   : scaledLength(picture.width, picture.height, across);
}

// The bar across the far end of the axis, then the one along its side, for a run of
// `total` pixels along the axis and `across` pixels across it.
void addEdgeBars(std::vector<RectF>& bars, bool stacked, double total, double across, double d) {
    bars.push_back(alongAxis(stacked, total - d, d, across));
    bars.push_back(stacked
                       ? RectF{static_cast<float>(across - d), 0.0f, static_cast<float>(d), static_cast<float>(total)}
                       : RectF{0.0f, static_cast<float>(across - d), static_cast<float>(total), static_cast<float>(d)});
}

}  // namespace

std::int32_t wholeCanvasSide(double product) {
    const double truncated = std::trunc(product);
    if (!(truncated > 0)) return 0;
    return static_cast<std::int32_t>(std::min<double>(truncated, std::numeric_limits<std::int32_t>::max()));
}

JoinGeometry joinGeometry(int count, std::int32_t cellWidth, std::int32_t cellHeight, double thickness, bool stacked,
                          bool border) {
    const int n = std::clamp(count, 0, 4);
    const double d = std::isfinite(thickness) ? thickness : 0.0;
    // Cell extent along the axis and across it.
    const double step = stacked ? cellHeight : cellWidth;
    const double across = stacked ? cellWidth : cellHeight;

    JoinGeometry geometry;
    const double total = step * n;
    geometry.canvasWidth = stacked ? wholeCanvasSide(cellWidth) : wholeCanvasSide(total);
    geometry.canvasHeight = stacked ? wholeCanvasSide(total) : wholeCanvasSide(cellHeight);

    for (int k = 1; k <= 4; ++k) geometry.cells[k - 1] = alongAxis(stacked, (k - 1) * step, step, across);

    for (int s = 1; s < n; ++s) geometry.bars.push_back(alongAxis(stacked, s * step - d / 2, d, across));

    if (border && n > 0) addEdgeBars(geometry.bars, stacked, total, across, d);
    return geometry;
}

JoinArrangement arrangementOf(const JoinGeometry& geometry, int count) {
    JoinArrangement arrangement;
    arrangement.canvasWidth = geometry.canvasWidth;
    arrangement.canvasHeight = geometry.canvasHeight;
    arrangement.pictures.assign(geometry.cells.begin(), geometry.cells.begin() + std::clamp(count, 0, 4));
    arrangement.bars = geometry.bars;
    return arrangement;
}

JoinArrangement keptProportionsArrangement(const std::vector<PixelSize>& pictures, std::int32_t cellWidth,
                                           std::int32_t cellHeight, double thickness, bool stacked, bool border) {
    return stitchedArrangement(pictures, {}, cellWidth, cellHeight, thickness, stacked, border);
}

JoinArrangement stitchedArrangement(const std::vector<PixelSize>& pictures, const std::vector<bool>& stitched,
                                    std::int32_t cellWidth, std::int32_t cellHeight, double thickness, bool stacked,
                                    bool border) {
    const double d = std::isfinite(thickness) ? thickness : 0.0;
    const std::int64_t across = std::max(0, stacked ? cellWidth : cellHeight);
    JoinArrangement arrangement;
    double total = 0;
    for (std::size_t k = 0; k < pictures.size(); ++k) {
        const PixelSize& picture = pictures[k];
        const bool present = picture.width > 0 && picture.height > 0;
        const bool usedUp = (stacked ? picture.width : picture.height) > 0 && !present;
        const std::int64_t length = usedUp ? 0 : keptLength(picture, cellWidth, cellHeight, across, stacked);
        const RectF cell = alongAxis(stacked, total, static_cast<double>(length), static_cast<double>(across));
        if (k > 0 && !(k - 1 < stitched.size() && stitched[k - 1]))
            arrangement.bars.push_back(alongAxis(stacked, total - d / 2, d, static_cast<double>(across)));
        arrangement.pictures.push_back(present ? cell : RectF{cell.x, cell.y, 0, 0});
        if (!present && !usedUp && length > 0 && across > 0) arrangement.fills.push_back(cell);
        total += static_cast<double>(length);
    }
    arrangement.canvasWidth = wholeCanvasSide(stacked ? static_cast<double>(across) : total);
    arrangement.canvasHeight = wholeCanvasSide(stacked ? total : static_cast<double>(across));
    if (border && !pictures.empty()) addEdgeBars(arrangement.bars, stacked, total, static_cast<double>(across), d);
    return arrangement;
}

}  // namespace pixmora
