#include "host/window/message_loop.h"

#include <windows.h>

#include "host/core/control_registry.h"
#include "host/keyboard/keyboard_navigation.h"
#include "host/keyboard/keyboard_shortcuts.h"
#include "host/controls/picture_drag.h"

namespace pixmora::host {
namespace {

void dispatch(MSG& message) {
    // Every key of the window comes this way: Escape ending a picture's drag,
    // shortcuts, then moving around, then the dialog manager (radio groups)
    // and the focused control.
    if (cancelPictureDragOnEscape(message) || runShortcutKey(message) || runNavigationKey(message)) return;
    HWND window = mainWindowHandle();
    if (window && IsDialogMessageW(window, &message)) return;
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

}  // namespace

void runMessageLoop() {
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) dispatch(message);
}

void processPendingMessages() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        dispatch(message);
    }
}

}  // namespace pixmora::host
