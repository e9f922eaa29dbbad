/*
 * Enables or disables a control found by name; an unknown name is only reported and changes
 * nothing.
 */
#include "host/core/control_enabling.h"

#include "host/core/control_registry.h"

namespace pixmora::host {

void enableControl(std::string_view controlName, bool enabled) {
    if (HWND control = controlHandle(controlName)) EnableWindow(control, enabled ? TRUE : FALSE);
}

}  // namespace pixmora::host
