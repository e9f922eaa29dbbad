/*
 * Connects the join tab's controls to the composition. Each handler builds a fresh JoinSettings
 * from the slots' model, the window's ticks and the shared settings, then previews, copies or
 * exports with it. Slots are named by their picture boxes, and slotOfBox maps a box to its slot.
 * refreshJoinPreview keeps the status line's overlap note in step with the latest preview.
 * showJoinSlots composes the preview before it hands the boxes their pictures.
 */
#include "join/join_handlers.h"

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/core/busy_cursor.h"
#include "host/window/control_access.h"
#include "host/controls/picture_box.h"
#include "join/join_composition.h"
#include "join/preview_note.h"
#include "export/output_naming.h"
#include "tabs/save_flow.h"
#include "tabs/shared_settings.h"
#include "state/app_globals.h"
#include "ui/main_window_controls.h"
#include "state/join_slots.h"
#include "state/kept_pictures.h"
#include "tabs/picture_copying.h"
#include "tabs/preview_showing.h"

namespace pixmora {
namespace {

// countFilledSlots runs first so that count agrees with the paths read next. A tick state other
// than 1 counts as off. The composition loads its pictures through keptPictures().load.
JoinSettings readJoinSettings() {
    countFilledSlots();
    JoinSettings settings;
    settings.slotPaths = joinSlots().paths();
    settings.count = joinCount;
    settings.stacked = host::readTickState(ui::kStacked) == 1;
    settings.grid = host::readTickState(ui::kGrid) == 1;
    settings.keepProportions = host::readTickState(ui::kKeepProportions) == 1;
    settings.removeOverlap = host::readTickState(ui::kRemoveOverlap) == 1;
    readSharedSettings(settings);
    settings.loadPictures = [](const auto& paths) { return keptPictures().load(paths); };
    return settings;
}

// Gives the slot whose picture box has this name, or none when no slot's box matches; the handlers
// below then leave the model alone.
std::optional<std::size_t> slotOfBox(std::string_view pictureBox) {
    for (std::size_t slot = 0; slot < ui::kSlotCount; ++slot)
        if (ui::kSlotPictures[slot] == pictureBox) return slot;
    return std::nullopt;
}

}  // namespace

void countFilledSlots() { joinCount = static_cast<std::int32_t>(joinSlots().filledCount()); }

ComposedPicture renderJoinPreview() { return composeJoinCanvas(readJoinSettings()); }

ExportResult exportJoinPicture() {
    const JoinSettings settings = readJoinSettings();
    const std::string path = host::readText(ui::kJoinOutputBox);
    // While the output box still holds kNoOutputChosenText, the join is composed but nothing is
    // written, and the result's other part is left default.
    if (path == ui::kNoOutputChosenText) return {composeJoin(settings), {}};
    return exportJoin(settings, path);
}

void refreshJoinPreview() {
    host::BusyCursor busy;
    ComposedPicture preview = renderJoinPreview();
    showComposedPicture(ui::kJoinPreview, preview);
    // The note tells of this arrangement; one of an earlier one leaves the line.
    const std::string previous = std::exchange(joinPreviewNote, overlapNotFoundText(preview.seamsWithoutOverlap));
    const std::string status = host::readText(ui::kStatusLine);
    const std::string next = statusAfterNote(status, previous, joinPreviewNote);
    // The line is written when the note changes it, or when there is a note, so a current note is
    // put back even if the status already reads the same.
    if (next != status || !joinPreviewNote.empty()) host::writeText(ui::kStatusLine, next);
}

void showJoinSlots(const std::vector<std::size_t>& changed) {
    for (const std::size_t slot : changed)
        if (slot < ui::kSlotCount)
            host::writeText(ui::kSlotLabels[slot], joinSlots().filled(slot)
                                                       ? joinSlots().shownName(slot)
                                                       : std::string(ui::kSlotLabelDefaults[slot]));
    // The preview decodes the new pictures, side by side and under the busy
    // cursor; the boxes then take them as kept.
    refreshJoinPreview();
    // Runs after the preview. Each changed box gets its slot's picture, or no image for an empty
    // slot; indices past kSlotCount are skipped, as for the labels.
    for (const std::size_t slot : changed) {
        if (slot >= ui::kSlotCount) continue;
        const std::shared_ptr<DecodedPicture> picture = joinSlots().picture(slot);
        host::setPictureBoxImage(host::controlHandle(ui::kSlotPictures[slot]), picture ? &picture->image() : nullptr);
    }
}

void clearJoinSlots() { joinSlots().emptyAll(); }

void removeJoinSlot(std::string_view pictureBox) {
    if (const std::optional<std::size_t> slot = slotOfBox(pictureBox)) joinSlots().empty(*slot);
}

void moveJoinSlot(std::string_view fromBox, std::string_view toBox) {
    const std::optional<std::size_t> from = slotOfBox(fromBox);
    const std::optional<std::size_t> to = slotOfBox(toBox);
    // Both boxes must name slots, or the drag changes nothing.
    if (from && to) joinSlots().move(*from, *to);
}

void moveJoinSlotLeft(std::string_view pictureBox) {
    if (const std::optional<std::size_t> slot = slotOfBox(pictureBox)) joinSlots().moveBy(*slot, -1);
}

void moveJoinSlotRight(std::string_view pictureBox) {
    if (const std::optional<std::size_t> slot = slotOfBox(pictureBox)) joinSlots().moveBy(*slot, 1);
}

void copyJoinPicture() {
    const JoinSettings settings = readJoinSettings();
    // The settings are captured by value, so the copy composes what the controls held at this
    // call.
    copyPictureWith(ui::kJoinPreview, [settings] { return composeJoinCanvas(settings); });
}

ExportResult exportJoinPictureAs(std::string_view path, const std::string& format) {
    JoinSettings settings = readJoinSettings();
    // The given format replaces whatever readSharedSettings put in outputFormat.
    settings.outputFormat = format;
    return exportJoin(settings, path);
}

void saveJoinPictureAs() { saveAsWith(ui::kJoinPreview, kJoinOutputPrefix, exportJoinPictureAs); }

std::string chooseJoinOutput() { return chooseOutputInto(ui::kJoinOutputBox, kJoinOutputPrefix); }

void saveJoinPicture() { savePictureWith(ui::kJoinOutputBox, kJoinOutputPrefix, ui::kJoinPreview, exportJoinPicture); }

}  // namespace pixmora
