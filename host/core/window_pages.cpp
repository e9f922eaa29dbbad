/*
 * Tracks which tab page is shown and sets the registered controls' visibility to match. selectPage
 * first moves the tab control's selection, then showPage shows or hides each control and its
 * companion window.
 */
#include "host/core/window_pages.h"

#include <commctrl.h>

#include "host/core/control_registry.h"

namespace pixmora::host {
namespace {

int shownPage = 0;

}  // namespace

HWND tabControl() {
    for (const auto& control : registeredControls())
        if (control.description.kind == ControlKind::TabControl) return control.handle;
    return nullptr;
}

void showPage(int page) {
    shownPage = page;
    HWND focus = GetFocus();
    bool focusHidden = false;
    for (const auto& control : registeredControls()) {
        // Controls on kAllPages are left as they are, so a page switch never hides or shows them.
        if (control.description.page == kAllPages) continue;
        const bool visible = control.description.page == page;
        for (HWND window : {control.handle, control.companion}) {
            if (!window) continue;
            // The focus was read before any window was hidden, so this compares against the window
            // that held it when the switch began.
            if (!visible && window == focus) focusHidden = true;
            ShowWindow(window, visible ? SW_SHOWNA : SW_HIDE);
        }
    }
    if (focusHidden) SetFocus(tabControl());
}

void selectPage(int page) {
    if (HWND tabs = tabControl()) SendMessageW(tabs, TCM_SETCURSEL, static_cast<WPARAM>(page), 0);
    showPage(page);
}

int currentPage() { return shownPage; }

void forgetShownPage() { shownPage = 0; }

}  // namespace pixmora::host
