#pragma once
// Keyboard shortcuts of the main window: Ctrl with a letter runs a handler,
// wherever the focus is in the window except in an edit box, which keeps its
// own Ctrl+C and Ctrl+V for its text.
#include <windows.h>

#include "host/control_events.h"

namespace pixmora::host {

// Ctrl + `letter` ('C', 'V': the virtual key of an upper-case letter) runs
// the handler; nullptr detaches it.
void attachControlKey(char letter, EventHandler handler);
void detachAllControlKeys();

// For the message loop: when the message is the key-down of an attached
// shortcut for a window of the main window outside an edit box, runs its
// handler to completion and gives true (the message is then not dispatched).
bool runControlKey(const MSG& message);

}  // namespace pixmora::host
