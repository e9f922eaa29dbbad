/*
 * Subclasses an edit box so that typed characters and pasted clipboard text are checked before the
 * edit sees them. Rejected input beeps and is dropped; accepted input goes on to the edit's own
 * procedure.
 */
#include "host/controls/integer_box.h"

#include <commctrl.h>

#include <string>

namespace pixmora::host {
namespace {

// Identifies this subclass among any others on the same edit, so RemoveWindowSubclass removes only
// this one.
constexpr UINT_PTR kSubclassId = 0x696E74;

std::wstring clipboardText(HWND owner) {
    std::wstring text;
    if (!OpenClipboard(owner)) return text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (auto* characters = static_cast<const wchar_t*>(GlobalLock(data))) {
            text = characters;
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

LRESULT CALLBACK integerBoxProcedure(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
    switch (message) {
    case WM_CHAR:
        if (!isIntegerBoxCharacter(static_cast<wchar_t>(wParam))) {
            MessageBeep(MB_OK);
            return 0;
        }
        break;
    case WM_PASTE:
        // Empty clipboard text, or text that cannot be read, passes because isIntegerBoxText is
        // true for empty text.
        if (!isIntegerBoxText(clipboardText(edit))) {
            MessageBeep(MB_OK);
            return 0;
        }
        break;
    // WM_NCDESTROY is the window's last message, so the subclass is removed here.
    case WM_NCDESTROY: RemoveWindowSubclass(edit, integerBoxProcedure, kSubclassId); break;
    }
    return DefSubclassProc(edit, message, wParam, lParam);
}

}  // namespace

bool isIntegerBoxCharacter(wchar_t character) {
    // Characters below 0x20, and DEL, pass so that backspace (0x08) and Ctrl shortcuts such as
    // Ctrl+V (0x16) still reach the edit.
    return (character >= L'0' && character <= L'9') || character == L'-' || character < 0x20 || character == 0x7F;
}

bool isIntegerBoxText(std::wstring_view text) {
    for (wchar_t character : text)
        if (!((character >= L'0' && character <= L'9') || character == L'-')) return false;
    return true;
}

void makeIntegerBox(HWND edit) { SetWindowSubclass(edit, integerBoxProcedure, kSubclassId, 0); }

}  // namespace pixmora::host
