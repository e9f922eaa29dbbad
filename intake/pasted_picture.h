#pragma once
// A picture from the clipboard made a PNG file's bytes.
#include <string>

#include "base/shared_types.h"

namespace pixmora {

struct PastedPicture {
    ByteArray png;       // the picture as a PNG file; empty when there is none
    std::string reason;  // why not, in words for the user
};

// The registered "PNG" format's bytes: kept as they are when they are a PNG
// file, made one when they are a picture of another format.
PastedPicture pictureFromPngFormat(const ByteArray& bytes);

// A CF_DIB or CF_DIBV5 block, checked whole, as a PNG file; its transparency
// kept when its alpha carries any (formats::transparentPixels).
PastedPicture pictureFromBitmapBlock(const ByteArray& block);

}  // namespace pixmora
