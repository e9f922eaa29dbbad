#pragma once
// State shared by the program's parts for the whole run; nothing is saved.
// The drop target of the main window stands beside its class (intake).
#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>

namespace pixmora {

// GDI+'s start-up token; 0 while GDI+ is not started.
extern ULONG_PTR gdiplusToken;
// Full paths of the files in join slots 1 to 4 and on the split tab; none
// until a file is put there. The join slots' paths are the storage of the
// slots' model (state/join_slots.h), which alone changes them; the split
// source's is replaced only by the drop routing.
extern std::optional<std::string> slotPath1;
extern std::optional<std::string> slotPath2;
extern std::optional<std::string> slotPath3;
extern std::optional<std::string> slotPath4;
extern std::optional<std::string> splitSourcePath;
// How many of the four join slots are filled (0 to 4), as countFilledSlots
// last counted them.
extern std::int32_t joinCount;
// What the last join preview has to tell on the status line (the pairs of a
// join removing overlaps where none was found); "" for nothing.
extern std::string joinPreviewNote;
// The running Windows version as major * 256 + minor (0x601 for 6.1); 0 when
// it could not be read.
extern std::int32_t osVersion;

}  // namespace pixmora
