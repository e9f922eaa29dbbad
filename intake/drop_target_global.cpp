/*
 * Holds the one definition of the main window's drop target pointer.
 */
#include "intake/drop_target_global.h"

namespace pixmora {

std::unique_ptr<DropTargetObject> dropTarget;

}  // namespace pixmora
