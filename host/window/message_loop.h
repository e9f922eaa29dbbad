#pragma once
// The host's message loop.
namespace pixmora::host {

// Runs until the main window is closed (WM_QUIT). The keys of the main window
// are handled on the way, in one place: the shortcuts (keyboard_shortcuts.h),
// moving around (keyboard_navigation.h), then the dialog manager (radio
// groups) and the focused control.
void runMessageLoop();

// Handles every message waiting for this thread and returns; for tests.
void processPendingMessages();

}  // namespace pixmora::host
