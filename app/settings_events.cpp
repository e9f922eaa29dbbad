/*
 * Attaches handlers so that any change to a setting control writes every shown setting to the
 * registry, not just the one that changed. Clicks on the arrangement radios go through
 * rememberArrangement, which updates the remove-overlap box's enabling before storing.
 */
#include "app/settings_events.h"

#include "host/core/control_events.h"
#include "host/core/control_enabling.h"
#include "host/core/tick_state.h"
#include "join/join_handlers.h"
#include "app/remembered_settings.h"
#include "app/shown_settings.h"
#include "split/split_handlers.h"
#include "ui/main_window_controls.h"

namespace pixmora {

void attachSettingsEvents() {
    // These boxes store on text changed rather than on a click, so each edit of their text stores
    // the settings.
    for (ui::ControlName box : {ui::kThicknessBox, ui::kRowCountBox, ui::kColumnCountBox})
        host::attachTextChanged(box, rememberShownSettings);
    for (ui::ControlName control : {ui::kColourPicker, ui::kBorderToggle, ui::kKeepProportions, ui::kRemoveOverlap})
        host::attachClicked(control, rememberShownSettings);
    for (ui::ControlName arrangement : {ui::kSideBySide, ui::kStacked, ui::kGrid})
        host::attachClicked(arrangement, rememberArrangement);
}

void rememberShownSettings() { storeWindowSettings(shownSettings()); }

void rememberArrangement() {
    // Overlaps are removed between neighbours in a row or column only.
    host::enableControl(ui::kRemoveOverlap, host::readTickState(ui::kGrid) != 1);
    rememberShownSettings();
}

void chooseJoinOutputAndRemember() { storeSaveFolder(chooseJoinOutput()); }

void chooseSplitOutputAndRemember() { storeSaveFolder(chooseSplitOutput()); }

}  // namespace pixmora
