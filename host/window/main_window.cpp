/*
 * Builds the main window from a WindowDescription and handles its messages. createMainWindow
 * initialises the host, registers the class and clears the control registry and shown page. It
 * then creates the frame at its monitor's DPI and creates each described control with consecutive
 * ids from 1000, registering each one with any spinner companion. Finally it fixes the z-order,
 * raises the created event and shows the window. mainWindowProcedure turns control notifications
 * into the named handlers of the registry, and passes activation, clipboard and DPI messages to
 * their modules. The registry is cleared when the registered main window is finally destroyed.
 */
#include "host/window/main_window.h"

#include <commctrl.h>

#include "host/core/busy_cursor.h"
#include "host/clipboard/clipboard.h"
#include "host/controls/colour_picker.h"
#include "host/core/control_events.h"
#include "host/core/control_fonts.h"
#include "host/core/control_registry.h"
#include "host/controls/context_menu.h"
#include "host/core/control_text.h"
#include "host/core/display_scale.h"
#include "host/core/window_pages.h"
#include "host/keyboard/focus_keeping.h"
#include "host/window/host_setup.h"
#include "host/controls/integer_box.h"
#include "host/keyboard/keyboard_navigation.h"
#include "host/window/main_window_scaling.h"
#include "host/controls/picture_box.h"
#include "host/controls/spinner.h"
#include "host/controls/toggle_button.h"
#include "host/controls/transparent_label.h"
#include "host/controls/whole_number_text.h"
#include "base/text_conversion.h"

