#pragma once
// Start-up of the program's shared state: GDI+ and the Windows version.
namespace pixmora {

// Starts GDI+ unless gdiplusToken already holds a token; true when it does
// afterwards.
bool startGdiplus();

// Records the running Windows version in osVersion, read from the process
// environment block.
void readOsVersion();

}  // namespace pixmora
