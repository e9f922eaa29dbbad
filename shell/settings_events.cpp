/*
 * Each text change in the three number boxes and each click on the colour, border, arrangement and
 * proportion controls stores the settings now shown. Choosing a join or split output stores the
 * folder chosen.
 */
#include "shell/settings_events.h"

#include "host/control_events.h"
#include "join/join_handlers.h"
#include "shell/remembered_settings.h"
#include "shell/shown_settings.h"
#include "split/split_handlers.h"
#include "ui/main_window_controls.h"

namespace pixmora {

void attachSettingsEvents() {
    for (ui::ControlName box : {ui::kThicknessBox, ui::kRowCountBox, ui::kColumnCountBox})
        host::attachTextChanged(box, rememberShownSettings);
    for (ui::ControlName control :
         {ui::kColourPicker, ui::kBorderToggle, ui::kSideBySide, ui::kStacked, ui::kGrid, ui::kKeepProportions})
        host::attachClicked(control, rememberShownSettings);
}

void rememberShownSettings() { storeWindowSettings(shownSettings()); }

void chooseJoinOutputAndRemember() { storeSaveFolder(chooseJoinOutput()); }

void chooseSplitOutputAndRemember() { storeSaveFolder(chooseSplitOutput()); }

}  // namespace pixmora
