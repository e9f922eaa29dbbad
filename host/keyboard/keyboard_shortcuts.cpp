/*
 * Keeps one process-wide map from a virtual key plus a Ctrl flag to a handler, filled by the
 * attach functions and read from the message loop. runShortcutKey looks up each key-down and lets
 * an edit box keep its own Ctrl+A/C/V/X/Z. It swallows auto-repeats and otherwise runs the handler
 * through runShowingFailure. Any key pressed with Shift or Alt held passes through untouched.
 */
#include "host/keyboard/keyboard_shortcuts.h"

#include <map>
#include <string_view>
#include <utility>

#include "host/core/control_registry.h"
#include "host/dialogs/failure_message.h"

namespace pixmora::host {
namespace {

// A virtual key, with Ctrl held or not.
using Shortcut = std::pair<WPARAM, bool>;

// The map is a function-local static, so it exists on first use whatever the order of static
// initialisation.
std::map<Shortcut, EventHandler>& shortcuts() {
    static std::map<Shortcut, EventHandler> map;
    return map;
}

void attach(Shortcut shortcut, EventHandler handler) {
    if (handler)
        shortcuts()[shortcut] = handler;
    else
        shortcuts().erase(shortcut);
}

bool isDown(int key) { return (GetKeyState(key) & 0x8000) != 0; }

bool isEditBox(HWND window) {
    const RegisteredControl* control = findControl(window);
    return control && (control->description.kind == ControlKind::EditBox ||
                       control->description.kind == ControlKind::SpinnerEditBox);
}

// Select all, copy, cut, paste and undo of an edit box's text.
bool isEditBoxKey(const Shortcut& shortcut) {
    // The virtual-key code of a letter is its upper-case ASCII code, so Ctrl+C has first == 'C'.
    // Without Ctrl nothing counts as an edit-box key, so F1 (VK_F1, false) never matches.
    return shortcut.second &&
           std::string_view("ACVXZ").find(static_cast<char>(shortcut.first)) != std::string_view::npos;
}

bool inMainWindow(HWND window) {
    HWND main = mainWindowHandle();
    return main && (window == main || IsChild(main, window));
}

}  // namespace

void attachControlKey(char letter, EventHandler handler) {
    if (letter >= 'A' && letter <= 'Z') attach({static_cast<WPARAM>(letter), true}, handler);
}

void attachFunctionKey(int number, EventHandler handler) {
    // The function-key codes are consecutive: F1 maps to VK_F1 and F24 to VK_F1 + 23.
    if (number >= 1 && number <= 24) attach({static_cast<WPARAM>(VK_F1 + number - 1), false}, handler);
}

void detachAllShortcutKeys() { shortcuts().clear(); }

bool runShortcutKey(const MSG& message) {
    if (message.message != WM_KEYDOWN || isDown(VK_MENU) || isDown(VK_SHIFT)) return false;
    const Shortcut shortcut{message.wParam, isDown(VK_CONTROL)};
    const auto found = shortcuts().find(shortcut);
    if (found == shortcuts().end() || !inMainWindow(message.hwnd)) return false;
    // This is checked after the lookup, so an edit box keeps only these five Ctrl+letters, and
    // only when one of them is attached. Every other shortcut still runs while the focus is inside
    // the box.
    if (isEditBoxKey(shortcut) && isEditBox(message.hwnd)) return false;
    // Held down, the key repeats: one run per press.
    if (message.lParam & (1 << 30)) return true;
    runShowingFailure(found->second);
    return true;
}

}  // namespace pixmora::host
