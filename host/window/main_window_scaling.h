#pragma once
// The main window at its monitor's DPI: the layout table is designed for
// 96 DPI, and the window, its controls and their fonts are scaled from it
// when the window is made and whenever it moves to a monitor of another DPI.
#include <windows.h>

#include "host/core/window_description.h"

namespace pixmora::host {

// WM_GETDPISCALEDSIZE of Windows 10 1703, which the headers of Windows 7 lack.
inline constexpr UINT kGetDpiScaledSizeMessage = 0x02E4;

// The padding round a tab's caption at 96 DPI, across and up and down: the
// tab control's own default there.
inline constexpr SIZE kDesignTabPadding{6, 3};
// Gives the tab control the design's padding scaled to `dpi` (the control
// itself keeps its 96-DPI padding at every DPI); its items take it when they
// are laid out next, as after a new font.
void scaleTabPadding(HWND tabControl, UINT dpi);

// Remembers the window's client size of the design (its outer size at 96 DPI
// less the frame at 96 DPI), which every other size is scaled from.
void rememberDesignClientSize(const WindowDescription& description, DWORD style, DWORD exStyle);
// The window's outer size at `dpi`: the design's client size scaled, with
// the frame the system draws at that DPI.
SIZE mainWindowOuterSize(UINT dpi, DWORD style, DWORD exStyle);

// Makes `dpi` the DPI of the layout and of the control fonts (before the
// controls are created).
void useDpiForLayout(UINT dpi);
// Puts every registered control at its place for `dpi`, with the fonts for
// it; the fonts used before are deleted once no control uses them.
void layOutControlsFor(HWND window, UINT dpi);

// WM_DPICHANGED: the window takes the system's suggested rectangle and its
// controls are laid out for the new DPI.
void onDpiChanged(HWND window, UINT dpi, const RECT& suggested);
// WM_GETDPISCALEDSIZE: the exact outer size for the new DPI, so that the
// suggested rectangle that follows holds the scaled client area.
void answerDpiScaledSize(HWND window, UINT dpi, SIZE& size);

}  // namespace pixmora::host
