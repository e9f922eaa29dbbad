/*
 * Holds the one definition of the per-thread GDI+ status.
 */
#include "imaging/toolkit_status.h"

namespace pixmora {

thread_local int lastStatus = 0;

}  // namespace pixmora
