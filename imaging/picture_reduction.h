#pragma once
// A picture made once at the size a box shows it at, so that painting the box
// never scales the whole picture again: a composed join of four photos has
// close to a hundred million pixels, and GDI+ takes most of a second to scale
// that at every paint.
#include <cstdint>

#include "imaging/bitmap_object.h"
#include "imaging/image_object.h"

namespace pixmora {

// Makes `shown` (a new 32-bit premultiplied ARGB bitmap of width x height)
// hold the picture scaled to that size. A bitmap shrunk to half its size or
// less, in 24-bit RGB or 32-bit (P)ARGB or RGB, has every shown pixel made
// the average of the picture's pixels it covers, on as many threads as there
// are processors; any other picture, and one shown at or near its own size,
// is drawn by GDI+ with high-quality bicubic scaling, sampled inside itself.
// Touches no window, so it may run on any thread. False when it could not be
// made.
bool makeShownPicture(ImageObject& picture, std::int32_t width, std::int32_t height, BitmapObject& shown);

}  // namespace pixmora
