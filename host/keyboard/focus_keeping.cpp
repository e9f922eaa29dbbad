/*
 * Remembers which child control held the focus when the window was deactivated, and on the next
 * WM_SETFOCUS gives the focus back to that control if it can still take it.
 */
#include "host/keyboard/focus_keeping.h"

#include <utility>

namespace pixmora::host {
namespace {

HWND noted = nullptr;

}  // namespace

void noteFocusOnDeactivation(HWND window, WPARAM activation) {
    if (LOWORD(activation) != WA_INACTIVE) return;
    HWND focus = GetFocus();
    // A focus outside this window, such as in another program, notes nothing.
    noted = focus && IsChild(window, focus) ? focus : nullptr;
}

bool giveFocusBack(HWND window) {
    // The note is used only once: it is cleared whether or not the focus is given back.
    HWND control = std::exchange(noted, nullptr);
    if (!control || !IsChild(window, control) || !IsWindowVisible(control) || !IsWindowEnabled(control)) return false;
    SetFocus(control);
    return true;
}

}  // namespace pixmora::host
