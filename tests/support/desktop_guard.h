#pragma once
// ctest runs two test programs at once on one virtual display. A program that
// shows a window or moves the focus must hold the "desktop" lock (or have a
// display of its own), or its window takes the focus from the other's. ctest
// tells each program which it is (PIXMORA_DESKTOP=shared or locked, set by
// tests/CMakeLists.txt); a program on the shared desktop watches its main
// thread, and the first window it shows or focuses fails the running test,
// naming the fix. Run by hand, without the variable, nothing is watched.
namespace pixmora::testing {

class DesktopGuard {
public:
    DesktopGuard();
    ~DesktopGuard();
    DesktopGuard(const DesktopGuard&) = delete;
    DesktopGuard& operator=(const DesktopGuard&) = delete;
};

}  // namespace pixmora::testing
