#include "tabs/shared_settings.h"

#include "host/control_access.h"

namespace pixmora {

void readSharedSettings(CompositionSettings& settings) {
    settings.thickness = host::textToNumber(host::readText("调节器"));
    settings.colour = host::readColour("颜色选择");
    settings.border = host::readTickState("生成边线") == 1;
}

}  // namespace pixmora
