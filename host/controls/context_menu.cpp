/*
 * Keeps a process-wide map from control name to menu items. When the main window forwards
 * WM_CONTEXTMENU, showContextMenu looks up the control's registered name, shows a popup menu (or
 * asks a test hook) and runs the chosen item's handler. Menus are attached under registry names.
 * The name and the items are copied before any handler runs, so a handler that reattaches menus or
 * rebuilds the registry does not change the list in use.
 */
#include "host/controls/context_menu.h"

#include <map>
#include <utility>

#include "base/runtime_binding.h"
#include "base/text_conversion.h"
#include "host/core/control_registry.h"
#include "host/dialogs/failure_message.h"

namespace pixmora::host {
namespace {

PIXMORA_BIND(L"user32.dll", CreatePopupMenu);
PIXMORA_BIND(L"user32.dll", AppendMenuW);
PIXMORA_BIND(L"user32.dll", TrackPopupMenu);
PIXMORA_BIND(L"user32.dll", DestroyMenu);

std::map<std::string, std::vector<MenuItem>, std::less<>>& menus() {
    static std::map<std::string, std::vector<MenuItem>, std::less<>> map;
    return map;
}

ContextMenuHook& hook() {
    static ContextMenuHook instance;
    return instance;
}

// The index of the chosen item, or -1: the menu's commands are 1 + the index.
int chooseFromMenu(HWND control, POINT point, const std::vector<MenuItem>& items) {
    // A fresh menu is built for each showing and destroyed after tracking, whatever was chosen.
    HMENU menu = CreatePopupMenu();
    if (!menu) return -1;
    for (std::size_t i = 0; i < items.size(); ++i)
        AppendMenuW(menu, MF_STRING, i + 1, toWideText(items[i].caption).c_str());
    // WM_CONTEXTMENU sends (-1, -1) when the menu is asked for from the keyboard. The menu then
    // opens at the centre of the control's screen rectangle: (100,50)-(300,90) gives (200,70).
    if (point.x == -1 && point.y == -1) {
        RECT place{};
        GetWindowRect(control, &place);
        point = {(place.left + place.right) / 2, (place.top + place.bottom) / 2};
    }
    // With TPM_RETURNCMD and TPM_NONOTIFY, the choice is returned here instead of being posted as
    // WM_COMMAND to the main window.
    const BOOL chosen = TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, point.x, point.y, 0,
                                       mainWindowHandle(), nullptr);
    DestroyMenu(menu);
    // A returned command 3 is index 2; 0 (nothing chosen) becomes -1.
    return chosen > 0 ? chosen - 1 : -1;
}

}  // namespace

void attachContextMenu(std::string_view controlName, std::vector<MenuItem> items) {
    // An empty list removes the entry, so showContextMenu then returns false for that control.
    if (items.empty())
        menus().erase(std::string(controlName));
    else
        menus().insert_or_assign(std::string(controlName), std::move(items));
}

void detachAllContextMenus() { menus().clear(); }

bool showContextMenu(HWND control, POINT point) {
    const RegisteredControl* registered = findControl(control);
    if (!registered) return false;
    const std::string name = registered->name;  // a handler may rebuild the registry
    const auto found = menus().find(name);
    if (found == menus().end()) return false;
    // Copied for the same reason as the name: a handler that attaches or detaches menus would
    // invalidate the map iterator.
    const std::vector<MenuItem> items = found->second;
    int chosen = -1;
    if (hook()) {
        std::vector<std::string> captions;
        for (const MenuItem& item : items) captions.push_back(item.caption);
        chosen = hook()(name, captions);
    } else {
        chosen = chooseFromMenu(control, point, items);
    }
    // Checked against the copy, so a hook answer out of range, or an item without a handler, runs
    // nothing; true is still returned.
    if (chosen >= 0 && static_cast<std::size_t>(chosen) < items.size() && items[chosen].handler)
        runShowingFailure([&] { items[chosen].handler(name); });
    return true;
}

void setContextMenuHook(ContextMenuHook newHook) { hook() = std::move(newHook); }

}  // namespace pixmora::host
