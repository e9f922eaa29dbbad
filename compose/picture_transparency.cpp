/*
 * Chooses, per output format, whether transparency survives in the file, and for formats that lose
 * it paints opaque white under the areas where transparent pictures will be drawn. Each area is
 * first widened to whole pixels, so the partly covered edge pixels of a drawn picture also lie
 * over white.
 */
#include "compose/picture_transparency.h"

#include <cmath>

#include "imaging/brush_object.h"
#include "imaging/graphics_object.h"
#include "imaging/guid_text.h"

namespace pixmora {
namespace {

constexpr std::uint32_t kOpaqueWhite = 0xFFFFFFFF;

}  // namespace

bool formatKeepsTransparency(const std::string& outputFormat) {
    return outputFormat == kPngFormatText || outputFormat == kTiffFormatText;
}

// Example: x 2.5 and width 3 give left floor(2.5) = 2 and right ceil(5.5) = 6, so the result
// starts at 2 with width 4.
RectF wholePixelsAround(const RectF& area) {
    const float left = std::floor(area.x);
    const float top = std::floor(area.y);
    const float right = std::ceil(area.x + area.width);
    const float bottom = std::ceil(area.y + area.height);
    return RectF{left, top, right - left, bottom - top};
}

void fillWhite(BitmapObject& canvas, const std::vector<RectF>& areas) {
    if (areas.empty()) return;
    GraphicsObject graphics;
    BrushObject white;
    graphics.getImageGraphicsContext(canvas);
    white.createSolidFill(kOpaqueWhite);
    for (const RectF& area : areas) {
        const RectF whole = wholePixelsAround(area);
        graphics.fillRectangle(white, whole.x, whole.y, whole.width, whole.height);
    }
}

}  // namespace pixmora
