// The display scale's measures: the design's places scaled edge by edge, and
// the stand-ins for the per-monitor functions that Windows before 10 1607
// lacks.
#include <gtest/gtest.h>

#include <windows.h>

#include "host/core/display_scale.h"
#include "host/core/dpi_api.h"
#include "host/window/main_window.h"

namespace pixmora::host {
namespace {

ControlDescription placedAt(int left, int top, int width, int height) {
    ControlDescription control;
    control.left = left;
    control.top = top;
    control.width = width;
    control.height = height;
    return control;
}

struct PlaceCase {
    int left, top, width, height;
    UINT dpi;
    RECT expected;
};

TEST(ScaledPlace, ScalesEachEdgeSoNeighboursStillTouch) {
    const PlaceCase cases[] = {
        {9, 102, 176, 184, 96, {9, 102, 185, 286}},
        {9, 102, 176, 184, 144, {14, 153, 278, 429}},  // 13.5 rounds up
        {9, 102, 176, 184, 120, {11, 128, 231, 358}},
        {832, 48, 66, 32, 192, {1664, 96, 1796, 160}},
    };
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(c.dpi);
        const RECT place = scaledPlace(placedAt(c.left, c.top, c.width, c.height), c.dpi);
        EXPECT_TRUE(EqualRect(&place, &c.expected))
            << place.left << "," << place.top << "," << place.right << "," << place.bottom;
    }
    // Two boxes side by side with no gap, at a scale where widths alone would
    // round apart: the right edge of one is the left edge of the other.
    for (UINT dpi : {120u, 144u, 168u}) {
        const RECT first = scaledPlace(placedAt(3, 0, 7, 5), dpi);
        const RECT second = scaledPlace(placedAt(10, 0, 7, 5), dpi);
        EXPECT_EQ(first.right, second.left) << dpi;
    }
}

// Every per-monitor function unbound while the object lives, as on Windows 8.1.
class WithoutPerMonitorFunctions {
public:
    WithoutPerMonitorFunctions()
        : window_(dpiapi::GetDpiForWindow.rebind(nullptr)),
          frame_(dpiapi::AdjustWindowRectExForDpi.rebind(nullptr)),
          font_(dpiapi::SystemParametersInfoForDpi.rebind(nullptr)) {}
    ~WithoutPerMonitorFunctions() {
        dpiapi::GetDpiForWindow.rebind(window_);
        dpiapi::AdjustWindowRectExForDpi.rebind(frame_);
        dpiapi::SystemParametersInfoForDpi.rebind(font_);
    }

private:
    dpiapi::GetDpiForWindowFunction window_;
    dpiapi::AdjustWindowRectExForDpiFunction frame_;
    dpiapi::SystemParametersInfoForDpiFunction font_;
};

struct Measures {
    UINT dpi;
    SIZE outer;
    LONG fontHeight;
};

Measures measuresAt(UINT dpi) {
    LOGFONTW font{};
    EXPECT_TRUE(messageFontAt(dpi, font));
    return {systemDpiOfWindow(GetDesktopWindow()), outerSizeForClient({933, 724}, kMainWindowStyle, 0, dpi),
            font.lfHeight};
}

TEST(DisplayScale, OlderWindowsGetTheScreensDpiFrameAndFont) {
    HDC screen = GetDC(nullptr);
    const auto screenDpi = static_cast<UINT>(GetDeviceCaps(screen, LOGPIXELSX));
    ReleaseDC(nullptr, screen);
    ASSERT_TRUE(dpiapi::AdjustWindowRectExForDpi.available());
    const Measures perMonitor = measuresAt(screenDpi);
    Measures fallback{};
    {
        WithoutPerMonitorFunctions older;
        fallback = measuresAt(screenDpi);
    }
    // At the screen's own DPI the stand-ins give what the system's functions do.
    EXPECT_EQ(fallback.dpi, screenDpi);
    EXPECT_EQ(fallback.dpi, perMonitor.dpi);
    EXPECT_EQ(fallback.outer.cx, perMonitor.outer.cx);
    EXPECT_EQ(fallback.outer.cy, perMonitor.outer.cy);
    EXPECT_EQ(fallback.fontHeight, perMonitor.fontHeight);
    // At twice that DPI they scale the frame and the font.
    WithoutPerMonitorFunctions older;
    const Measures doubled = measuresAt(2 * screenDpi);
    EXPECT_EQ(doubled.outer.cx - 933, 2 * (fallback.outer.cx - 933));
    EXPECT_EQ(doubled.fontHeight, 2 * fallback.fontHeight);
}

}  // namespace
}  // namespace pixmora::host
