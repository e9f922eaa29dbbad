/*
 * Maps Ctrl+letter key-downs in the main window to handlers kept in a static map keyed by letter.
 * runControlKey ignores the key when Shift or Alt is held or when the focused window is an edit
 * box. It swallows auto-repeats and runs the handler through runShowingFailure.
 */
#include "host/keyboard_shortcuts.h"

#include <map>

#include "host/control_registry.h"
#include "host/failure_message.h"

namespace pixmora::host {
namespace {

std::map<char, EventHandler>& controlKeys() {
    static std::map<char, EventHandler> map;
    return map;
}

bool isDown(int key) { return (GetKeyState(key) & 0x8000) != 0; }

bool isEditBox(HWND window) {
    const RegisteredControl* control = findControl(window);
    return control && (control->description.kind == ControlKind::EditBox ||
                       control->description.kind == ControlKind::SpinnerEditBox);
}

bool inMainWindow(HWND window) {
    HWND main = mainWindowHandle();
    return main && (window == main || IsChild(main, window));
}

}  // namespace

void attachControlKey(char letter, EventHandler handler) {
    if (handler)
        controlKeys()[letter] = handler;
    else
        controlKeys().erase(letter);
}

void detachAllControlKeys() { controlKeys().clear(); }

bool runControlKey(const MSG& message) {
    if (message.message != WM_KEYDOWN || !isDown(VK_CONTROL) || isDown(VK_MENU) || isDown(VK_SHIFT)) return false;
    // The lookup uses wParam cut down to a char. The check against 'Z' then rejects any key code
    // above 'Z', even when its cut value matches an attached entry.
    const auto found = controlKeys().find(static_cast<char>(message.wParam));
    if (found == controlKeys().end() || message.wParam > 'Z') return false;
    if (!inMainWindow(message.hwnd) || isEditBox(message.hwnd)) return false;
    // Held down, the key repeats: one run per press.
    if (message.lParam & (1 << 30)) return true;
    runShowingFailure(found->second);
    return true;
}

}  // namespace pixmora::host
