/*
 * Scales the main window from its 96-DPI design to the DPI of its monitor.
 * rememberDesignClientSize stores the design's client size in a variable of this file, and
 * mainWindowOuterSize scales that size, so the first must run before any outer size is asked for.
 * useDpiForLayout sets the DPI and the fonts before any control exists. layOutControlsFor later
 * swaps the fonts, places each registered control, and deletes the old fonts only once every
 * control has been given the new ones. The two message handlers take the window through this path
 * when its DPI changes.
 */
#include "host/window/main_window_scaling.h"

#include <commctrl.h>

#include <vector>

#include "host/core/control_fonts.h"
#include "host/core/control_registry.h"
#include "host/core/display_scale.h"
#include "host/controls/spinner.h"

namespace pixmora::host {
namespace {

// The client size at 96 DPI, shared by the functions below; it stays zero until
// rememberDesignClientSize runs.
SIZE designClient{};

// Controls marked bold take the caption font and all others the default font, both as currently
// made for the layout's DPI.
HFONT fontOf(const ControlDescription& control) { return control.boldFont ? boldCaptionFont() : defaultControlFont(); }

void placeControl(const RegisteredControl& control, UINT dpi) {
    const RECT place = scaledPlace(control.description, dpi);
    // Before the font, which lays the tabs out again.
    if (control.description.kind == ControlKind::TabControl) scaleTabPadding(control.handle, dpi);
    SendMessageW(control.handle, WM_SETFONT, reinterpret_cast<WPARAM>(fontOf(control.description)), FALSE);
    // A spinner is placed by arrangeSpinner, which gets the whole scaled place and the spinner's
    // scaled width; the early return skips SetWindowPos for it.
    if (control.description.kind == ControlKind::SpinnerEditBox) {
        arrangeSpinner(control.handle, control.companion, place, scaledLength(kSpinnerWidth, dpi));
        return;
    }
    SetWindowPos(control.handle, nullptr, place.left, place.top, place.right - place.left, place.bottom - place.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

void scaleTabPadding(HWND tabControl, UINT dpi) {
    SendMessageW(tabControl, TCM_SETPADDING, 0,
                 MAKELPARAM(scaledLength(kDesignTabPadding.cx, dpi), scaledLength(kDesignTabPadding.cy, dpi)));
}

void rememberDesignClientSize(const WindowDescription& description, DWORD style, DWORD exStyle) {
    designClient = clientSizeForOuter({description.width, description.height}, style, exStyle, kDesignDpi);
}

SIZE mainWindowOuterSize(UINT dpi, DWORD style, DWORD exStyle) {
    return outerSizeForClient({scaledLength(designClient.cx, dpi), scaledLength(designClient.cy, dpi)}, style, exStyle,
                              dpi);
}

// The fonts this replaces are deleted at once, which is possible only because no control exists
// yet to use them.
void useDpiForLayout(UINT dpi) {
    setMainWindowDpi(dpi);
    deleteControlFonts(useControlFontsFor(dpi));
}

void layOutControlsFor(HWND window, UINT dpi) {
    setMainWindowDpi(dpi);
    // The fonts in use are held until every control has been sent the new ones; deleting them
    // first would leave controls drawing with deleted fonts.
    const ControlFonts previous = useControlFontsFor(dpi);
    SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(defaultControlFont()), FALSE);
    // A copy: a picture box that changes size raises its handler, which may
    // write into other controls.
    const std::vector<RegisteredControl> controls = registeredControls();
    for (const RegisteredControl& control : controls) placeControl(control, dpi);
    deleteControlFonts(previous);
    // Each WM_SETFONT above was sent without a redraw, so this single redraw of the window and all
    // its children shows the new fonts and places.
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void onDpiChanged(HWND window, UINT dpi, const RECT& suggested) {
    SetWindowPos(window, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    // The window takes its new rectangle first, so that the controls are then placed in a client
    // area of the new size.
    layOutControlsFor(window, dpi);
}

void answerDpiScaledSize(HWND window, UINT dpi, SIZE& size) {
    // The window's current styles are read so that the frame added to the client size is the frame
    // this window actually has.
    size = mainWindowOuterSize(dpi, static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE)),
                               static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE)));
}

}  // namespace pixmora::host