namespace pixmora::host {
namespace {

// Ids are handed out in description order. A control whose creation fails still uses up its id, so
// the later ids do not depend on failures.
constexpr int kFirstControlId = 1000;

// A multi-line box scrolls vertically and a single-line one horizontally. A disabled box is
// created without WS_TABSTOP.
DWORD editStyle(const ControlDescription& control) {
    DWORD style = ES_LEFT;
    if (control.multiLine)
        style |= ES_MULTILINE | ES_AUTOVSCROLL;
    else
        style |= ES_AUTOHSCROLL;
    if (control.readOnly) style |= ES_READONLY;
    if (control.disabled)
        style |= WS_DISABLED;
    else
        style |= WS_TABSTOP;
    return style;
}

// Creates one control at its described place, scaled to the main window's DPI, and returns its
// handle, or nullptr when creation fails. For a spinner edit box it also sets companion to the new
// spinner. Controls on page 0 or on all pages start visible; the others stay hidden until their
// page is shown.
HWND createControl(HWND window, const ControlDescription& control, int id, bool groupStart, HWND& companion) {
    const UINT dpi = mainWindowDpi();
    const RECT place = scaledPlace(control, dpi);
    const std::wstring text = toWideText(control.text);
    const HFONT font = control.boldFont ? boldCaptionFont() : defaultControlFont();
    // Page 0 is the one shown at start. WS_GROUP is left off only for a radio button that directly
    // follows another.
    const DWORD common =
        WS_CHILD | (control.page == kAllPages || control.page == 0 ? WS_VISIBLE : 0) | (groupStart ? WS_GROUP : 0);
    // For a child window the menu argument carries the control id, which GetDlgCtrlID and
    // WM_COMMAND give back.
    auto menu = reinterpret_cast<HMENU>(static_cast<INT_PTR>(id));
    HINSTANCE instance = GetModuleHandleW(nullptr);
    auto standard = [&](DWORD exStyle, const wchar_t* className, DWORD style) {
        return CreateWindowExW(exStyle, className, text.c_str(), common | style, place.left, place.top,
                               place.right - place.left, place.bottom - place.top, window, menu, instance, nullptr);
    };
    HWND handle = nullptr;
    switch (control.kind) {
    case ControlKind::TabControl:
        handle = standard(0, WC_TABCONTROLW, WS_CLIPSIBLINGS);
        scaleTabPadding(handle, dpi);
        // Tabs are inserted in caption order, so tab index i selects page i.
        for (size_t i = 0; i < control.pageCaptions.size(); ++i) {
            std::wstring caption = toWideText(control.pageCaptions[i]);
            TCITEMW item{};
            item.mask = TCIF_TEXT;
            item.pszText = caption.data();
            SendMessageW(handle, TCM_INSERTITEMW, i, reinterpret_cast<LPARAM>(&item));
        }
        break;
    case ControlKind::TransparentLabel:
        // One line each: a caption never wraps into a second line the label cannot show.
        // Clipped by its siblings: a label that overlaps a box never paints over its border.
        handle = standard(0, WC_STATICW, SS_LEFTNOWORDWRAP | SS_NOPREFIX | WS_CLIPSIBLINGS);
        break;
    case ControlKind::EditBox:
    case ControlKind::SpinnerEditBox: handle = standard(WS_EX_CLIENTEDGE, WC_EDITW, editStyle(control)); break;
    // The custom controls made by their own modules are not passed common, so their page
    // visibility and group bit are not set by it.
    case ControlKind::ColourPicker: handle = createColourPicker(window, id, place, control.colour); break;
    case ControlKind::ToggleCheckBox:
        handle = createToggleButton(window, id, place, text, control.ticked, control.textColour, font);
        break;
    case ControlKind::PictureBox: handle = createPictureBox(window, id, place); break;
    case ControlKind::Button: handle = standard(0, WC_BUTTONW, BS_PUSHBUTTON | WS_TABSTOP); break;
    case ControlKind::RadioButton: handle = standard(0, WC_BUTTONW, BS_AUTORADIOBUTTON | WS_TABSTOP); break;
    case ControlKind::CheckBox: handle = standard(0, WC_BUTTONW, BS_AUTOCHECKBOX | WS_TABSTOP); break;
    case ControlKind::StatusLine:
        // Centred in its height; a path too long for the line keeps its file
        // name and loses characters in its middle.
        handle = standard(0, WC_STATICW, SS_LEFT | SS_CENTERIMAGE | SS_PATHELLIPSIS | SS_NOPREFIX);
        break;
    }
    if (!handle) return nullptr;
    // This hides a control of a later page whatever way it was created, including the custom
    // controls above.
    if (control.page != kAllPages && control.page != 0) ShowWindow(handle, SW_HIDE);
    // FALSE asks for no redraw, because the main window is not shown yet.
    SendMessageW(handle, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    if (control.kind == ControlKind::EditBox || control.kind == ControlKind::SpinnerEditBox) {
        // A maxLength of zero or less leaves the edit box's default limit in place.
        if (control.maxLength > 0) SendMessageW(handle, EM_SETLIMITTEXT, static_cast<WPARAM>(control.maxLength), 0);
        if (control.integerOnly) makeIntegerBox(handle);
    }
    // The spinner sits beside the edit box at the scaled spinner width. It comes back through
    // companion, which registerControl stores with the box.
    if (control.kind == ControlKind::SpinnerEditBox)
        companion = createSpinner(window, handle, place, control.spinnerMinimum, control.spinnerMaximum,
                                  scaledLength(kSpinnerWidth, dpi));
    // Radio buttons and check boxes start unticked unless the description ticks them. A toggle
    // gets its state when it is created.
    if ((control.kind == ControlKind::RadioButton || control.kind == ControlKind::CheckBox) && control.ticked)
        SendMessageW(handle, BM_SETCHECK, BST_CHECKED, 0);
    return handle;
}

void onCommand(WPARAM wParam, LPARAM lParam) {
    const RegisteredControl* control = findControl(reinterpret_cast<HWND>(lParam));
    // Only registered controls are handled; lParam is the window that sent the notification.
    if (!control) return;
    const std::string name = control->name;  // handlers may rebuild the registry
    switch (HIWORD(wParam)) {
    case BN_CLICKED:
    case BN_DOUBLECLICKED:
        // A toggle is owner-drawn, so its state is flipped here before the handler runs. A double
        // click on a toggle counts as a click, while a plain button ignores BN_DOUBLECLICKED.
        if (control->description.kind == ControlKind::ToggleCheckBox) flipToggle(control->handle);
        if (HIWORD(wParam) == BN_CLICKED || control->description.kind == ControlKind::ToggleCheckBox)
            raiseClicked(name);
        break;
    case EN_CHANGE:
        // A write from the program raises the handler itself, once.
        if (!isBeingWritten(control->handle)) raiseTextChanged(name);
        break;
    case EN_KILLFOCUS:
        // Leaving a box marked for whole numbers rewrites its text through wholeNumberBoxText. As
        // a program write, this raises the text-changed handler once, from writeText.
        if (control->description.rewriteAsWholeNumber) writeText(name, wholeNumberBoxText(readText(name)));
        break;
    }
}

// A tab selection change shows the chosen page. An up-down press becomes a direction for the
// handler of the edit box the spinner belongs to.
LRESULT onNotify(const NMHDR& header) {
    const RegisteredControl* control = findControl(header.hwndFrom);
    if (!control) return 0;
    if (header.code == TCN_SELCHANGE && control->description.kind == ControlKind::TabControl) {
        showPage(static_cast<int>(SendMessageW(header.hwndFrom, TCM_GETCURSEL, 0, 0)));
        return 0;
    }
    // This branch runs only when findControl maps the notifying window to a control whose
    // companion it is, that is, to the edit box of a spinner.
    if (header.code == UDN_DELTAPOS && header.hwndFrom == control->companion) {
        const int direction = spinnerPressDirection(reinterpret_cast<const NMUPDOWN&>(header));
        // The name is copied before the handler runs, for the same reason as in onCommand.
        const std::string name = control->name;
        // A press that gives direction 0 raises nothing but is still answered with 1.
        if (direction != 0) raiseSpinnerPressed(name, direction);
        return 1;  // the spinner keeps its position
    }
    return 0;
}

LRESULT CALLBACK mainWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        // Menu and accelerator commands carry lParam 0 and are passed over.
        if (lParam) onCommand(wParam, lParam);
        return 0;
    case WM_NOTIFY: return onNotify(*reinterpret_cast<const NMHDR*>(lParam));
    case WM_DRAWITEM: {
        const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        // Only toggle buttons are drawn here; other owner-drawn items go on to DefWindowProcW.
        if (isToggleButton(item.hwndItem)) {
            drawToggleButton(item);
            return TRUE;
        }
        break;
    }
    case WM_CTLCOLORSTATIC: {
        auto label = reinterpret_cast<HWND>(lParam);
        // lParam is the control being painted. Returning its brush makes the system paint the
        // control's background with it.
        const RegisteredControl* control = findControl(label);
        // Labels, radio buttons and check boxes show the tab page or window beneath them.
        if (control && (control->description.kind == ControlKind::TransparentLabel ||
                        control->description.kind == ControlKind::RadioButton ||
                        control->description.kind == ControlKind::CheckBox))
            return reinterpret_cast<LRESULT>(paintTransparentLabelBackground(label, reinterpret_cast<HDC>(wParam)));
        break;
    }
    case WM_SETCURSOR:
        // Over the window and every control in it while a picture is made.
        if (isBusy()) {
            // Returning TRUE stops DefWindowProcW and the control from setting their own cursor.
            SetCursor(LoadCursorW(nullptr, IDC_WAIT));
            return TRUE;
        }
        break;
    case WM_CONTEXTMENU:
        // The coordinates are signed 16-bit values, and the casts keep them negative on a monitor
        // left of or above the primary one. When showContextMenu shows nothing, DefWindowProcW
        // gets the message.
        if (showContextMenu(reinterpret_cast<HWND>(wParam),
                            {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))}))
            return 0;
        break;
    // This uses break, not return: DefWindowProcW still gives the window the focus on activation,
    // which leads to WM_SETFOCUS below.
    case WM_ACTIVATE: noteFocusOnDeactivation(window, wParam); break;
    case WM_SETFOCUS:
        // When no noted control can take the focus, DefWindowProcW handles the message.
        if (giveFocusBack(window)) return 0;
        break;
    // These three messages serve delayed clipboard rendering: they render one offered format,
    // render all formats before the window goes, and forget the offer once another owner takes the
    // clipboard.
    case WM_RENDERFORMAT: renderClipboardFormat(static_cast<UINT>(wParam)); return 0;
    case WM_RENDERALLFORMATS: renderAllClipboardFormats(window); return 0;
    case WM_DESTROYCLIPBOARD: forgetClipboardOffer(); return 0;
    // The new DPI is in the low word of wParam, and lParam points to the suggested window
    // rectangle.
    case WM_DPICHANGED: onDpiChanged(window, LOWORD(wParam), *reinterpret_cast<const RECT*>(lParam)); return 0;
    case kGetDpiScaledSizeMessage:
        // The answer is written into the SIZE at lParam, and TRUE is returned afterwards.
        answerDpiScaledSize(window, static_cast<UINT>(wParam), *reinterpret_cast<SIZE*>(lParam));
        return TRUE;
    // Destroying the main window ends the message loop.
    case WM_DESTROY: PostQuitMessage(0); return 0;
    case WM_NCDESTROY:
        // The check against the registered handle means only the registered main window clears the
        // registry. WM_NCDESTROY arrives after its children have been destroyed.
        if (mainWindowHandle() == window) clearControlRegistry();
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// The executable's icon at the system's size for the given metrics, shared
// (never destroyed); the system's application icon when there is none.
HICON programIcon(int widthMetric, int heightMetric) {
    auto* icon =
        static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), kProgramIconName, IMAGE_ICON,
                                      GetSystemMetrics(widthMetric), GetSystemMetrics(heightMetric), LR_SHARED));
    return icon ? icon : LoadIconW(nullptr, IDI_APPLICATION);
}

