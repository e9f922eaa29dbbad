#pragma once
// Whether a bitmap has transparent parts: a logo or an icon as a PNG, a GIF
// with a transparent colour, a canvas composed with alpha.
#include <optional>

#include "imaging/bitmap_object.h"

namespace pixmora {

// Whether some pixel of the bitmap is not fully opaque. Only bitmaps whose
// pixel format carries alpha, or whose palette has a colour that is not
// opaque, are looked at pixel by pixel; a bitmap in such a format whose every
// pixel is opaque (a PNG with an alpha channel it does not use) counts as
// opaque. None when the pixels that must be looked at cannot be read: their
// lock is already taken (GDI+ locks a bitmap once at a time) or there is no
// memory for it. Such a non-answer is never to be kept as the bitmap's.
std::optional<bool> bitmapTransparency(BitmapObject& bitmap);

// bitmapTransparency, with pixels that cannot be read taken as transparent:
// the answer that keeps alpha where there may be some (an opaque picture
// handled as one with transparency comes out the same).
bool bitmapHasTransparency(BitmapObject& bitmap);

}  // namespace pixmora
