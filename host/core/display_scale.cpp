#include "host/core/display_scale.h"

#include "host/core/dpi_api.h"

namespace pixmora::host {
namespace {

UINT shownDpi = kDesignDpi;

// The screen's DPI: the whole system's on Windows before 10 1607.
UINT screenDpi() {
    HDC screen = GetDC(nullptr);
    const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSX) : 0;
    if (screen) ReleaseDC(nullptr, screen);
    return dpi > 0 ? static_cast<UINT>(dpi) : kDesignDpi;
}

// The frame around the client area at `dpi`: how far each outer edge lies
// beyond the client area's.
RECT frameAt(DWORD style, DWORD exStyle, UINT dpi) {
    RECT frame{};
    if (dpiapi::AdjustWindowRectExForDpi.available()) {
        dpiapi::AdjustWindowRectExForDpi(&frame, style, FALSE, exStyle, dpi);
        return frame;
    }
    // The system draws its frame at the screen's DPI; scaled for another one.
    AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    const UINT screen = screenDpi();
    return {MulDiv(frame.left, dpi, screen), MulDiv(frame.top, dpi, screen), MulDiv(frame.right, dpi, screen),
            MulDiv(frame.bottom, dpi, screen)};
}

}  // namespace

int scaledLength(int designLength, UINT dpi) { return MulDiv(designLength, dpi, kDesignDpi); }

RECT scaledPlace(const ControlDescription& control, UINT dpi) {
    return {scaledLength(control.left, dpi), scaledLength(control.top, dpi),
            scaledLength(control.left + control.width, dpi), scaledLength(control.top + control.height, dpi)};
}

UINT systemDpiOfWindow(HWND window) {
    const UINT dpi = dpiapi::GetDpiForWindow(window);
    return dpi > 0 ? dpi : screenDpi();
}

UINT mainWindowDpi() { return shownDpi; }
void setMainWindowDpi(UINT dpi) { shownDpi = dpi > 0 ? dpi : kDesignDpi; }

SIZE outerSizeForClient(SIZE client, DWORD style, DWORD exStyle, UINT dpi) {
    const RECT frame = frameAt(style, exStyle, dpi);
    return {client.cx + frame.right - frame.left, client.cy + frame.bottom - frame.top};
}

SIZE clientSizeForOuter(SIZE outer, DWORD style, DWORD exStyle, UINT dpi) {
    const RECT frame = frameAt(style, exStyle, dpi);
    return {outer.cx - (frame.right - frame.left), outer.cy - (frame.bottom - frame.top)};
}

bool messageFontAt(UINT dpi, LOGFONTW& font) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    if (dpiapi::SystemParametersInfoForDpi.available()) {
        if (!dpiapi::SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, dpi))
            return false;
        font = metrics.lfMessageFont;
        return true;
    }
    // The font at the screen's DPI, scaled for another one.
    if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) return false;
    font = metrics.lfMessageFont;
    font.lfHeight = MulDiv(font.lfHeight, dpi, screenDpi());
    return true;
}

}  // namespace pixmora::host
