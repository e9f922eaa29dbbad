#include "intake/drop_routing.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <optional>
#include <utility>

#include "base/path_names.h"
#include "base/text_conversion.h"
#include "host/core/control_registry.h"
#include "host/core/control_text.h"
#include "host/dialogs/failure_message.h"
#include "host/dialogs/message_box.h"
#include "host/controls/picture_box.h"
#include "host/core/window_under_mouse.h"
#include "intake/intake_messages.h"
#include "intake/no_picture_reason.h"
#include "intake/read_status.h"
#include "state/app_globals.h"
#include "state/join_slots.h"
#include "state/kept_pictures.h"
#include "ui/main_window_controls.h"

namespace pixmora {
namespace {

// The picture box of a routing slot: join slots 0 to 3, then the split source.
ui::ControlName pictureBoxOf(std::size_t slot) {
    return slot < ui::kSlotCount ? ui::kSlotPictures[slot] : ui::kSplitSourcePicture;
}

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

// Puts the path into the slot without saying what it gave: a join slot into
// the slots' model (the window shows it when the model tells), the split
// source, which is no part of that model, into its path, label and box (its
// label's handler shows the split). False when the window has no such slot.
bool storeInSlot(std::size_t slot, const std::string& path, const std::optional<std::string>& label) {
    if (slot > kSplitSourceSlot || !host::controlHandle(pictureBoxOf(slot))) return false;
    const std::string name = label ? *label : std::string(fileTitleOf(path));
    if (slot < ui::kSlotCount) {
        joinSlots().fill(slot, path, name);
        return true;
    }
    splitSourcePath = path;
    host::writeText(ui::kSplitSourceLabel, name);
    // The picture the split preview has just decoded, kept, not decoded again.
    const DecodedPictures picture = keptPictures().load({path});
    host::setPictureBoxImage(host::controlHandle(ui::kSplitSourcePicture), picture[0] ? &picture[0]->image() : nullptr);
    return true;
}

// What the file put into the slot gave, for the status line.
SlotReading readingOf(std::size_t slot, const std::string& path, const std::optional<std::string>& label) {
    SlotReading reading;
    reading.name = label ? *label : std::string(fileNameOf(path));
    // Decoded already by the preview, and kept.
    const std::shared_ptr<DecodedPicture> picture =
        slot < ui::kSlotCount ? joinSlots().picture(slot) : keptPictures().load({path})[0];
    if (picture) {
        reading.read = true;
        reading.width = picture->pixelWidth();
        reading.height = picture->pixelHeight();
    } else {
        reading.whyNot = whyNoPicture(path);
    }
    return reading;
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
    for (std::size_t slot = 0; slot <= kSplitSourceSlot; ++slot)
        if (pictureBoxOf(slot) == pictureBox) return slot;
    return std::nullopt;
}

std::optional<SlotReading> routeDroppedFile(std::size_t slot, const std::string& path,
                                            std::optional<std::string> label) {
    if (!storeInSlot(slot, path, label)) return std::nullopt;
    return readingOf(slot, path, label);
}

void routeDroppedFiles(const std::vector<std::string>& paths) {
    if (paths.empty()) return;
    for (std::size_t slot = 0; slot <= kSplitSourceSlot; ++slot) {
        HWND box = host::controlHandle(pictureBoxOf(slot));
        if (!box || host::windowUnderMouse() != box) continue;
        fillSlotsFrom(slot, paths);
        return;
    }
}

void fillSlotsFrom(std::size_t slot, const std::vector<std::string>& paths) {
    if (slot > kSplitSourceSlot) return;
    const std::size_t taken = std::min(paths.size(), roomFrom(slot));
    // All the files go in before the window shows them, so the preview is
    // composed once, with the new pictures decoded side by side, and the
    // status line tells its note as it is now.
    std::vector<std::size_t> stored;
    joinSlots().changeTogether([&] {
        for (std::size_t i = 0; i < taken; ++i)
            if (storeInSlot(slot + i, paths[i], std::nullopt)) stored.push_back(i);
    });
    std::vector<SlotReading> readings;
    for (const std::size_t i : stored) readings.push_back(readingOf(slot + i, paths[i], std::nullopt));
    writeReadStatus(slot, readings);
    if (paths.size() > taken) host::showMessage(tooManyFilesMessage(paths.size(), taken));
}

void fillSlot(std::size_t slot, const std::string& path, std::optional<std::string> label) {
    if (auto reading = routeDroppedFile(slot, path, std::move(label))) writeReadStatus(slot, {*reading});
}

void showSlotPictureAgain(std::string_view pictureBox) {
    const std::optional<std::size_t> slot = slotOfPictureBox(pictureBox);
    if (!slot) return;
    std::shared_ptr<DecodedPicture> picture;
    if (*slot < ui::kSlotCount)
        picture = joinSlots().picture(*slot);
    else if (splitSourcePath)
        picture = keptPictures().load({*splitSourcePath})[0];
    if (picture) host::setPictureBoxImage(host::controlHandle(pictureBox), &picture->image());
}

bool slotFilled(std::size_t slot) {
    return slot < ui::kSlotCount ? joinSlots().filled(slot) : slot == kSplitSourceSlot && splitSourcePath.has_value();
}

std::optional<std::size_t> firstEmptyJoinSlot() { return joinSlots().firstEmpty(); }

}  // namespace pixmora
