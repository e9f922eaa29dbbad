#pragma once
// The split picture's tiles: the source cut along the grid of its bands into
// separate pictures, each encoded on its own. The cut lines are not drawn:
// the tiles are cut from the source itself.
#include <cstdint>
#include <string>
#include <vector>

#include "base/shared_types.h"
#include "compose/composed_picture.h"
#include "split/split_composition.h"

namespace pixmora {

// The most tiles saved at once: tens of thousands of files would take
// minutes, fill the folder and the memory, and are never what was meant.
inline constexpr double kMostTilesAtOnce = 10000;

struct ComposedTiles {
    std::vector<ByteArray> tiles;  // each tile encoded, row by row; empty unless problem is none
    std::string format;      // format identifier of every tile's bytes (the source's unless another was asked for)
    std::int32_t width = 0;  // the source's size in pixels; 0 when it was not decoded
    std::int32_t height = 0;
    ComposeProblem problem = ComposeProblem::none;
    int unreadablePicture = -1;  // as in ComposedPicture
};

// Cuts the source into settings.rows x settings.columns tiles (tileRectangles)
// and encodes each in the source's format unless the settings name another,
// with the same encoder and the same GIF fallback as the split picture, so a
// lossless format keeps every pixel. The counts must be whole numbers from 1
// (tileCountNotWhole) giving at most kMostTilesAtOnce tiles (tooManyTiles),
// both checked before the source is read, and at most the picture's height
// and width (tileCountTooLarge). Thickness, colour and border do not count.
ComposedTiles composeTiles(const SplitSettings& settings);

// Why there are no tiles, in words for the user: the problem's text, with the
// counts and the picture's size when the counts are too large, and the counts
// and their product when there are too many tiles.
std::string tilesProblemText(const ComposedTiles& tiles, const SplitSettings& settings);

}  // namespace pixmora
