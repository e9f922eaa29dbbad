/*
 * Defines the program-wide values the tabs read and write; each starts empty or zero until set
 * elsewhere.
 */
#include "state/app_globals.h"

namespace pixmora {

ULONG_PTR gdiplusToken = 0;
std::optional<std::string> slotPath1;
std::optional<std::string> slotPath2;
std::optional<std::string> slotPath3;
std::optional<std::string> slotPath4;
std::optional<std::string> splitSourcePath;
std::int32_t joinCount = 0;
std::string joinPreviewNote;
std::int32_t osVersion = 0;

}  // namespace pixmora
