#pragma once
// Keyboard shortcuts of the main window: Ctrl with a letter, or a function
// key, runs a handler wherever the focus is in the window, except that an
// edit box keeps the Ctrl+letters it uses for its own text (select all, copy,
// cut, paste, undo).
#include <windows.h>

#include "host/core/control_events.h"

namespace pixmora::host {

// Ctrl + `letter` ('C', 'V': the virtual key of an upper-case letter) runs
// the handler; nullptr detaches it.
void attachControlKey(char letter, EventHandler handler);
// Function key F`number` (1 … 24) runs the handler; nullptr detaches it.
void attachFunctionKey(int number, EventHandler handler);
// Detaches every shortcut, of both kinds.
void detachAllShortcutKeys();

// For the message loop: when the message is the key-down of an attached
// shortcut for a window of the main window, runs its handler to completion
// and gives true (the message is then not dispatched).
bool runShortcutKey(const MSG& message);

}  // namespace pixmora::host
