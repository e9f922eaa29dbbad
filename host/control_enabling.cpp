/*
 * Enables or disables the control the registry finds by name; an unknown name changes nothing.
 */
#include "host/control_enabling.h"

#include "host/control_registry.h"

namespace pixmora::host {

void enableControl(std::string_view controlName, bool enabled) {
    if (HWND control = controlHandle(controlName)) EnableWindow(control, enabled ? TRUE : FALSE);
}

}  // namespace pixmora::host
