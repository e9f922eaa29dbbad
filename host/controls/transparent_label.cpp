/*
 * Paints a static label's background from what lies beneath it. The first visible sibling lower in
 * z-order that wholly covers the label prints its client area into the label's device context. Its
 * origin is shifted so that the part under the label lands at the label's top-left. Without such a
 * sibling, the parent's class brush fills the label, or the button face colour when the class has
 * none.
 */
#include "host/controls/transparent_label.h"

#include <commctrl.h>

namespace pixmora::host {
namespace {

// The visible sibling below the label, in z-order, that covers the label's
// place (a tab control the label sits on); nullptr when there is none.
HWND siblingBeneath(HWND label, const RECT& labelRectangle) {
    for (HWND sibling = GetWindow(label, GW_HWNDNEXT); sibling; sibling = GetWindow(sibling, GW_HWNDNEXT)) {
        if (!IsWindowVisible(sibling)) continue;
        RECT rectangle;
        GetWindowRect(sibling, &rectangle);
        RECT overlap;
        // The overlap must equal the label's rectangle, so a sibling covering only part of the
        // label is passed over.
        if (IntersectRect(&overlap, &rectangle, &labelRectangle) && EqualRect(&overlap, &labelRectangle))
            return sibling;
    }
    return nullptr;
}

}  // namespace

HBRUSH paintTransparentLabelBackground(HWND label, HDC deviceContext) {
    RECT labelRectangle;
    GetWindowRect(label, &labelRectangle);
    RECT client;
    GetClientRect(label, &client);
    if (HWND beneath = siblingBeneath(label, labelRectangle)) {
        POINT origin{labelRectangle.left, labelRectangle.top};
        // Gives the label's top-left corner in the sibling's client coordinates.
        ScreenToClient(beneath, &origin);
        // The clip and viewport origin are saved and restored, so they do not reach the label's
        // own text drawing afterwards.
        const int saved = SaveDC(deviceContext);
        IntersectClipRect(deviceContext, client.left, client.top, client.right, client.bottom);
        // Shifting by minus that point draws the sibling's point, e.g. (40, 30), at the label's
        // (0, 0).
        SetViewportOrgEx(deviceContext, -origin.x, -origin.y, nullptr);
        SendMessageW(beneath, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(deviceContext), PRF_CLIENT | PRF_ERASEBKGND);
        RestoreDC(deviceContext, saved);
    } else {
        HWND parent = GetParent(label);
        auto brush = reinterpret_cast<HBRUSH>(GetClassLongPtrW(parent, GCLP_HBRBACKGROUND));
        FillRect(deviceContext, &client, brush ? brush : GetSysColorBrush(COLOR_BTNFACE));
    }
    SetBkMode(deviceContext, TRANSPARENT);
    // A hollow brush, so the label does not erase the background painted above.
    return static_cast<HBRUSH>(GetStockObject(HOLLOW_BRUSH));
}

}  // namespace pixmora::host
