#pragma once
// The drop target of the main window, shared for the whole run.
#include <memory>

#include "intake/drop_target_object.h"

namespace pixmora {

// Constructed empty by the entry sequence, destroyed by the exit routine.
extern std::unique_ptr<DropTargetObject> dropTarget;

}  // namespace pixmora
