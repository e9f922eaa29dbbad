#pragma once
// A decoded picture turned as its EXIF orientation says, so that it is seen
// upright as Explorer and browsers show it: the system's codecs leave the
// pixels as stored.
#include "imaging/bitmap_object.h"

namespace pixmora {

// The GDI+ RotateFlipType that shows a picture of the EXIF orientation (1 to
// 8) upright: 0 (none) for 1 and any value outside 1 to 8.
int rotateFlipForOrientation(int orientation);

// Turns the bitmap in place as rotateFlipForOrientation says; the resolution
// is kept, its two directions swapped with the sides for a quarter turn.
// Nothing is done for orientation 1. False when GDI+ could not turn it.
bool turnUpright(BitmapObject& bitmap, int orientation);

}  // namespace pixmora
