/*
 * Cuts the source into separately encoded tiles and describes, for the user, why none were made.
 * The counts are checked before the source is read. The source canvas is then composed without
 * lines, the tile rectangles are computed, and each area is cloned, given the canvas's resolution
 * and encoded. Any failure returns no tiles, but keeps the source's size and format for the
 * message.
 */
#include "split/tile_composition.h"

#include <cmath>
#include <string>
#include <utility>

#include "split/tile_geometry.h"
#include "export/canvas_encoding.h"

namespace pixmora {
namespace {

// NaN fails both comparisons. A count of 2.5 fails the trunc test, and 0.5 fails the lower bound.
bool isWholeCount(double count) { return count >= 1 && count <= 1e9 && std::trunc(count) == count; }

ComposedTiles noTiles(ComposeProblem problem, const ComposedPicture& source = {}) {
    ComposedTiles tiles;
    tiles.problem = problem;
    tiles.format = source.format;
    tiles.width = source.width;
    tiles.height = source.height;
    tiles.unreadablePicture = source.unreadablePicture;
    return tiles;
}

}  // namespace

ComposedTiles composeTiles(const SplitSettings& settings) {
    if (!isWholeCount(settings.rows) || !isWholeCount(settings.columns))
        return noTiles(ComposeProblem::tileCountNotWhole);
    // The product is formed in double: 100 rows by 101 columns gives 10100 tiles, more than 10000,
    // so nothing is read.
    if (settings.rows * settings.columns > kMostTilesAtOnce) return noTiles(ComposeProblem::tooManyTiles);
    ComposedPicture source = composeSplitSourceCanvas(settings);
    if (source.problem != ComposeProblem::none || !source.canvas) {
        // A canvas missing with no problem reported counts as canvasFailed.
        return noTiles(source.problem == ComposeProblem::none ? ComposeProblem::canvasFailed : source.problem, source);
    }
    // The counts are whole and at most 1e9 here, so they fit in int unchanged.
    const std::vector<RectI> rectangles = tileRectangles(source.width, source.height, static_cast<int>(settings.rows),
                                                         static_cast<int>(settings.columns));
    // The counts already passed the checks above, so empty rectangles can only mean a count larger
    // than the picture's height or width.
    if (rectangles.empty()) return noTiles(ComposeProblem::tileCountTooLarge, source);

    composing::PhaseClock clock(settings.phaseObserver);
    // The canvas's own pixel format: with alpha for a source whose
    // transparency the format keeps.
    const std::int32_t canvasFormat = source.canvas->getImagePixelFormat();
    ComposedTiles result = noTiles(ComposeProblem::none, source);
    result.tiles.reserve(rectangles.size());
    for (const RectI& area : rectangles) {
        // The tile's pixels are copied out of the canvas in its own pixel
        // format, so they are the source's unchanged.
        BitmapObject tile;
        if (!source.canvas->cloneBitmapAreaI(area, canvasFormat, tile))
            return noTiles(ComposeProblem::canvasFailed, source);
        composing::keepResolutionOf(tile, *source.canvas);
        ComposedPicture encoded = composing::encodeCanvas(tile, source.format, area.width, area.height);
        if (encoded.problem != ComposeProblem::none) return noTiles(encoded.problem, source);
        result.tiles.push_back(std::move(encoded.bytes));
    }
    clock.finished(ComposePhase::encode);
    return result;
}

std::string tilesProblemText(const ComposedTiles& tiles, const SplitSettings& settings) {
    // Both counts are whole when the sizes are appended, since those problems arise only after
    // isWholeCount passed.
    const auto rows = static_cast<long long>(settings.rows);
    const auto columns = static_cast<long long>(settings.columns);
    std::string text = composeProblemText(tiles.problem);
    if (tiles.problem == ComposeProblem::tileCountTooLarge) {
        text += "（图片宽 " + std::to_string(tiles.width) + " 像素、高 " + std::to_string(tiles.height) +
                " 像素，横向分割数 " + std::to_string(rows) + "，竖向分割数 " + std::to_string(columns) + "）";
    } else if (tiles.problem == ComposeProblem::tooManyTiles) {
        // Counts of at most 1e9 each give a product that still fits in long long.
        text += "（横向分割数 " + std::to_string(rows) + " × 竖向分割数 " + std::to_string(columns) + " = " +
                std::to_string(rows * columns) + " 个切片）";
    }
    return text;
}

}  // namespace pixmora
