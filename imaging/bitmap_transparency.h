#pragma once
// Whether a bitmap has transparent parts: a logo or an icon as a PNG, a GIF
// with a transparent colour, a canvas composed with alpha.
#include "imaging/bitmap_object.h"

namespace pixmora {

// True when some pixel of the bitmap is not fully opaque. Only bitmaps whose
// pixel format carries alpha, or whose palette has a colour that is not
// opaque, are looked at pixel by pixel; a bitmap in such a format whose every
// pixel is opaque (a PNG with an alpha channel it does not use) counts as
// opaque. Pixels that cannot be read count as opaque.
bool bitmapHasTransparency(BitmapObject& bitmap);

}  // namespace pixmora
