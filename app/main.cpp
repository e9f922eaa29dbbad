// Pixmora's entry point: the entry sequence, the pictures named on the command
// line put into the join slots, the message loop until the window closes, then
// the exit routines.
#include <windows.h>

#include "host/core/exit_routines.h"
#include "host/window/message_loop.h"
#include "app/entry_sequence.h"
#include "app/startup_files.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    pixmora::startProgram();
    pixmora::openStartupFiles(pixmora::commandLineFiles(GetCommandLineW()));
    pixmora::host::runMessageLoop();
    pixmora::host::runExitRoutines();
    return 0;
}
