#pragma once
// The system functions of the clipboard, each bound by name at its first call.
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
PIXMORA_BIND(L"user32.dll", RegisterClipboardFormatW);
PIXMORA_BIND(L"shell32.dll", DragQueryFileW);

}  // namespace pixmora::host::clipboardapi
