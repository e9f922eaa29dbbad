/*
 * Finds the window under a screen point. It starts from WindowFromPoint and, for a child window,
 * compares it with its later visible siblings, picking the smallest one that contains the point.
 */
#include "host/core/window_under_mouse.h"

namespace pixmora::host {
namespace {

long long area(const RECT& rectangle) {
    // Widened to long long before multiplying, so a large rectangle's area does not overflow int.
    return static_cast<long long>(rectangle.right - rectangle.left) * (rectangle.bottom - rectangle.top);
}

}  // namespace

size_t smallestContainingRectangle(const std::vector<RECT>& rectangles, POINT point) {
    size_t best = 0;
    // Only a strictly smaller area replaces the best. Example: areas 5000 at index 0, then 200 and
    // 200 both containing the point, give index 1.
    for (size_t i = 1; i < rectangles.size(); ++i)
        if (PtInRect(&rectangles[i], point) && area(rectangles[i]) < area(rectangles[best])) best = i;
    return best;
}

HWND windowAtPoint(POINT point) {
    HWND window = WindowFromPoint(point);
    // A null result or a top-level window is returned unchanged; only a child window is compared
    // with its siblings.
    if (!window || !(GetWindowLongW(window, GWL_STYLE) & WS_CHILD)) return window;
    std::vector<HWND> windows{window};
    std::vector<RECT> rectangles(1);
    GetWindowRect(window, &rectangles[0]);
    // GW_HWNDNEXT moves down the z-order, so only siblings below the found window are compared.
    for (HWND sibling = GetWindow(window, GW_HWNDNEXT); sibling; sibling = GetWindow(sibling, GW_HWNDNEXT)) {
        if (!IsWindowVisible(sibling)) continue;
        RECT rectangle;
        GetWindowRect(sibling, &rectangle);
        windows.push_back(sibling);
        rectangles.push_back(rectangle);
    }
    return windows[smallestContainingRectangle(rectangles, point)];
}

HWND windowUnderMouse() {
    POINT point;
    if (!GetCursorPos(&point)) return nullptr;
    return windowAtPoint(point);
}

}  // namespace pixmora::host
