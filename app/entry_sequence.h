#pragma once
// Pixmora's entry sequence, shared by the program, the walkthrough tool and
// the tests that open the real window.
#include <windows.h>

namespace pixmora {

// Prepares the UI host, constructs the drop target (unless one is there),
// registers the exit routine, starts GDI+ once, records the Windows version
// and opens the main window, which it gives back.
HWND startProgram();

// The exit routine: releases the path globals and the drop target.
void releaseAtExit();

}  // namespace pixmora
