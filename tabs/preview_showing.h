#pragma once
// Showing a composed picture in a preview box straight from its canvas,
// without encoding it and decoding the bytes again.
#include <string_view>

#include "compose/composed_picture.h"

namespace pixmora {

// Shows the picture in the box, or empties the box when it did not come
// about. JPEG, PNG, BMP and TIFF pictures are shown from the canvas, whose
// encoding is the file a save writes; a picture in any other format (a GIF,
// whose encoder maps the colours to a palette) is encoded first and its bytes
// shown, as they would look in the file.
void showComposedPicture(std::string_view previewBox, ComposedPicture& picture);

}  // namespace pixmora
