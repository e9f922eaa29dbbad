/*
 * Drives the program's real main window from tests. mainWindow reuses the window while host still
 * reports it and otherwise starts the program again. The other helpers find controls by name, move
 * the pointer, and read back colours drawn on screen to compare them with expected ARGB values.
 */
#include "tests/support/main_window_fixture.h"

#include "host/core/control_registry.h"
#include "host/window/main_window.h"
#include "host/window/message_loop.h"
#include "app/entry_sequence.h"
#include "tests/support/test_pictures.h"

namespace pixmora::testing {

HWND mainWindow() {
    HWND window = host::mainWindowHandle();
    // A null or destroyed handle falls through to startProgram; pumping afterwards lets the new
    // window handle its queued start-up messages first.
    if (window && IsWindow(window)) return window;
    window = startProgram();
    SetForegroundWindow(window);
    pumpMessages();
    return window;
}

void pumpMessages() { host::processPendingMessages(); }

RECT controlRectangle(std::string_view name) {
    RECT rectangle{};
    HWND control = host::controlHandle(name);
    // An unknown control name yields an all-zero rectangle.
    if (!control) return rectangle;
    GetWindowRect(control, &rectangle);
    // The RECT is treated as two POINTs and converted from screen coordinates to the main window's
    // client coordinates.
    MapWindowPoints(nullptr, host::mainWindowHandle(), reinterpret_cast<POINT*>(&rectangle), 2);
    return rectangle;
}

POINT controlCentreOnScreen(std::string_view name) {
    RECT rectangle{};
    GetWindowRect(host::controlHandle(name), &rectangle);
    // Integer midpoint: left 10 and right 21 give 15.
    return {(rectangle.left + rectangle.right) / 2, (rectangle.top + rectangle.bottom) / 2};
}

// The system may refuse or clip the move, so the position is read back.
bool movePointer(POINT point) {
    SetCursorPos(point.x, point.y);
    pumpMessages();
    POINT now{};
    GetCursorPos(&now);
    return now.x == point.x && now.y == point.y;
}

COLORREF shownColour(HWND control, int x, int y) {
    // The control is repainted synchronously so GetPixel reads current drawing.
    RedrawWindow(control, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    HDC dc = GetDC(control);
    const COLORREF colour = GetPixel(dc, x, y);
    ReleaseDC(control, dc);
    return colour;
}

bool closeTo(COLORREF colour, std::uint32_t argb) {
    // COLORREF keeps red in its low byte; it is rebuilt as opaque 0xAARRGGBB, so RGB(255,0,0)
    // becomes 0xFFFF0000.
    return colourDistance(0xFF000000u | (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour),
                          argb) <= 8;
}

std::uint32_t overBoxBackground(std::uint32_t rgb, std::uint32_t alpha) {
    const COLORREF background = GetSysColor(COLOR_BTNFACE);
    // Channel 0 of 0xRRGGBB is blue, so the background is listed blue first.
    const std::uint32_t under[3] = {GetBValue(background), GetGValue(background), GetRValue(background)};
    std::uint32_t result = 0xFF000000u;
    for (int channel = 0; channel < 3; ++channel) {
        const std::uint32_t over = (rgb >> (8 * channel)) & 0xFF;
        // Rounded blend: over 255, under 240 and alpha 128 give (32640 + 30480 + 127) / 255 = 248.
        result |= ((over * alpha + under[channel] * (255 - alpha) + 127) / 255) << (8 * channel);
    }
    return result;
}

}  // namespace pixmora::testing