void registerMainWindowClass() {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = mainWindowProcedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hIcon = programIcon(SM_CXICON, SM_CYICON);
    windowClass.hIconSm = programIcon(SM_CXSMICON, SM_CYSMICON);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // By the class-background convention, a system colour index plus one stands for that colour's
    // brush.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = kMainWindowClass;
    RegisterClassExW(&windowClass);
}

constexpr DWORD kMainWindowExStyle = WS_EX_CONTROLPARENT;

// The window's frame, hidden, centred on the screen at the size for the DPI
// of the monitor it is on; that DPI becomes the layout's.
HWND createFrameForDpi(const WindowDescription& description) {
    // The design size is recorded with the styles before the window exists. The size for the
    // actual DPI is later derived from it by mainWindowOuterSize.
    rememberDesignClientSize(description, kMainWindowStyle, kMainWindowExStyle);
    // The window is first centred at the design size. This only decides the monitor it lands on,
    // and that monitor's DPI then sets the final size and place.
    const POINT designPosition = centredWindowPosition(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN),
                                                       description.width, description.height);
    HWND window = CreateWindowExW(kMainWindowExStyle, kMainWindowClass, toWideText(description.title).c_str(),
                                  kMainWindowStyle, designPosition.x, designPosition.y, description.width,
                                  description.height, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!window) return nullptr;
    const UINT dpi = systemDpiOfWindow(window);
    useDpiForLayout(dpi);
    const SIZE outer = mainWindowOuterSize(dpi, kMainWindowStyle, kMainWindowExStyle);
    const POINT position =
        centredWindowPosition(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), outer.cx, outer.cy);
    // SWP_NOACTIVATE leaves the still-hidden window inactive until createMainWindow shows it.
    SetWindowPos(window, nullptr, position.x, position.y, outer.cx, outer.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    return window;
}

}  // namespace

