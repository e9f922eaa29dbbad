#pragma once
// A decoded picture turned as its EXIF orientation says, so that it is seen
// upright as Explorer and browsers show it: the system's codecs leave the
// pixels as stored.
#include <array>

#include "imaging/bitmap_object.h"

namespace pixmora {

// The GDI+ RotateFlipType steps, done in order, that show a picture of the
// EXIF orientation (1 to 8) upright; 0 (RotateNoneFlipNone) is no step, and a
// value outside 1 to 8 gives none. A mirrored quarter turn (5 and 7) is two
// steps, a turn and then a mirror left to right, because GDI+ versions do not
// agree on the order of the turn and the flip in one combined type.
std::array<int, 2> rotateFlipStepsForOrientation(int orientation);

// Turns the bitmap in place as rotateFlipStepsForOrientation says; the
// resolution is kept, its two directions swapped with the sides for a quarter
// turn. Nothing is done for orientation 1. False when GDI+ could not turn it
// (the bitmap may then be turned part of the way).
bool turnUpright(BitmapObject& bitmap, int orientation);

}  // namespace pixmora
