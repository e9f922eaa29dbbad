#include "host/keyboard/keyboard_navigation.h"

#include <commctrl.h>

#include <algorithm>
#include <vector>

#include "host/core/control_registry.h"
#include "host/core/window_pages.h"
#include "host/keyboard/tab_order.h"

namespace pixmora::host {
namespace {

bool isDown(int key) { return (GetKeyState(key) & 0x8000) != 0; }

bool inMainWindow(HWND window) {
    HWND main = mainWindowHandle();
    return main && (window == main || IsChild(main, window));
}

// The system passes the change on to every control when the cues were hidden
// and does nothing when they show already.
void showFocusCues() { SendMessageW(mainWindowHandle(), WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0); }

bool isTicked(HWND button) { return SendMessageW(button, BM_GETCHECK, 0, 0) == BST_CHECKED; }

// Consecutive radio buttons form one group (as the window creates them); Tab
// stops at the ticked one, or at the first when none is ticked.
bool isPassedOverRadio(const std::vector<RegisteredControl>& controls, std::size_t index) {
    auto isRadio = [&](std::size_t i) { return controls[i].description.kind == ControlKind::RadioButton; };
    if (!isRadio(index) || isTicked(controls[index].handle)) return false;
    std::size_t first = index;
    while (first > 0 && isRadio(first - 1)) --first;
    std::size_t end = index + 1;
    while (end < controls.size() && isRadio(end)) ++end;
    for (std::size_t i = first; i < end; ++i)
        if (isTicked(controls[i].handle)) return true;
    return index != first;
}

// The controls with the tab-stop style, and the tab control, on which the
// arrow keys choose the page.
bool isTabStop(const std::vector<RegisteredControl>& controls, std::size_t index) {
    HWND window = controls[index].handle;
    if (!IsWindowVisible(window) || !IsWindowEnabled(window)) return false;
    if (controls[index].description.kind == ControlKind::TabControl) return true;
    return (GetWindowLongPtrW(window, GWL_STYLE) & WS_TABSTOP) && !isPassedOverRadio(controls, index);
}

PlacedControl placed(const RegisteredControl& control) {
    PlacedControl result{control.handle, {}, control.description.kind == ControlKind::TabControl};
    GetWindowRect(control.handle, &result.place);
    MapWindowPoints(nullptr, mainWindowHandle(), reinterpret_cast<POINT*>(&result.place), 2);
    return result;
}

// The tab stops in reading order, with the focused control among them even
// when it is not one, so that Tab goes on from where the focus is.
std::vector<HWND> tabOrderFrom(HWND focused) {
    const std::vector<RegisteredControl>& controls = registeredControls();
    std::vector<PlacedControl> candidates;
    for (std::size_t i = 0; i < controls.size(); ++i)
        if (controls[i].handle == focused || isTabStop(controls, i)) candidates.push_back(placed(controls[i]));
    return readingOrder(candidates);
}

void focusControl(HWND control) {
    SetFocus(control);
    // As the dialog manager does: an edit box reached with Tab has its text selected.
    if (SendMessageW(control, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) SendMessageW(control, EM_SETSEL, 0, -1);
}

bool moveFocus(bool backwards) {
    const RegisteredControl* current = findControl(GetFocus());
    HWND focused = current && IsWindowVisible(current->handle) ? current->handle : nullptr;
    const std::vector<HWND> order = tabOrderFrom(focused);
    if (order.empty()) return true;
    const auto at = std::find(order.begin(), order.end(), focused);
    std::size_t next;
    if (at == order.end())
        next = backwards ? order.size() - 1 : 0;
    else
        next = (static_cast<std::size_t>(at - order.begin()) + (backwards ? order.size() - 1 : 1)) % order.size();
    showFocusCues();
    focusControl(order[next]);
    return true;
}

HWND tabControl() {
    for (const auto& control : registeredControls())
        if (control.description.kind == ControlKind::TabControl) return control.handle;
    return nullptr;
}

bool switchPage(bool backwards) {
    const int count = static_cast<int>(SendMessageW(tabControl(), TCM_GETITEMCOUNT, 0, 0));
    if (count <= 0) return true;
    showFocusCues();
    selectPage((currentPage() + (backwards ? count - 1 : 1)) % count);
    return true;
}

// Enter on a push button or on the toggle clicks it, as Space does.
bool pressFocusedButton(const MSG& message) {
    const RegisteredControl* control = findControl(GetFocus());
    if (!control || control->handle != GetFocus()) return false;
    const ControlKind kind = control->description.kind;
    if (kind != ControlKind::Button && kind != ControlKind::ToggleCheckBox) return false;
    // Held down, the key repeats: one click per press.
    if (message.lParam & (1 << 30)) return true;
    SendMessageW(mainWindowHandle(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(control->handle), BN_CLICKED),
                 reinterpret_cast<LPARAM>(control->handle));
    return true;
}

bool wantsTab(const MSG& message) {
    return SendMessageW(message.hwnd, WM_GETDLGCODE, VK_TAB, reinterpret_cast<LPARAM>(&message)) & DLGC_WANTTAB;
}

}  // namespace

bool runNavigationKey(const MSG& message) {
    if (message.message != WM_KEYDOWN || !inMainWindow(message.hwnd) || isDown(VK_MENU)) return false;
    const bool control = isDown(VK_CONTROL), shift = isDown(VK_SHIFT);
    switch (message.wParam) {
    case VK_TAB:
        if (control) return switchPage(shift);
        if (wantsTab(message)) return false;
        return moveFocus(shift);
    case VK_NEXT:
    case VK_PRIOR:
        if (!control) return false;
        return switchPage(message.wParam == VK_PRIOR);
    case VK_RETURN: return !control && !shift && pressFocusedButton(message);
    // Nothing in the main window is cancelled or closed by Escape.
    case VK_ESCAPE: return true;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN: showFocusCues(); return false;
    }
    return false;
}

void hideFocusCuesUntilKeyUse(HWND window) {
    SendMessageW(window, WM_CHANGEUISTATE, MAKEWPARAM(UIS_SET, UISF_HIDEFOCUS), 0);
}

}  // namespace pixmora::host
