/*
 * A window class that keeps one colour in its window user data, paints it as a sunken swatch and
 * opens the colour dialog (or a test hook in its place) on a click inside it, Enter or space. The
 * colour is set and read only through two private messages, so setColourPickerColour and
 * colourPickerColour both go through the window procedure, which masks the value to its low 24
 * bits. A chosen colour is stored first and then sent to the parent as a BN_CLICKED command.
 * Access by name goes through the control registry.
 */
#include "host/controls/colour_picker.h"

#include <commdlg.h>

#include "base/unique_handle.h"
#include "host/core/control_class.h"
#include "host/core/control_registry.h"
#include "host/core/display_scale.h"
#include "host/core/paint_scope.h"

namespace pixmora::host {
namespace {

// Private class messages: kSetColour carries the colour in wParam and kGetColour returns it.
// Values from WM_USER upward stay clear of the system's own messages.
constexpr UINT kSetColour = WM_USER + 1;
constexpr UINT kGetColour = WM_USER + 2;

// A function-local static, so the hook exists before its first use and one hook serves every
// picker.
ColourDialogHook& hook() {
    static ColourDialogHook instance;
    return instance;
}

std::optional<COLORREF> chooseColour(HWND owner, COLORREF current) {
    if (hook()) return hook()(owner, current);
    // Static, so custom colours picked in the dialog are still there on later calls; any slot
    // still 0 is shown as white.
    static COLORREF customColours[16] = {};
    for (COLORREF& colour : customColours)
        if (colour == 0) colour = RGB(255, 255, 255);
    CHOOSECOLORW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.rgbResult = current;
    dialog.lpCustColors = customColours;
    // CC_RGBINIT preselects the current colour, and CC_FULLOPEN opens the custom-colour part of
    // the dialog at once.
    dialog.Flags = CC_RGBINIT | CC_FULLOPEN | CC_ANYCOLOR;
    if (!ChooseColorW(&dialog)) return std::nullopt;
    return dialog.rgbResult;
}

// A colour chosen in the dialog is shown and reported to the parent as a click
// (WM_COMMAND, BN_CLICKED), so the picker's clicked handler runs; a cancelled
// dialog changes and reports nothing.
void pickColour(HWND picker) {
    // The top-level window owns the modal dialog, so the whole window is disabled while it is
    // open, not just the picker.
    HWND owner = GetAncestor(picker, GA_ROOT);
    const std::optional<COLORREF> chosen = chooseColour(owner, colourPickerColour(picker));
    if (!chosen) return;
    setColourPickerColour(picker, *chosen);
    // Sent, not posted, so the parent's clicked handler has finished by the time pickColour
    // returns.
    SendMessageW(GetParent(picker), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(picker), BN_CLICKED),
                 reinterpret_cast<LPARAM>(picker));
}

void paint(HWND picker) {
    const PaintScope paint(picker);
    const HDC dc = paint.dc();
    RECT client;
    GetClientRect(picker, &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    RECT swatch = client;
    DrawEdge(dc, &swatch, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    const int margin = scaledLength(2, mainWindowDpi());
    InflateRect(&swatch, -margin, -margin);
    const UniqueBrush brush(CreateSolidBrush(colourPickerColour(picker)));
    FillRect(dc, &swatch, brush.get());
    FrameRect(dc, &swatch, GetSysColorBrush(COLOR_3DSHADOW));
    // The focus rectangle, unless the window hides it until the keyboard is used.
    if (GetFocus() == picker && !(SendMessageW(picker, WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS)) {
        RECT focus = client;
        InflateRect(&focus, -1, -1);
        DrawFocusRect(dc, &focus);
    }
}

LRESULT CALLBACK pickerProcedure(HWND picker, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case kSetColour:
        // Only the low 24 bits (0x00BBGGRR) are stored, so 0x01123456 is kept as 0x00123456. FALSE
        // skips erasing because paint fills the whole client area.
        SetWindowLongPtrW(picker, GWLP_USERDATA, static_cast<LONG_PTR>(wParam & 0xFFFFFF));
        InvalidateRect(picker, nullptr, FALSE);
        return 0;
    case kGetColour: return static_cast<LRESULT>(GetWindowLongPtrW(picker, GWLP_USERDATA) & 0xFFFFFF);
    case WM_PAINT: paint(picker); return 0;
    // Paint covers every pixel, so skipping the erase avoids flicker.
    case WM_ERASEBKGND: return 1;
    // The press only takes the focus, so the focus rectangle shows and keys reach the picker; the
    // dialog opens on release.
    case WM_LBUTTONDOWN: SetFocus(picker); return 0;
    case WM_LBUTTONUP: {
        RECT client;
        GetClientRect(picker, &client);
        // Cast through short so a coordinate left or above the picker stays negative; a release
        // outside the client area opens nothing.
        const POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        if (PtInRect(&client, point)) pickColour(picker);
        return 0;
    }
    case WM_GETDLGCODE: {
        // Space comes as a character; Enter is asked for, so that the dialog
        // manager hands it over instead of looking for a default button.
        const auto* key = reinterpret_cast<const MSG*>(lParam);
        const bool enter = key && key->message == WM_KEYDOWN && key->wParam == VK_RETURN;
        return DLGC_WANTCHARS | (enter ? DLGC_WANTMESSAGE : 0);
    }
    case WM_KEYDOWN:
        // Held down, the key repeats: one dialog per press.
        if (wParam == VK_RETURN && !(lParam & (1 << 30))) pickColour(picker);
        return 0;
    case WM_CHAR:
        if (wParam == L' ') pickColour(picker);
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    // A change of focus or UI state repaints the picker to show or hide the focus rectangle, then
    // the message falls through to the default handling.
    case WM_UPDATEUISTATE: InvalidateRect(picker, nullptr, FALSE); break;
    }
    return DefWindowProcW(picker, message, wParam, lParam);
}

}  // namespace

void registerColourPickerClass() { registerControlClass(kColourPickerClass, pickerProcedure, IDC_HAND); }

HWND createColourPicker(HWND parent, int id, const RECT& place, COLORREF colour) {
    // WS_TABSTOP lets Tab reach the picker, and WS_GROUP starts a new group for arrow-key
    // navigation. The first colour goes through kSetColour, so it is masked like any other.
    HWND picker = createChildControl(kColourPickerClass, WS_VISIBLE | WS_TABSTOP | WS_GROUP, parent, id, place);
    if (picker) setColourPickerColour(picker, colour);
    return picker;
}

COLORREF colourPickerColour(HWND picker) {
    // A null handle, such as an unknown name passed to readColour, gives black.
    return picker ? static_cast<COLORREF>(SendMessageW(picker, kGetColour, 0, 0)) : RGB(0, 0, 0);
}

void setColourPickerColour(HWND picker, COLORREF colour) {
    // A null handle is ignored. Setting the colour here sends no clicked notification.
    if (picker) SendMessageW(picker, kSetColour, colour, 0);
}

COLORREF readColour(std::string_view name) { return colourPickerColour(controlHandle(name)); }
void writeColour(std::string_view name, COLORREF colour) { setColourPickerColour(controlHandle(name), colour); }

// chooseColour tests the hook for emptiness, so moving in an empty function brings back the system
// dialog.
void setColourDialogHook(ColourDialogHook newHook) { hook() = std::move(newHook); }

}  // namespace pixmora::host
