#pragma once
// The up-down control beside an edit box, in manual mode: it never changes
// the text itself and only reports presses, +1 for the increase arrow and -1
// for the decrease arrow.
#include <windows.h>
#include <commctrl.h>

namespace pixmora::host {

// The spinner's width inside the edit box's place, at 96 DPI.
inline constexpr int kSpinnerWidth = 18;

// Creates the spinner, `spinnerWidth` wide, at the right end of `place` for
// the edit box `buddy`, which is narrowed to leave room for it.
HWND createSpinner(HWND parent, HWND buddy, const RECT& place, int minimum, int maximum,
                   int spinnerWidth = kSpinnerWidth);
// Puts the edit box and its spinner in `place` again (a new size or DPI):
// the spinner at the right end, the edit box in the rest.
void arrangeSpinner(HWND buddy, HWND spinner, const RECT& place, int spinnerWidth);

// Answers UDN_DELTAPOS: the press's direction (+1 or -1, 0 when none), and
// the change is refused so the spinner keeps its position.
int spinnerPressDirection(const NMUPDOWN& notice);

}  // namespace pixmora::host
