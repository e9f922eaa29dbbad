#pragma once
// Enabling and disabling a control of the main window at run time.
#include <string_view>

namespace pixmora::host {

// Enables the named control, or disables it (greyed, taking no clicks and no
// focus); its tick state and text stay as they are.
void enableControl(std::string_view controlName, bool enabled);

}  // namespace pixmora::host
