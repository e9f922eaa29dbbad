// Pixmora's entry point: the entry sequence, the message loop until the
// window closes, then the exit routines.
#include <windows.h>

#include "host/exit_routines.h"
#include "host/message_loop.h"
#include "shell/entry_sequence.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    pixmora::startProgram();
    pixmora::host::runMessageLoop();
    pixmora::host::runExitRoutines();
    return 0;
}
