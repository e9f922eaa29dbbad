// Pixmora's entry point: the entry sequence, the pictures named on the command
// line put into the join slots, the message loop until the window closes, then
// the exit routines.
#include <windows.h>

#include "host/exit_routines.h"
#include "host/message_loop.h"
#include "shell/entry_sequence.h"
#include "shell/startup_files.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    pixmora::startProgram();
    pixmora::openStartupFiles(pixmora::commandLineFiles(GetCommandLineW()));
    pixmora::host::runMessageLoop();
    pixmora::host::runExitRoutines();
    return 0;
}
