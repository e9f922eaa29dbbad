#pragma once
// The system functions of the open-file dialog, each bound by name at its
// first call.
#include <windows.h>
#include <commdlg.h>

#include "base/runtime_binding.h"

namespace pixmora::host::opendialogapi {

PIXMORA_BIND(L"comdlg32.dll", GetOpenFileNameW);
PIXMORA_BIND(L"comdlg32.dll", CommDlgExtendedError);

}  // namespace pixmora::host::opendialogapi
