/*
 * Attaches the main window's events, then creates the window from its layout with the loaded
 * settings applied.
 */
#include "shell/main_window.h"

#include "host/main_window.h"
#include "shell/event_table.h"
#include "shell/main_window_layout.h"
#include "shell/remembered_settings.h"
#include "shell/shown_settings.h"

namespace pixmora {

HWND openMainWindow() {
    attachMainWindowEvents();
    return host::createMainWindow(describedWithSettings(mainWindowLayout(), loadWindowSettings()));
}

}  // namespace pixmora
