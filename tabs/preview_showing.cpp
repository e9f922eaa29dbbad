/*
 * Shows a composed picture in a preview box, from its canvas when the format allows, or by
 * encoding it and showing the bytes.
 */
#include "tabs/preview_showing.h"

#include "host/controls/picture_box.h"
#include "imaging/guid_text.h"
#include "tabs/picture_copying.h"
#include "export/canvas_encoding.h"

namespace pixmora {
namespace {

bool showsAsCanvas(const std::string& format) {
    return format == kJpegFormatText || format == kPngFormatText || format == kBmpFormatText ||
           format == kTiffFormatText;
}

}  // namespace

void showComposedPicture(std::string_view previewBox, ComposedPicture& picture) {
    // Noted first, so a copy from the box offers the formats that match what it now shows; a
    // failed composition counts as no canvas.
    noteShownCanvas(previewBox, picture.problem == ComposeProblem::none ? picture.canvas.get() : nullptr);
    if (picture.problem == ComposeProblem::none && picture.canvas && showsAsCanvas(picture.format)) {
        host::showPicture(previewBox, picture.canvas.get());
        return;
    }
    composing::encodeComposed(picture);
    host::writePicture(previewBox, picture.problem == ComposeProblem::none ? picture.bytes : ByteArray{});
}

}  // namespace pixmora
