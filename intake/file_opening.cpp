/*
 * Fills picture slots from the system open dialog: the public entry points pick a starting slot,
 * and openFrom runs the dialog and hands the chosen paths to fillSlotsFrom from that slot on.
 */
#include "intake/file_opening.h"

#include <cstddef>
#include <optional>
#include <vector>

#include "host/core/control_registry.h"
#include "host/dialogs/message_box.h"
#include "host/dialogs/open_dialog.h"
#include "intake/drop_routing.h"
#include "intake/intake_messages.h"

namespace pixmora {
namespace {

// Picture files first, in the endings the program reads; any file after,
// for a picture with an unusual ending.
const std::vector<host::FileTypeLine>& openedTypes() {
    // As a function-local static, the list is built on the first call, so the reference returned
    // stays valid for every later dialog.
    static const std::vector<host::FileTypeLine> types = {
        {"图片文件 (*.png;*.jpg;*.bmp;*.gif;*.tif)", "*.png;*.jpg;*.jpeg;*.jpe;*.jfif;*.bmp;*.dib;*.gif;*.tif;*.tiff"},
        {"所有文件 (*.*)", "*.*"},
    };
    return types;
}

void openFrom(std::size_t slot) {
    const host::ChosenFiles chosen = host::askOpenPaths(host::mainWindowHandle(), "打开图片", openedTypes());
    // The two checks are independent: the message shows whenever tooMany is set, and slots fill
    // whenever any path came back.
    if (chosen.tooMany) host::showMessage(kTooManyChosenMessage);
    if (!chosen.paths.empty()) fillSlotsFrom(slot, chosen.paths);
}

}  // namespace

void openIntoFirstEmptySlot() {
    if (const std::optional<std::size_t> slot = firstEmptyJoinSlot())
        openFrom(*slot);
    else
        host::showMessage(kAllSlotsFullForOpenMessage);
}

void openIntoPictureBox(std::string_view pictureBox) {
    // When the name maps to no slot, neither the dialog nor a message appears.
    if (const std::optional<std::size_t> slot = slotOfPictureBox(pictureBox)) openFrom(*slot);
}

}  // namespace pixmora
