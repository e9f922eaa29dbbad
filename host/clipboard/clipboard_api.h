#pragma once
// The system functions of the clipboard and of the global memory that carries
// its data, each bound by name at its first call (so tests can stand in for
// them).
#include <windows.h>
#include <shellapi.h>

#include "base/runtime_binding.h"

namespace pixmora::host::clipboardapi {

PIXMORA_BIND(L"user32.dll", OpenClipboard);
PIXMORA_BIND(L"user32.dll", CloseClipboard);
PIXMORA_BIND(L"user32.dll", EmptyClipboard);
PIXMORA_BIND(L"user32.dll", GetClipboardData);
PIXMORA_BIND(L"user32.dll", SetClipboardData);
PIXMORA_BIND(L"user32.dll", GetClipboardOwner);
PIXMORA_BIND(L"user32.dll", IsClipboardFormatAvailable);
PIXMORA_BIND(L"user32.dll", GetClipboardSequenceNumber);
PIXMORA_BIND(L"user32.dll", RegisterClipboardFormatW);
PIXMORA_BIND(L"shell32.dll", DragQueryFileW);
PIXMORA_BIND(L"kernel32.dll", GlobalAlloc);
PIXMORA_BIND(L"kernel32.dll", GlobalFree);
PIXMORA_BIND(L"kernel32.dll", GlobalLock);
PIXMORA_BIND(L"kernel32.dll", GlobalUnlock);
PIXMORA_BIND(L"kernel32.dll", GlobalSize);

}  // namespace pixmora::host::clipboardapi
