// Test programs start GDI+ once, as the program's entry sequence does. A
// control looked up by a name that the main window does not have fails the
// running test, naming the control, instead of reading an empty text. Each
// program has a registry key of its own for the user's settings, so its
// window starts clean and it never touches the user's or another program's,
// and a program that shows windows without the desktop lock fails.
#include <gtest/gtest.h>

#include <cstdio>
#include <string_view>

#include "host/core/control_registry.h"
#include "state/startup.h"
#include "tests/support/desktop_guard.h"
#include "tests/support/private_user_registry.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    pixmora::host::setUnknownControlNameHandler(
        [](std::string_view name) { ADD_FAILURE() << "no control of the main window is named \"" << name << "\""; });
    pixmora::startGdiplus();
    const pixmora::testing::PrivateUserRegistry registry;
    if (!registry.active()) {
        std::fprintf(stderr, "the test program's own HKEY_CURRENT_USER could not be made\n");
        return 1;
    }
    const pixmora::testing::DesktopGuard desktop;
    return RUN_ALL_TESTS();
}
