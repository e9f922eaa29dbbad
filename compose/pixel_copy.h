#pragma once
// Putting a picture on the canvas at its own size by copying its pixels
// instead of asking GDI+ to draw it: drawing resamples every pixel, which for
// photos of tens of megapixels takes most of a second each, while the copy
// gives the same pixels in a fraction of that time.
#include <cstdint>
#include <string>

#include "imaging/bitmap_object.h"
#include "imaging/decoded_picture.h"

namespace pixmora {

// The canvas's pixel format for an output format: 32 bits ARGB when the
// format holds alpha (formatKeepsTransparency) and a picture with transparent
// pixels goes on the canvas, so that they stay transparent; else 24 bits RGB
// for JPEG, whose encoder makes the same file from it as from 32 bits RGB, in
// less time and memory; 32 bits RGB for every other format, where the
// canvas's format shows in the file.
std::int32_t canvasPixelFormatFor(const std::string& outputFormat, bool transparentPictures = false);

// True when the picture covers exactly the cell at (x, y, width, height): the
// cell lies at whole pixels and has the picture's own size, so drawing it
// there copies its pixels unchanged.
bool coversCellExactly(const DecodedPicture& picture, float x, float y, float width, float height);

// Copies the picture's pixels into the canvas with its top left corner at
// (x, y), giving the canvas the pixels drawing it there at its own size gives
// (on a 32-bit ARGB canvas, opaque). Done for bitmaps of 24 or 32 bits RGB and
// for 32-bit ARGB pictures whose every pixel is opaque; false, with the
// canvas untouched, for any other picture or when the pixels cannot be had
// (the caller then draws it).
bool copyPictureInto(BitmapObject& canvas, std::int32_t canvasFormat, DecodedPicture& picture, std::int32_t x,
                     std::int32_t y);

}  // namespace pixmora
