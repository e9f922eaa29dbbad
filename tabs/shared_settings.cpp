/*
 * Fills the given settings from the thickness box, the colour picker and the border toggle; only a
 * tick state of exactly 1 turns the border on.
 */
#include "tabs/shared_settings.h"

#include "host/window/control_access.h"
#include "ui/main_window_controls.h"

namespace pixmora {

void readSharedSettings(CompositionSettings& settings) {
    settings.thickness = host::textToNumber(host::readText(ui::kThicknessBox));
    settings.colour = host::readColour(ui::kColourPicker);
    settings.border = host::readTickState(ui::kBorderToggle) == 1;
}

}  // namespace pixmora
