/*
 * Handlers are attached before the window is created so its created event finds one. The window
 * gets a copy of the layout with the remembered settings applied.
 */
#include "app/main_window.h"

#include "host/window/main_window.h"
#include "app/event_table.h"
#include "app/main_window_layout.h"
#include "app/remembered_settings.h"
#include "app/shown_settings.h"

namespace pixmora {

HWND openMainWindow() {
    attachMainWindowEvents();
    return host::createMainWindow(describedWithSettings(mainWindowLayout(), loadWindowSettings()));
}

}  // namespace pixmora
