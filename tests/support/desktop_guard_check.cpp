// Shows a window as a window test would, but on the display ctest shares: the
// test main's guard must refuse the window and fail the test, naming the fix
// (the ctest entry expects that message).
#include <gtest/gtest.h>
#include <windows.h>

TEST(DesktopGuard, AWindowShownOnTheSharedDisplayIsRefusedAndFailsTheTest) {
    HWND window = CreateWindowExW(0, L"STATIC", L"shown", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100, nullptr,
                                  nullptr, nullptr, nullptr);
    EXPECT_EQ(window, nullptr) << "the window was made and shown";
    if (window) DestroyWindow(window);
}
