#pragma once
// The main window keeps the control that had the focus when it lost the
// activation (another program, a message box, a dialog) and gives the focus
// back to it when it is activated again, so that a keyboard user goes on
// from the same control.
#include <windows.h>

namespace pixmora::host {

// WM_ACTIVATE of the window: notes the focused control when it is deactivated.
void noteFocusOnDeactivation(HWND window, WPARAM activation);
// WM_SETFOCUS of the window: gives the focus to the noted control, when it is
// still there to take it; true when it did.
bool giveFocusBack(HWND window);

}  // namespace pixmora::host
