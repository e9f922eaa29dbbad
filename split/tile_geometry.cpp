#include "split/tile_geometry.h"

namespace pixmora {
namespace {

// The first pixel of band `index` (from 0) of `bands` over `extent` pixels;
// band `bands` gives the extent itself.
std::int32_t bandStart(std::int32_t extent, int bands, int index) {
    return static_cast<std::int32_t>(std::int64_t{extent} * index / bands);
}

}  // namespace

std::vector<RectI> tileRectangles(std::int32_t width, std::int32_t height, int rows, int columns) {
    std::vector<RectI> tiles;
    if (rows < 1 || columns < 1 || rows > height || columns > width) return tiles;
    tiles.reserve(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns));
    for (int i = 0; i < rows; ++i) {
        const std::int32_t top = bandStart(height, rows, i);
        const std::int32_t bottom = bandStart(height, rows, i + 1);
        for (int j = 0; j < columns; ++j) {
            const std::int32_t left = bandStart(width, columns, j);
            const std::int32_t right = bandStart(width, columns, j + 1);
            tiles.push_back({left, top, right - left, bottom - top});
        }
    }
    return tiles;
}

}  // namespace pixmora
