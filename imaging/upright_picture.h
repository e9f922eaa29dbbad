#pragma once
// A decoded picture turned as its EXIF orientation says, so that it is seen
// upright as Explorer and browsers show it: the system's codecs leave the
// pixels as stored.
#include <array>
#include <string_view>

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
// turn. Nothing is done for orientation 1. All or nothing: false, with the
// bitmap left as stored, when GDI+ could not make every step (the two steps
// of 5 and 7 are made on a copy, which then takes the bitmap's place).
bool turnUpright(BitmapObject& bitmap, int orientation);

// Whether the picture file at the path decodes as stored and its EXIF
// orientation asks for a turn: asked after an upright decode gave nothing,
// it tells that the turn failed, not the decode.
bool decodesOnlyAsStored(std::string_view path);

}  // namespace pixmora
