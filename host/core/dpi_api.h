#pragma once
// The per-monitor DPI functions of Windows 10 1607 and later, each bound by
// name at its first call; on older Windows they are missing and the callers
// fall back to the screen's DPI. The headers of Windows 7 the program builds
// with do not declare them, so their types are written out here.
#include <windows.h>

#include "base/runtime_binding.h"

namespace pixmora::host::dpiapi {

using GetDpiForWindowFunction = UINT(WINAPI*)(HWND window);
using AdjustWindowRectExForDpiFunction = BOOL(WINAPI*)(RECT* rectangle, DWORD style, BOOL menu, DWORD exStyle,
                                                       UINT dpi);
using SystemParametersInfoForDpiFunction = BOOL(WINAPI*)(UINT action, UINT parameter, void* value, UINT update,
                                                         UINT dpi);

inline constinit BoundFunction<GetDpiForWindowFunction> GetDpiForWindow{L"user32.dll", "GetDpiForWindow"};
inline constinit BoundFunction<AdjustWindowRectExForDpiFunction> AdjustWindowRectExForDpi{L"user32.dll",
                                                                                          "AdjustWindowRectExForDpi"};
inline constinit BoundFunction<SystemParametersInfoForDpiFunction> SystemParametersInfoForDpi{
    L"user32.dll", "SystemParametersInfoForDpi"};

}  // namespace pixmora::host::dpiapi
