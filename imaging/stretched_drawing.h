#pragma once
// Drawing a whole picture stretched into a rectangle, sampling the picture
// only. GDI+'s default draw blends pixels from outside the picture into its
// last row and column when it scales (whatever lies behind it on the canvas);
// mirroring at the edges keeps a flat-coloured picture flat to the border and
// leaves a draw at the picture's own size unchanged.
#include "imaging/graphics_object.h"
#include "imaging/image_object.h"

namespace pixmora {

// The whole picture into (x, y, width, height), other rendering settings as
// the graphics has them. False when GDI+ could not draw it.
bool drawImageSampledInside(GraphicsObject& graphics, ImageObject& image, float x, float y, float width, float height);

}  // namespace pixmora
