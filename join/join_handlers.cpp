#include "join/join_handlers.h"

#include <cstddef>
#include <optional>
#include <string>
#include <utility>

#include "host/busy_cursor.h"
#include "host/control_access.h"
#include "host/picture_box.h"
#include "join/join_composition.h"
#include "export/output_naming.h"
#include "tabs/save_flow.h"
#include "tabs/shared_settings.h"
#include "state/app_globals.h"
#include "ui/main_window_controls.h"
#include "state/kept_pictures.h"
#include "tabs/picture_copying.h"
#include "tabs/preview_showing.h"

namespace pixmora {
namespace {

JoinSettings readJoinSettings() {
    JoinSettings settings;
    settings.slotPaths = {slotPath1, slotPath2, slotPath3, slotPath4};
    settings.count = joinCount;
    settings.stacked = host::readTickState(ui::kStacked) == 1;
    settings.grid = host::readTickState(ui::kGrid) == 1;
    settings.keepProportions = host::readTickState(ui::kKeepProportions) == 1;
    settings.removeOverlap = host::readTickState(ui::kRemoveOverlap) == 1;
    readSharedSettings(settings);
    settings.loadPictures = [](const auto& paths) { return keptPictures().load(paths); };
    return settings;
}

std::optional<std::string>* const kSlotPaths[] = {&slotPath1, &slotPath2, &slotPath3, &slotPath4};

// While set, a label's change does not compose the preview: two slots are
// being swapped, and the preview waits until both are in place.
bool previewHeld = false;

struct HeldPreview {
    HeldPreview() { previewHeld = true; }
    ~HeldPreview() { previewHeld = false; }
    HeldPreview(const HeldPreview&) = delete;
    HeldPreview& operator=(const HeldPreview&) = delete;
};

std::optional<std::size_t> slotOfBox(std::string_view pictureBox) {
    for (std::size_t slot = 0; slot < ui::kSlotCount; ++slot)
        if (ui::kSlotPictures[slot] == pictureBox) return slot;
    return std::nullopt;
}

bool slotFilled(std::size_t slot) { return host::readText(ui::kSlotLabels[slot]) != ui::kSlotLabelDefaults[slot]; }

// The slot's picture box shows the picture of the slot's path, or nothing.
void showSlotPicture(std::size_t slot) {
    const std::optional<std::string>& path = *kSlotPaths[slot];
    const DecodedPictures picture = keptPictures().load({path});
    host::setPictureBoxImage(host::controlHandle(ui::kSlotPictures[slot]),
                             path && picture[0] ? &picture[0]->image() : nullptr);
}

// Swaps two slots, path, label and picture (with an empty slot: the picture
// moves there); the preview is composed once, with both in place.
void swapJoinSlots(std::size_t a, std::size_t b) {
    if (a == b || a >= ui::kSlotCount || b >= ui::kSlotCount) return;
    const std::string labelA = slotFilled(a) ? host::readText(ui::kSlotLabels[a]) : "";
    const std::string labelB = slotFilled(b) ? host::readText(ui::kSlotLabels[b]) : "";
    std::swap(*kSlotPaths[a], *kSlotPaths[b]);
    showSlotPicture(a);
    showSlotPicture(b);
    {
        const HeldPreview held;
        host::writeText(ui::kSlotLabels[a], labelB.empty() ? std::string(ui::kSlotLabelDefaults[a]) : labelB);
    }
    host::writeText(ui::kSlotLabels[b], labelA.empty() ? std::string(ui::kSlotLabelDefaults[b]) : labelA);
}

// Moves the box's slot `step` places (-1 left, 1 right) when there is a slot there.
void moveSlotBy(std::string_view pictureBox, int step) {
    const std::optional<std::size_t> slot = slotOfBox(pictureBox);
    if (!slot || !slotFilled(*slot)) return;
    const auto other = static_cast<std::ptrdiff_t>(*slot) + step;
    if (other >= 0 && other < static_cast<std::ptrdiff_t>(ui::kSlotCount))
        swapJoinSlots(*slot, static_cast<std::size_t>(other));
}

}  // namespace

void countFilledSlots() {
    std::int32_t count = 0;
    for (std::size_t slot = 0; slot < ui::kSlotCount; ++slot)
        if (host::readText(ui::kSlotLabels[slot]) != ui::kSlotLabelDefaults[slot]) ++count;
    joinCount = count;
}

ComposedPicture renderJoinPreview() { return composeJoinCanvas(readJoinSettings()); }

ExportResult exportJoinPicture() {
    const JoinSettings settings = readJoinSettings();
    const std::string path = host::readText(ui::kJoinOutputBox);
    if (path == ui::kNoOutputChosenText) return {composeJoin(settings), {}};
    return exportJoin(settings, path);
}

void refreshJoinPreview() {
    if (previewHeld) return;
    host::BusyCursor busy;
    countFilledSlots();
    ComposedPicture preview = renderJoinPreview();
    showComposedPicture(ui::kJoinPreview, preview);
    joinPreviewNote = overlapNotFoundText(preview.seamsWithoutOverlap);
    if (!joinPreviewNote.empty()) host::writeText(ui::kStatusLine, joinPreviewNote);
}

void clearJoinSlots() {
    // The paths go first, so that the refreshes the label writes raise never
    // bring a cleared picture back.
    for (auto* path : {&slotPath1, &slotPath2, &slotPath3, &slotPath4}) {
        keptPictures().forget(*path);
        path->reset();
    }
    for (std::size_t slot = 0; slot < ui::kSlotCount; ++slot)
        host::writeText(ui::kSlotLabels[slot], ui::kSlotLabelDefaults[slot]);
    for (ui::ControlName picture : ui::kSlotPictures) host::writePicture(picture, {});
}

void removeJoinSlot(std::string_view pictureBox) {
    for (std::size_t slot = 0; slot < ui::kSlotCount; ++slot) {
        if (ui::kSlotPictures[slot] != pictureBox) continue;
        // The path goes first, as for "清空".
        keptPictures().forget(*kSlotPaths[slot]);
        kSlotPaths[slot]->reset();
        host::writeText(ui::kSlotLabels[slot], ui::kSlotLabelDefaults[slot]);
        host::writePicture(pictureBox, {});
        return;
    }
}

void moveJoinSlot(std::string_view fromBox, std::string_view toBox) {
    const std::optional<std::size_t> from = slotOfBox(fromBox);
    const std::optional<std::size_t> to = slotOfBox(toBox);
    if (from && to && slotFilled(*from)) swapJoinSlots(*from, *to);
}

void moveJoinSlotLeft(std::string_view pictureBox) { moveSlotBy(pictureBox, -1); }

void moveJoinSlotRight(std::string_view pictureBox) { moveSlotBy(pictureBox, 1); }

void copyJoinPicture() {
    const JoinSettings settings = readJoinSettings();
    copyPictureWith(ui::kJoinPreview, [settings] { return composeJoinCanvas(settings); });
}

ExportResult exportJoinPictureAs(std::string_view path, const std::string& format) {
    JoinSettings settings = readJoinSettings();
    settings.outputFormat = format;
    return exportJoin(settings, path);
}

void saveJoinPictureAs() { saveAsWith(ui::kJoinPreview, kJoinOutputPrefix, exportJoinPictureAs); }

std::string chooseJoinOutput() { return chooseOutputInto(ui::kJoinOutputBox, kJoinOutputPrefix); }

void saveJoinPicture() { savePictureWith(ui::kJoinOutputBox, kJoinOutputPrefix, ui::kJoinPreview, exportJoinPicture); }

}  // namespace pixmora
