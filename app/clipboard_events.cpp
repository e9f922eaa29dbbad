/*
 * Builds the right-click menus of the join slot boxes, the split source box and the two previews,
 * and binds Ctrl+C and Ctrl+V to two dispatchers. Each dispatcher asks host::currentPage at key
 * time and runs the join or split handler for that page. attachClipboardEvents first detaches
 * every context menu and every shortcut key, so it must run before attachKeyboardEvents, which
 * only adds keys. The event table keeps that order.
 */
#include "app/clipboard_events.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/core/window_pages.h"
#include "host/controls/context_menu.h"
#include "host/keyboard/keyboard_shortcuts.h"
#include "host/window/main_window.h"
#include "intake/clipboard_paste.h"
#include "join/join_handlers.h"
#include "app/main_window_layout.h"
#include "split/split_handlers.h"
#include "ui/main_window_controls.h"

namespace pixmora {
namespace {

using host::MenuItem;

// Paste is the same pasteIntoPictureBox everywhere; only the removal differs. That is why the
// split source box is given a lambda that drops the box name clearSplitSource does not take.
std::vector<MenuItem> pictureBoxMenu(host::MenuHandler remove) {
    return {{std::string(ui::kPasteText), pasteIntoPictureBox}, {std::string(ui::kRemoveText), remove}};
}

// Copy, save and save as, in that order. The callers wrap argument-less handlers in lambdas that
// ignore the control name the menu hands them.
std::vector<MenuItem> previewMenu(host::MenuHandler copy, host::MenuHandler save, host::MenuHandler saveAs) {
    return {
        {std::string(ui::kCopyText), copy}, {std::string(ui::kSaveText), save}, {std::string(ui::kSaveAsText), saveAs}};
}

}  // namespace

void attachClipboardEvents() {
    // Starting from nothing means a second call replaces the menus and keys rather than adding to
    // them.
    host::detachAllContextMenus();
    host::detachAllShortcutKeys();
    for (ui::ControlName box : ui::kSlotPictures) {
        // Each slot box gets paste and remove, then move left and move right, all as handlers that
        // take the box name.
        std::vector<MenuItem> items = pictureBoxMenu(removeJoinSlot);
        items.push_back({std::string(ui::kMoveLeftText), moveJoinSlotLeft});
        items.push_back({std::string(ui::kMoveRightText), moveJoinSlotRight});
        host::attachContextMenu(box, std::move(items));
    }
    host::attachContextMenu(ui::kSplitSourcePicture, pictureBoxMenu([](std::string_view) { clearSplitSource(); }));
    host::attachContextMenu(ui::kJoinPreview, previewMenu([](std::string_view) { copyJoinPicture(); },
                                                          [](std::string_view) { saveJoinPicture(); },
                                                          [](std::string_view) { saveJoinPictureAs(); }));
    host::attachContextMenu(ui::kSplitPreview, previewMenu([](std::string_view) { copySplitPicture(); },
                                                           [](std::string_view) { saveSplitPicture(); },
                                                           [](std::string_view) { saveSplitPictureAs(); }));
    host::attachControlKey(ui::kCopyKey, copyShownPicture);
    host::attachControlKey(ui::kPasteKey, pasteOnShownPage);
}

// Any page other than kJoinPage is treated as the split page.
void copyShownPicture() {
    if (host::currentPage() == kJoinPage)
        copyJoinPicture();
    else
        copySplitPicture();
}

// On the join page the picture goes to the first empty slot, not to a chosen box. Otherwise it
// goes straight into the split source box.
void pasteOnShownPage() {
    if (host::currentPage() == kJoinPage)
        pasteIntoFirstEmptySlot();
    else
        pasteIntoPictureBox(ui::kSplitSourcePicture);
}

}  // namespace pixmora
