#pragma once
// Where everything of a join goes when its cells are not all one stretched
// size (the grid, and joins that keep each picture's proportions): pure
// arithmetic, no GDI+.
#include <cstdint>
#include <vector>

#include "base/shared_types.h"

namespace pixmora {

// A picture's size in whole pixels; 0 x 0 stands for a slot without a picture.
struct PixelSize {
    std::int32_t width = 0;
    std::int32_t height = 0;
};

struct JoinArrangement {
    // Canvas size in pixels; 0 on a side means there is nothing to draw on.
    std::int32_t canvasWidth = 0;
    std::int32_t canvasHeight = 0;
    // Where picture k is drawn, one rectangle for each picture given; a
    // rectangle without area draws nothing.
    std::vector<RectF> pictures;
    // Filled in the bar colour before the pictures are drawn: cells without a
    // picture and the room a fitted picture leaves in its cell. None of them
    // overlaps a picture.
    std::vector<RectF> fills;
    // Filled last, in drawing order: the dividers, then the edge bars.
    std::vector<RectF> bars;
};

}  // namespace pixmora
