// Test programs start GDI+ once, as the program's entry sequence does. A
// control looked up by a name that the main window does not have fails the
// running test, naming the control, instead of reading an empty text.
#include <gtest/gtest.h>

#include <string_view>

#include "host/control_registry.h"
#include "state/startup.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    pixmora::host::setUnknownControlNameHandler(
        [](std::string_view name) { ADD_FAILURE() << "no control of the main window is named \"" << name << "\""; });
    pixmora::startGdiplus();
    return RUN_ALL_TESTS();
}
