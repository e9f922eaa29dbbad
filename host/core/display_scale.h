#pragma once
// The main window's display scale: its dots per inch, and the system's
// measures at a given DPI. Windows 10 1607 and later give them per monitor;
// on older Windows the screen's DPI, the same for every monitor, stands in.
#include <windows.h>

#include "host/core/window_description.h"

namespace pixmora::host {

// The DPI the layout table is designed for.
inline constexpr UINT kDesignDpi = 96;

// A length of the design scaled to `dpi`, rounded to the nearest pixel.
int scaledLength(int designLength, UINT dpi);
// The control's place at `dpi`: each edge is scaled on its own, so controls
// that touch in the design still touch.
RECT scaledPlace(const ControlDescription& control, UINT dpi);

// The DPI of the monitor the window is on, as the system tells the window.
UINT systemDpiOfWindow(HWND window);
// The DPI the main window is laid out for now (kDesignDpi before it exists).
UINT mainWindowDpi();
void setMainWindowDpi(UINT dpi);

// The outer size of a window whose client area is `client` at `dpi`, with the
// frame the system draws at that DPI.
SIZE outerSizeForClient(SIZE client, DWORD style, DWORD exStyle, UINT dpi);
// The client size of a window of outer size `outer` at `dpi`.
SIZE clientSizeForOuter(SIZE outer, DWORD style, DWORD exStyle, UINT dpi);

// The system's message font at `dpi`; false when it cannot be read.
bool messageFontAt(UINT dpi, LOGFONTW& font);

}  // namespace pixmora::host
