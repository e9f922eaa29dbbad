#include "intake/drop_routing.h"

#include <cstddef>
#include <optional>

#include "host/control_registry.h"
#include "host/control_text.h"
#include "host/failure_message.h"
#include "host/picture_box.h"
#include "host/window_under_mouse.h"
#include "base/path_names.h"
#include "base/text_conversion.h"
#include "state/app_globals.h"
#include "ui/main_window_controls.h"
#include "state/kept_pictures.h"

namespace pixmora {
namespace {

struct Slot {
    ui::ControlName pictureBox;
    std::optional<std::string>* path;
    ui::ControlName label;
};

// In the order the slots are tried.
const Slot kSlots[] = {
    {ui::kSlotPictures[0], &slotPath1, ui::kSlotLabels[0]},
    {ui::kSlotPictures[1], &slotPath2, ui::kSlotLabels[1]},
    {ui::kSlotPictures[2], &slotPath3, ui::kSlotLabels[2]},
    {ui::kSlotPictures[3], &slotPath4, ui::kSlotLabels[3]},
    {ui::kSplitSourcePicture, &splitSourcePath, ui::kSplitSourceLabel},
};

// What a drop on the slot's picture box does to the slot.
void fillSlot(const Slot& slot, HWND box, const std::string& path) {
    *slot.path = path;
    host::writeText(slot.label, std::string(fileStemOf(path)));
    // The picture the preview has just decoded, kept, not decoded again.
    const DecodedPictures picture = keptPictures().load({path});
    host::setPictureBoxImage(box, picture[0] ? &picture[0]->image() : nullptr);
}

}  // namespace

INT_PTR CALLBACK onFileDropped(const void* name) {
    // A failure (out of memory for the picture) ends in a message: an
    // exception must not leave this callback, which the system calls.
    host::runShowingFailure(
        [name] { routeDroppedFile(name ? wideToText(static_cast<const wchar_t*>(name)) : std::string()); });
    return 0;
}

void routeDroppedFile(const std::string& path) {
    for (const Slot& slot : kSlots) {
        HWND box = host::controlHandle(slot.pictureBox);
        if (!box || host::windowUnderMouse() != box) continue;
        fillSlot(slot, box, path);
        return;
    }
}

void fillJoinSlot(std::size_t slot, const std::string& path) {
    if (slot >= ui::kSlotCount) return;
    if (HWND box = host::controlHandle(kSlots[slot].pictureBox)) fillSlot(kSlots[slot], box, path);
}

}  // namespace pixmora
