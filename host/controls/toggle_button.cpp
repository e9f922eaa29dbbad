/*
 * Makes an owner-drawn button behave as a check box. A subclass procedure keeps the tick state as
 * a window property and answers BM_GETCHECK and BM_SETCHECK. A second property holds the caption
 * colour and also marks the window as a toggle. The parent flips the state on each click and calls
 * drawToggleButton for WM_DRAWITEM. That draws a push button, sunk while ticked or held down, with
 * its caption broken into lines by breakCaptionLines. Both properties and the subclass are removed
 * when the window gets WM_NCDESTROY.
 */
#include "host/controls/toggle_button.h"

#include <commctrl.h>

#include <algorithm>

#include "host/core/display_scale.h"

namespace pixmora::host {
namespace {

// Present, with value 1, only while ticked; its absence means unticked.
constexpr wchar_t kTickedProperty[] = L"PixmoraToggleTicked";
// Stores the caption colour plus one, so black (zero) still gives a non-null property, which
// isToggleButton relies on.
constexpr wchar_t kColourProperty[] = L"PixmoraToggleColour";
constexpr UINT_PTR kSubclassId = 0x70676C;

LRESULT CALLBACK toggleProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
    switch (message) {
    // An owner-drawn button keeps no check state of its own, so the state comes from the property.
    case BM_GETCHECK: return GetPropW(window, kTickedProperty) ? BST_CHECKED : BST_UNCHECKED;
    case BM_SETCHECK:
        // Any value other than BST_CHECKED, BST_INDETERMINATE included, unticks the toggle.
        if (wParam == BST_CHECKED)
            SetPropW(window, kTickedProperty, reinterpret_cast<HANDLE>(1));
        else
            RemovePropW(window, kTickedProperty);
        InvalidateRect(window, nullptr, TRUE);
        return 0;
    case WM_UPDATEUISTATE:
        // The focus rectangle comes or goes with the window's state.
        InvalidateRect(window, nullptr, FALSE);
        break;
    // The window's last message: its properties and the subclass go while the handle is still
    // valid.
    case WM_NCDESTROY:
        RemovePropW(window, kTickedProperty);
        RemovePropW(window, kColourProperty);
        RemoveWindowSubclass(window, toggleProcedure, kSubclassId);
        break;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

}  // namespace

HWND createToggleButton(HWND parent, int id, const RECT& place, const std::wstring& caption, bool ticked,
                        COLORREF captionColour, HFONT font) {
    HWND toggle =
        CreateWindowExW(0, WC_BUTTONW, caption.c_str(), WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_OWNERDRAW,
                        place.left, place.top, place.right - place.left, place.bottom - place.top, parent,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
    if (!toggle) return nullptr;
    SetPropW(toggle, kColourProperty, reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(captionColour) + 1));
    SetWindowSubclass(toggle, toggleProcedure, kSubclassId, 0);
    SendMessageW(toggle, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    // Sent after subclassing, so the procedure records the initial state as a property.
    SendMessageW(toggle, BM_SETCHECK, ticked ? BST_CHECKED : BST_UNCHECKED, 0);
    return toggle;
}

// Only toggles carry the colour property, and it is never null because of the added one.
bool isToggleButton(HWND window) { return window && GetPropW(window, kColourProperty) != nullptr; }

void flipToggle(HWND toggle) {
    const bool ticked = SendMessageW(toggle, BM_GETCHECK, 0, 0) == BST_CHECKED;
    SendMessageW(toggle, BM_SETCHECK, ticked ? BST_UNCHECKED : BST_CHECKED, 0);
}

std::vector<std::wstring> breakCaptionLines(HDC deviceContext, const std::wstring& caption, int width) {
    std::vector<std::wstring> lines;
    size_t start = 0;
    while (start < caption.size()) {
        // The longest run from `start` that fits, at least one character.
        int fit = 0;
        SIZE size;
        GetTextExtentExPointW(deviceContext, caption.c_str() + start, static_cast<int>(caption.size() - start),
                              std::max(width, 1), &fit, nullptr, &size);
        // When not even the first character fits (fit 0), one character is still taken, so the
        // loop always advances. With width 1, "AB" gives the lines "A" and "B".
        size_t count = std::max<size_t>(static_cast<size_t>(std::max(fit, 0)), 1);
        if (start + count < caption.size()) {
            // Prefer to break after a space when the line has one.
            const size_t space = caption.rfind(L' ', start + count);
            // A space at `start` itself is ignored, since breaking there would give an empty line.
            if (space != std::wstring::npos && space > start) count = space - start + 1;
        }
        std::wstring line = caption.substr(start, count);
        while (!line.empty() && line.back() == L' ') line.pop_back();
        lines.push_back(line);
        start += count;
    }
    return lines;
}

void drawToggleButton(const DRAWITEMSTRUCT& item) {
    HDC dc = item.hDC;
    RECT frame = item.rcItem;
    // Sunk while the mouse holds it down, or while it is ticked.
    const bool pressed =
        (item.itemState & ODS_SELECTED) || SendMessageW(item.hwndItem, BM_GETCHECK, 0, 0) == BST_CHECKED;
    const bool disabled = item.itemState & ODS_DISABLED;
    FillRect(dc, &frame, GetSysColorBrush(COLOR_BTNFACE));
    DrawFrameControl(dc, &frame, DFC_BUTTON, DFCS_BUTTONPUSH | (pressed ? DFCS_PUSHED : 0));

    // Three pixels at 96 DPI, scaled to the main window's DPI.
    const int inset = scaledLength(3, mainWindowDpi());
    RECT text = frame;
    InflateRect(&text, -inset, -inset);
    if (pressed) OffsetRect(&text, 1, 1);  // the caption sinks with the button
    const int length = GetWindowTextLengthW(item.hwndItem);
    std::wstring caption(static_cast<size_t>(length) + 1, L'\0');
    caption.resize(static_cast<size_t>(GetWindowTextW(item.hwndItem, caption.data(), length + 1)));

    // Takes off the one added when the property was set at creation.
    auto colour = static_cast<COLORREF>(reinterpret_cast<UINT_PTR>(GetPropW(item.hwndItem, kColourProperty)) - 1);
    HGDIOBJ previousFont = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(item.hwndItem, WM_GETFONT, 0, 0)));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, disabled ? GetSysColor(COLOR_GRAYTEXT) : colour);
    TEXTMETRICW metrics;
    GetTextMetricsW(dc, &metrics);
    int top = text.top;
    // Each line is one text height below the last, centred on its own line rectangle.
    for (const std::wstring& line : breakCaptionLines(dc, caption, text.right - text.left)) {
        RECT lineRectangle{text.left, top, text.right, top + metrics.tmHeight};
        DrawTextW(dc, line.c_str(), static_cast<int>(line.size()), &lineRectangle,
                  DT_CENTER | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
        top += metrics.tmHeight;
    }
    SelectObject(dc, previousFont);
    // The focus rectangle appears only when the window is told to show keyboard cues;
    // WM_UPDATEUISTATE repaints when that changes.
    if ((item.itemState & ODS_FOCUS) && !(item.itemState & ODS_NOFOCUSRECT)) {
        RECT focus = frame;
        InflateRect(&focus, -inset, -inset);
        DrawFocusRect(dc, &focus);
    }
}

}  // namespace pixmora::host
