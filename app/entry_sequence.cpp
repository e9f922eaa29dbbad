#include "app/entry_sequence.h"

#include <memory>

#include "base/program_temporary_folder.h"

#include "host/core/exit_routines.h"
#include "host/window/host_setup.h"
#include "intake/drop_target_global.h"
#include "app/main_window.h"
#include "state/app_globals.h"
#include "state/startup.h"

namespace pixmora {

HWND startProgram() {
    host::initialiseHost();
    if (!dropTarget) dropTarget = std::make_unique<DropTargetObject>();
    host::registerExitRoutine(releaseAtExit);
    startGdiplus();
    readOsVersion();
    return openMainWindow();
}

void releaseAtExit() {
    for (auto* path : {&slotPath1, &slotPath2, &slotPath3, &slotPath4, &splitSourcePath})
        if (path->has_value()) path->reset();
    // Its destructor gives the main window its own procedure back.
    dropTarget.reset();
    // The pictures taken from the clipboard were kept there for this run only.
    removeProgramTemporaryFolder();
}

}  // namespace pixmora
