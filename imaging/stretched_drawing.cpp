/*
 * Draws a whole image into a destination rectangle through image attributes whose wrap mode
 * mirrors the picture at its edges, so scaling samples only the picture's own pixels.
 */
#include "imaging/stretched_drawing.h"

#include "imaging/image_attributes_object.h"

namespace pixmora {

bool drawImageSampledInside(GraphicsObject& graphics, ImageObject& image, float x, float y, float width, float height) {
    ImageAttributesObject edges;
    if (!edges.createImageAttributes() || !edges.setImageAttributesWrapMode(Gdiplus::WrapModeTileFlipXY)) return false;
    // The source rectangle is the whole image, in pixels.
    const auto sourceWidth = static_cast<float>(image.getImageWidth());
    const auto sourceHeight = static_cast<float>(image.getImageHeight());
    return graphics.drawImageRectRectEx(image, x, y, width, height, 0, 0, sourceWidth, sourceHeight, kUnitPixel,
                                        &edges);
}

}  // namespace pixmora
