#pragma once
// A composed canvas encoded into the bytes of its file, and the pictures to
// compose loaded while the codec's checks start beside them.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "compose/composed_picture.h"

namespace pixmora::composing {

// True when the bytes decode to a picture of width x height.
bool holdsPictureOfSize(const ByteArray& bytes, std::int32_t width, std::int32_t height);

// Encodes the finished canvas in `format` with the encoder's defaults. Some
// GIF encoders (Wine's among them) take a 32-bit canvas and write a file with
// a header but no pixels, so GIF bytes are read back before they count as a
// picture; when they do not come back whole, the canvas is encoded again in 8
// bits per pixel with a palette. A file that still does not come back whole is
// no picture at all.
ComposedPicture encodeCanvas(BitmapObject& canvas, const std::string& format, std::int32_t width, std::int32_t height);

// Encodes a composed picture's canvas into its bytes (encodeCanvas), keeping
// the canvas; nothing for a picture that did not come about or is encoded.
void encodeComposed(ComposedPicture& picture);

// The pictures at the paths from the settings' loader, or decoded here,
// turned upright or kept as stored as `orientation` says (a loader's pictures
// are its own: the window's are always upright).
DecodedPictures loadPictures(const PictureLoader& loader, const std::vector<std::optional<std::string>>& paths,
                             PictureOrientation orientation = PictureOrientation::upright);

}  // namespace pixmora::composing
