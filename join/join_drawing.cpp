#include "join/join_drawing.h"

#include <algorithm>
#include <vector>

#include "compose/colour_to_argb.h"
#include "compose/picture_transparency.h"
#include "compose/pixel_copy.h"
#include "imaging/brush_object.h"
#include "imaging/graphics_object.h"
#include "imaging/stretched_drawing.h"

namespace pixmora {

int drawJoin(BitmapObject& canvas, std::int32_t canvasFormat, DecodedPictures& pictures,
             const JoinArrangement& arrangement, std::uint32_t colour, bool stopAtUndrawable,
             const std::vector<RectF>& overWhite) {
    fillWhite(canvas, overWhite);
    // Copies go straight into the canvas's pixels, while no graphics is on it.
    const std::size_t placed = std::min(arrangement.pictures.size(), pictures.size());
    std::vector<std::size_t> toDraw;
    for (std::size_t k = 0; k < placed; ++k) {
        if (!pictures[k]) continue;
        const RectF& cell = arrangement.pictures[k];
        if (coversCellExactly(*pictures[k], cell.x, cell.y, cell.width, cell.height) &&
            copyPictureInto(canvas, canvasFormat, *pictures[k], static_cast<std::int32_t>(cell.x),
                            static_cast<std::int32_t>(cell.y)))
            pictures[k].reset();
        else
            toDraw.push_back(k);
    }
    GraphicsObject graphics;
    BrushObject brush;
    graphics.getImageGraphicsContext(canvas);
    brush.createSolidFill(colourToArgb(colour));
    for (const RectF& fill : arrangement.fills) graphics.fillRectangle(brush, fill.x, fill.y, fill.width, fill.height);
    for (const std::size_t k : toDraw) {
        const RectF& cell = arrangement.pictures[k];
        // Some decoders read the pixels only now, so a damaged file can
        // still fail here.
        const bool drawn =
            drawImageSampledInside(graphics, pictures[k]->image(), cell.x, cell.y, cell.width, cell.height);
        pictures[k].reset();
        if (!drawn && stopAtUndrawable) return static_cast<int>(k);
    }
    for (const RectF& bar : arrangement.bars) graphics.fillRectangle(brush, bar.x, bar.y, bar.width, bar.height);
    // The graphics goes before the caller encodes, so everything drawn is in the bitmap.
    return -1;
}

}  // namespace pixmora
