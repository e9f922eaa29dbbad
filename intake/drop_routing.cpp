#include "intake/drop_routing.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <optional>
#include <utility>

#include "base/path_names.h"
#include "base/text_conversion.h"
#include "host/control_registry.h"
#include "host/control_text.h"
#include "host/failure_message.h"
#include "host/message_box.h"
#include "host/picture_box.h"
#include "host/window_under_mouse.h"
#include "intake/intake_messages.h"
#include "intake/no_picture_reason.h"
#include "intake/read_status.h"
#include "state/app_globals.h"
#include "state/kept_pictures.h"
#include "ui/main_window_controls.h"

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

// The names of the drop being delivered.
std::vector<std::string>& namesOfThisDrop() {
    static std::vector<std::string> names;
    return names;
}

// How many slots a run of files starting at `slot` can fill: the join slots
// up to the last, the split source alone.
std::size_t roomFrom(std::size_t slot) { return slot == kSplitSourceSlot ? 1 : ui::kSlotCount - slot; }

// The status line after pictures were put into slots: what was read, and for
// the join's slots what the preview they caused has to tell.
void writeReadStatus(std::size_t slot, const std::vector<SlotReading>& readings) {
    std::string status = readStatus(readings);
    if (slot != kSplitSourceSlot && !joinPreviewNote.empty()) status += "；" + joinPreviewNote;
    host::writeText(ui::kStatusLine, status);
}

}  // namespace

INT_PTR CALLBACK onFileDropped(const void* name) {
    // A failure (out of memory) ends in a message: an exception must not
    // leave this callback, which the system calls.
    host::runShowingFailure(
        [name] { namesOfThisDrop().push_back(name ? wideToText(static_cast<const wchar_t*>(name)) : std::string()); });
    return 0;
}

void onDropEnded() {
    std::vector<std::string> names = std::exchange(namesOfThisDrop(), {});
    host::runShowingFailure([&names] { routeDroppedFiles(names); });
}

std::optional<std::size_t> slotOfPictureBox(std::string_view pictureBox) {
    for (std::size_t slot = 0; slot < std::size(kSlots); ++slot)
        if (kSlots[slot].pictureBox == pictureBox) return slot;
    return std::nullopt;
}

std::optional<SlotReading> routeDroppedFile(std::size_t slot, const std::string& path,
                                            std::optional<std::string> label) {
    if (slot >= std::size(kSlots)) return std::nullopt;
    HWND box = host::controlHandle(kSlots[slot].pictureBox);
    if (!box) return std::nullopt;
    *kSlots[slot].path = path;
    SlotReading reading;
    reading.name = label ? *label : std::string(fileNameOf(path));
    host::writeText(kSlots[slot].label, label ? *label : std::string(fileTitleOf(path)));
    // The picture the preview has just decoded, kept, not decoded again.
    const DecodedPictures picture = keptPictures().load({path});
    host::setPictureBoxImage(box, picture[0] ? &picture[0]->image() : nullptr);
    if (picture[0]) {
        reading.read = true;
        reading.width = picture[0]->pixelWidth();
        reading.height = picture[0]->pixelHeight();
    } else {
        reading.whyNot = whyNoPicture(path);
    }
    return reading;
}

void routeDroppedFiles(const std::vector<std::string>& paths) {
    if (paths.empty()) return;
    for (std::size_t slot = 0; slot < std::size(kSlots); ++slot) {
        HWND box = host::controlHandle(kSlots[slot].pictureBox);
        if (!box || host::windowUnderMouse() != box) continue;
        fillSlotsFrom(slot, paths);
        return;
    }
}

void fillSlotsFrom(std::size_t slot, const std::vector<std::string>& paths) {
    if (slot >= std::size(kSlots)) return;
    const std::size_t taken = std::min(paths.size(), roomFrom(slot));
    std::vector<SlotReading> readings;
    for (std::size_t i = 0; i < taken; ++i)
        if (auto reading = routeDroppedFile(slot + i, paths[i])) readings.push_back(*reading);
    writeReadStatus(slot, readings);
    if (paths.size() > taken) host::showMessage(tooManyFilesMessage(paths.size(), taken));
}

void fillSlot(std::size_t slot, const std::string& path, std::optional<std::string> label) {
    if (auto reading = routeDroppedFile(slot, path, std::move(label))) writeReadStatus(slot, {*reading});
}

void showSlotPictureAgain(std::string_view pictureBox) {
    const std::optional<std::size_t> slot = slotOfPictureBox(pictureBox);
    if (!slot || !kSlots[*slot].path->has_value()) return;
    const DecodedPictures picture = keptPictures().load({*kSlots[*slot].path});
    if (picture[0]) host::setPictureBoxImage(host::controlHandle(pictureBox), &picture[0]->image());
}

bool slotFilled(std::size_t slot) { return slot < std::size(kSlots) && kSlots[slot].path->has_value(); }

std::optional<std::size_t> firstEmptyJoinSlot() {
    for (std::size_t slot = 0; slot < ui::kSlotCount; ++slot)
        if (!slotFilled(slot)) return slot;
    return std::nullopt;
}

}  // namespace pixmora
