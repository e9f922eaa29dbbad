/*
 * Fills the split's cut lines on a bitmap with one solid brush, horizontal lines first and then
 * vertical ones, each moved up by firstRow.
 */
#include "split/split_lines.h"

#include "compose/colour_to_argb.h"
#include "imaging/brush_object.h"
#include "imaging/graphics_object.h"

namespace pixmora {

void fillSplitLines(BitmapObject& target, const SplitGeometry& lines, std::uint32_t colour, std::int32_t firstRow) {
    GraphicsObject graphics;
    BrushObject brush;
    graphics.getImageGraphicsContext(target);
    brush.createSolidFill(colourToArgb(colour));
    // A bitmap holding rows from firstRow on gets lines in picture coordinates: with firstRow 512,
    // a line at y 600 lands at row 88.
    const auto shift = static_cast<float>(firstRow);
    for (const RectF& line : lines.horizontal)
        graphics.fillRectangle(brush, line.x, line.y - shift, line.width, line.height);
    for (const RectF& line : lines.vertical)
        graphics.fillRectangle(brush, line.x, line.y - shift, line.width, line.height);
}

}  // namespace pixmora
