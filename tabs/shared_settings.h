#pragma once
// The settings right of the tabs, which the join and the split read alike.
#include "compose/composition_settings.h"

namespace pixmora {

// Reads the thickness, the colour and the edge-line tick from their controls.
void readSharedSettings(CompositionSettings& settings);

}  // namespace pixmora
