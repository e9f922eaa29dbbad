/*
 * Records, per preview box, whether its canvas has transparency and picks the clipboard formats
 * from that. It offers them on the clipboard with a render function that composes the picture and
 * encodes each asked format only when one is pasted.
 */
#include "tabs/picture_copying.h"

#include <map>
#include <string>
#include <utility>

#include "host/core/busy_cursor.h"
#include "host/clipboard/clipboard.h"
#include "host/dialogs/message_box.h"
#include "host/controls/picture_box.h"
#include "imaging/clipboard_bitmap.h"
#include "imaging/bitmap_transparency.h"
#include "imaging/guid_text.h"

namespace pixmora {
namespace {

// Per preview box: whether the canvas it shows has transparency.
std::map<std::string, bool, std::less<>>& shownTransparency() {
    // Keyed by box name with a transparent comparator, so lookups take a string_view without
    // building a string.
    static std::map<std::string, bool, std::less<>> shown;
    return shown;
}

bool showsTransparency(std::string_view previewBox) {
    const auto found = shownTransparency().find(previewBox);
    // A box never noted counts as opaque.
    return found != shownTransparency().end() && found->second;
}

}  // namespace

void noteShownCanvas(std::string_view previewBox, BitmapObject* canvas) {
    shownTransparency()[std::string(previewBox)] = canvas && bitmapHasTransparency(*canvas);
}

std::vector<UINT> copiedFormats(bool transparent) {
    if (transparent) return {host::pngClipboardFormat(), CF_DIBV5, CF_DIB};
    return {CF_DIB, host::pngClipboardFormat()};
}

std::vector<ByteArray> clipboardPictures(const CanvasComposer& compose, const std::vector<UINT>& formats) {
    // One entry per asked format, in the same order; entries stay empty when composing fails or a
    // format is not one of the three.
    std::vector<ByteArray> made(formats.size());
    host::BusyCursor busy;
    // One composition serves every asked format.
    ComposedPicture picture = compose();
    if (picture.problem != ComposeProblem::none || !picture.canvas) return made;
    for (std::size_t i = 0; i < formats.size(); ++i) {
        if (formats[i] == CF_DIB)
            made[i] = clipboardBlockFromBitmap(*picture.canvas);
        else if (formats[i] == CF_DIBV5)
            made[i] = clipboardV5BlockFromBitmap(*picture.canvas);
        else if (formats[i] == host::pngClipboardFormat())
            made[i] = picture.canvas->saveImageToStream(std::string(kPngFormatText));
    }
    return made;
}

void copyPictureWith(std::string_view previewBox, CanvasComposer compose) {
    if (!host::pictureDrawnRectangle(previewBox)) {
        host::showMessage(kNothingToCopyMessage);
        return;
    }
    const std::vector<UINT> formats = copiedFormats(showsTransparency(previewBox));
    // The composer is moved into the render function, which may run after this copy has returned.
    auto render = [compose = std::move(compose)](const std::vector<UINT>& asked) {
        return clipboardPictures(compose, asked);
    };
    if (!host::offerOnClipboard(formats, render)) host::showMessage(kClipboardNotFreeMessage);
}

}  // namespace pixmora
