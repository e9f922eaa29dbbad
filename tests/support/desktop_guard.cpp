#include "tests/support/desktop_guard.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <cstring>

namespace pixmora::testing {
namespace {

HHOOK hook = nullptr;
bool reported = false;

bool report(const char* what) {
    if (reported) return true;
    reported = true;
    ADD_FAILURE() << "this test program " << what
                  << " on the display that ctest shares between two programs: give it the desktop lock "
                     "(pixmora_on_desktop in its CMakeLists.txt)";
    return true;
}

// Activation and focus are what another program's window test loses; a
// visible top-level window is caught as it is made, before either. Each is
// also refused (a non-zero answer), so the forgotten lock fails this program
// without disturbing the one beside it.
LRESULT CALLBACK watchWindows(int code, WPARAM wParam, LPARAM lParam) {
    bool refuse = false;
    if (code == HCBT_ACTIVATE) refuse = report("activates a window");
    if (code == HCBT_SETFOCUS) refuse = report("moves the keyboard focus");
    if (code == HCBT_CREATEWND) {
        const CREATESTRUCTW* made = reinterpret_cast<CBT_CREATEWNDW*>(lParam)->lpcs;
        if ((made->style & WS_VISIBLE) && !(made->style & WS_CHILD)) refuse = report("shows a window");
    }
    return refuse ? 1 : CallNextHookEx(nullptr, code, wParam, lParam);
}

bool onSharedDesktop() {
    const char* desktop = std::getenv("PIXMORA_DESKTOP");
    return desktop && std::strcmp(desktop, "shared") == 0;
}

}  // namespace

DesktopGuard::DesktopGuard() {
    if (onSharedDesktop()) hook = SetWindowsHookExW(WH_CBT, watchWindows, nullptr, GetCurrentThreadId());
}

DesktopGuard::~DesktopGuard() {
    if (hook) UnhookWindowsHookEx(hook);
    hook = nullptr;
}

}  // namespace pixmora::testing