// Halves the spare room on each axis with integer division. For example, a 1920×1080 screen and an
// 800×600 window give (560, 240). A window larger than the screen gets negative coordinates.
POINT centredWindowPosition(int screenWidth, int screenHeight, int windowWidth, int windowHeight) {
    return {(screenWidth - windowWidth) / 2, (screenHeight - windowHeight) / 2};
}

HWND createMainWindow(const WindowDescription& description) {
    initialiseHost();
    registerMainWindowClass();
    // The registry and the shown page are cleared before creation, so they hold only this window's
    // controls and state.
    clearControlRegistry();
    forgetShownPage();
    HWND window = createFrameForDpi(description);
    if (!window) return nullptr;
    registerMainWindow(window);
    SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(defaultControlFont()), FALSE);
    int id = kFirstControlId;
    // Starting with a kind that is not a radio button makes the first control always start a
    // group.
    ControlKind previousKind = ControlKind::TabControl;
    for (const ControlDescription& control : description.controls) {
        // Consecutive radio buttons form one group: choosing one clears the others.
        const bool groupStart = !(control.kind == ControlKind::RadioButton && previousKind == ControlKind::RadioButton);
        HWND companion = nullptr;
        // A control that fails to be created is not registered.
        if (HWND handle = createControl(window, control, id++, groupStart, companion))
            registerControl(handle, control, companion);
        previousKind = control.kind;
    }
    // Every control lies over the tab control, which is drawn beneath them;
    // the labels lie right above it, beneath the boxes they touch.
    for (const auto& control : registeredControls())
        if (control.description.kind == ControlKind::TransparentLabel)
            SetWindowPos(control.handle, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // Sending the tab control to the bottom after the labels puts it beneath them, and the labels
    // stay beneath every other control.
    if (HWND tabs = tabControl()) SetWindowPos(tabs, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // The created event is raised after every control is registered and before the window is
    // shown, so its handlers can address any control by name.
    raiseCreated();
    // The cues are hidden before the first show, so the window opens without focus rectangles
    // until a navigation key is used.
    hideFocusCuesUntilKeyUse(window);
    ShowWindow(window, SW_SHOWNORMAL);
    UpdateWindow(window);
    return window;
}

}  // namespace pixmora::host
