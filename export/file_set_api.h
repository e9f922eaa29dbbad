#pragma once
// The system functions that move the files of a set into place and take them
// back, each bound by name at its first call, so that a test can put a
// stand-in in the place of one and make a single step fail.
#include <windows.h>

#include "base/runtime_binding.h"

namespace pixmora::filesetapi {

PIXMORA_BIND(L"kernel32.dll", MoveFileExW);
PIXMORA_BIND(L"kernel32.dll", DeleteFileW);

}  // namespace pixmora::filesetapi
