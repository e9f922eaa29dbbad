// The handlers of the main window, by control and event. Every event that is
// not attached here runs nothing. A handler is a plain function: void() for
// "created", "text changed" and "clicked", void(int direction) for a spinner,
// void(std::string_view pictureBox) for a picture box's "picture resized".
//
// To attach a handler, add one line in the block of its tab, naming the
// control by its constant in ui/main_window_controls.h, for example
//   host::attachClicked(ui::kJoinSave, saveJoinPicture);
// Events of the join tab: a change of the slots' model (state/join_slots.h),
// shown by the join's view; clicked of clear, regenerate, choose output and
// save; a picture dragged between the slots' boxes. Of the split tab: text changed of
// the source's label; clicked of the same four buttons of that tab and of its
// save-tiles button. The keyboard shortcuts run the same handlers as the
// buttons of the tab on show.
#include "app/event_table.h"

#include "host/core/control_events.h"
#include "host/controls/picture_drag.h"
#include "intake/drop_routing.h"
#include "intake/window_created.h"
#include "app/clipboard_events.h"
#include "app/keyboard_events.h"
#include "app/settings_events.h"
#include "join/join_handlers.h"
#include "app/thickness_spinner.h"
#include "split/split_handlers.h"
#include "state/join_slots.h"
#include "ui/main_window_controls.h"

namespace pixmora {

void attachMainWindowEvents() {
    host::detachAllEvents();

    // The window and the shared settings.
    host::attachCreated(onMainWindowCreated);
    host::attachSpinnerPressed(ui::kThicknessBox, stepDividerThickness);

    // Join tab.
    // The labels and boxes only show the slots: the model tells what changed.
    joinSlots().setObserver(showJoinSlots);
    // A label written, by the view or by whatever puts the window back as it
    // started, recounts the filled slots, so joinCount never lags the model.
    for (ui::ControlName label : ui::kSlotLabels) host::attachTextChanged(label, countFilledSlots);
    host::attachClicked(ui::kJoinClear, clearJoinSlots);
    host::attachClicked(ui::kJoinRegenerate, refreshJoinPreview);
    host::attachClicked(ui::kJoinChooseOutput, chooseJoinOutputAndRemember);
    host::attachClicked(ui::kJoinSave, saveJoinPicture);
    // A slot's picture dragged onto another slot's box: the two swap.
    host::detachAllPictureDrags();
    host::attachPictureDrag(std::vector<std::string>(ui::kSlotPictures.begin(), ui::kSlotPictures.end()), moveJoinSlot);

    // Split tab.
    host::attachTextChanged(ui::kSplitSourceLabel, showSplitPreview);
    host::attachClicked(ui::kSplitClear, clearSplitSource);
    host::attachClicked(ui::kSplitRegenerate, showSplitPreview);
    host::attachClicked(ui::kSplitChooseOutput, chooseSplitOutputAndRemember);
    host::attachClicked(ui::kSplitSave, saveSplitPicture);
    host::attachClicked(ui::kSplitSaveTiles, saveSplitTiles);

    // A picture box made larger or smaller (another DPI) shows its picture
    // again at its new size.
    for (ui::ControlName box : ui::kSlotPictures) host::attachPictureResized(box, showSlotPictureAgain);
    host::attachPictureResized(ui::kSplitSourcePicture, showSlotPictureAgain);
    host::attachPictureResized(ui::kJoinPreview, [](std::string_view) { refreshJoinPreview(); });
    host::attachPictureResized(ui::kSplitPreview, [](std::string_view) { showSplitPreview(); });

    // The settings, remembered as they change.
    attachSettingsEvents();

    // Right-click menus of the picture boxes and previews; Ctrl+C and Ctrl+V.
    attachClipboardEvents();
    // Ctrl+S, F5 and Ctrl+O.
    attachKeyboardEvents();
}

}  // namespace pixmora
