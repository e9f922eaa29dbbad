#pragma once
// Opening Pixmora's main window.
#include <windows.h>

namespace pixmora {

// Attaches the event handlers, creates the main window with all its controls
// (which registers it with the drop target), set as the user last left them
// (app/remembered_settings.h), and shows it.
HWND openMainWindow();

}  // namespace pixmora
