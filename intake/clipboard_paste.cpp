#include "intake/clipboard_paste.h"

#include <windows.h>

#include <optional>
#include <string>

#include "base/program_temporary_folder.h"
#include "base/whole_file.h"
#include "host/core/busy_cursor.h"
#include "host/clipboard/clipboard.h"
#include "host/dialogs/message_box.h"
#include "intake/drop_routing.h"
#include "intake/intake_messages.h"
#include "intake/pasted_picture.h"
#include "ui/main_window_controls.h"

namespace pixmora {
namespace {

// The first picture on the clipboard that reads, in the clipboard's order of
// preference; the reason of the first that did not when none does. A format's
// data is copied out only when it is its turn, so mostly just one is.
PastedPicture firstReadablePicture(const host::ClipboardContent& content) {
    PastedPicture first;
    for (UINT format : content.pictureFormats) {
        const ByteArray bytes = host::readClipboardFormat(format, content.sequence);
        PastedPicture picture =
            format == host::pngClipboardFormat() ? pictureFromPngFormat(bytes) : pictureFromBitmapBlock(bytes);
        if (!picture.png.empty()) return picture;
        if (first.reason.empty()) first.reason = picture.reason;
    }
    return first;
}

std::string labelForNow() {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    return pastedPictureLabel(now.wHour, now.wMinute, now.wSecond);
}

// Keeps the picture as a file of the program's and fills the slot with it.
void fillSlotWithPicture(std::size_t slot, const ByteArray& png) {
    const std::string path = newProgramTemporaryFile(".png");
    if (path.empty() || writeWholeFileReplacing(path, png) != ERROR_SUCCESS) {
        host::showMessage(kPastedPictureNotSavedMessage);
        return;
    }
    fillSlot(slot, path, labelForNow());
}

void pasteFrom(std::size_t slot) {
    const host::ClipboardContent content = host::readClipboard();
    if (!content.opened) {
        host::showMessage(kClipboardBusyMessage);
        return;
    }
    if (!content.files.empty()) {
        fillSlotsFrom(slot, content.files);
        return;
    }
    if (content.pictureFormats.empty()) {
        host::showMessage(kNoClipboardPictureMessage);
        return;
    }
    PastedPicture picture;
    {
        host::BusyCursor busy;
        picture = firstReadablePicture(content);
    }
    if (picture.png.empty()) {
        host::showMessage(unreadableClipboardPictureMessage(picture.reason));
        return;
    }
    fillSlotWithPicture(slot, picture.png);
}

}  // namespace

void pasteIntoFirstEmptySlot() {
    if (const std::optional<std::size_t> slot = firstEmptyJoinSlot())
        pasteFrom(*slot);
    else
        host::showMessage(kAllSlotsFullMessage);
}

void pasteIntoPictureBox(std::string_view pictureBox) {
    if (const std::optional<std::size_t> slot = slotOfPictureBox(pictureBox)) pasteFrom(*slot);
}

}  // namespace pixmora
