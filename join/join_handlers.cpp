#include "join/join_handlers.h"

#include <cstddef>
#include <string>

#include "host/busy_cursor.h"
#include "host/control_access.h"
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
    readSharedSettings(settings);
    settings.loadPictures = [](const auto& paths) { return keptPictures().load(paths); };
    return settings;
}

std::optional<std::string>* const kSlotPaths[] = {&slotPath1, &slotPath2, &slotPath3, &slotPath4};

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
    host::BusyCursor busy;
    countFilledSlots();
    ComposedPicture preview = renderJoinPreview();
    showComposedPicture(ui::kJoinPreview, preview);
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
