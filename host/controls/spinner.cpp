#include "host/controls/spinner.h"

namespace pixmora::host {
namespace {

// At most half the place: a narrow edit box keeps room for its text.
int fittedSpinnerWidth(const RECT& place, int spinnerWidth) {
    const int width = place.right - place.left;
    return width > spinnerWidth ? spinnerWidth : width / 2;
}

}  // namespace

void arrangeSpinner(HWND buddy, HWND spinner, const RECT& place, int spinnerWidth) {
    const int height = place.bottom - place.top;
    const int width = fittedSpinnerWidth(place, spinnerWidth);
    SetWindowPos(buddy, nullptr, place.left, place.top, place.right - place.left - width, height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    if (spinner)
        SetWindowPos(spinner, nullptr, place.right - width, place.top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

HWND createSpinner(HWND parent, HWND buddy, const RECT& place, int minimum, int maximum, int spinnerWidth) {
    const int width = fittedSpinnerWidth(place, spinnerWidth);
    HWND spinner =
        CreateWindowExW(0, UPDOWN_CLASSW, L"", WS_CHILD | WS_VISIBLE | UDS_ARROWKEYS, place.right - width, place.top,
                        width, place.bottom - place.top, parent, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!spinner) return nullptr;
    // The buddy only lends the arrow keys; without UDS_SETBUDDYINT the
    // spinner never writes its text.
    SendMessageW(spinner, UDM_SETBUDDY, reinterpret_cast<WPARAM>(buddy), 0);
    arrangeSpinner(buddy, spinner, place, spinnerWidth);
    SendMessageW(spinner, UDM_SETRANGE32, static_cast<WPARAM>(minimum), static_cast<LPARAM>(maximum));
    // The position is never changed: kept in the middle, neither arrow is
    // ever at a limit, so every press is reported.
    SendMessageW(spinner, UDM_SETPOS32, 0, static_cast<LPARAM>(minimum + (maximum - minimum) / 2));
    return spinner;
}

int spinnerPressDirection(const NMUPDOWN& notice) {
    if (notice.iDelta > 0) return 1;
    if (notice.iDelta < 0) return -1;
    return 0;
}

}  // namespace pixmora::host
