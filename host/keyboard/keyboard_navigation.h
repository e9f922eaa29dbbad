#pragma once
// Moving around the main window with the keyboard, as Windows users expect:
// Tab and Shift+Tab go through the controls of the page on show in reading
// order (tab_order.h), Ctrl+Tab, Ctrl+Shift+Tab, Ctrl+PageDown and
// Ctrl+PageUp switch pages, Enter presses the focused push button or toggle,
// and Escape does nothing. Once a navigation key is used the controls show
// their focus rectangles.
#include <windows.h>

namespace pixmora::host {

// For the message loop, before the dialog manager (IsDialogMessageW) sees the
// message: when it is the key-down of one of these keys for a window of the
// main window, does what the key does and gives true (the message is then
// not dispatched). The other keys (Space, the arrow keys within a group of
// radio buttons) are left to the dialog manager and the controls.
bool runNavigationKey(const MSG& message);

// Hides the focus rectangles until a navigation key is used, as the system
// does for a window opened with the mouse.
void hideFocusCuesUntilKeyUse(HWND window);

}  // namespace pixmora::host
