/*
 * Binds Ctrl+S, F5 and Ctrl+O to three dispatchers. Each one runs the join or split tab's own
 * handler, chosen by host::currentPage when the key is pressed. These keys are added to what
 * attachClipboardEvents left, because that call detaches all shortcuts first.
 */
#include "app/keyboard_events.h"

#include "host/core/window_pages.h"
#include "host/keyboard/keyboard_shortcuts.h"
#include "host/window/main_window.h"
#include "intake/file_opening.h"
#include "join/join_handlers.h"
#include "app/main_window_layout.h"
#include "split/split_handlers.h"
#include "ui/main_window_controls.h"

namespace pixmora {

void attachKeyboardEvents() {
    host::attachControlKey(ui::kSaveKey, saveShownPicture);
    host::attachFunctionKey(ui::kRegenerateFunctionKey, regenerateShownPicture);
    host::attachControlKey(ui::kOpenKey, openOnShownPage);
}

void saveShownPicture() {
    if (host::currentPage() == kJoinPage)
        saveJoinPicture();
    else
        saveSplitPicture();
}

// On the split page F5 runs showSplitPreview, the same handler as that tab's regenerate button.
void regenerateShownPicture() {
    if (host::currentPage() == kJoinPage)
        refreshJoinPreview();
    else
        showSplitPreview();
}

void openOnShownPage() {
    if (host::currentPage() == kJoinPage)
        openIntoFirstEmptySlot();
    else
        openIntoPictureBox(ui::kSplitSourcePicture);
}

}  // namespace pixmora
