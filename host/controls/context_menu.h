#pragma once
// Right-click menus of the main window's controls: a list of items, each a
// caption and the handler its choice runs, attached to a control by name.
#include <windows.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pixmora::host {

// Runs with the name of the control whose menu the item was chosen from.
using MenuHandler = void (*)(std::string_view controlName);

struct MenuItem {
    std::string caption;
    MenuHandler handler = nullptr;
};

// An empty list detaches the menu.
void attachContextMenu(std::string_view controlName, std::vector<MenuItem> items);
void detachAllContextMenus();

// The main window's answer to WM_CONTEXTMENU: when the control (or its
// companion) has a menu, shows it at the point (screen coordinates; -1, -1
// from the keyboard: the control's middle) and runs the chosen item's handler
// to completion. True when the control has a menu.
bool showContextMenu(HWND control, POINT point);

// Replaces the shown menu, for tests: the hook receives the control's name
// and the captions and gives the index of the item the user would choose, or
// -1 for none. An empty hook restores the menu.
using ContextMenuHook = std::function<int(const std::string& controlName, const std::vector<std::string>& captions)>;
void setContextMenuHook(ContextMenuHook hook);

}  // namespace pixmora::host
