/*
 * Loads the common-control classes the window uses (standard, tab and up-down) and registers the
 * window classes of the picture box and the colour picker.
 */
#include "host/window/host_setup.h"

#include <windows.h>
#include <commctrl.h>

#include "host/controls/colour_picker.h"
#include "host/controls/picture_box.h"

namespace pixmora::host {

void initialiseHost() {
    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = sizeof controls;
    controls.dwICC = ICC_STANDARD_CLASSES | ICC_TAB_CLASSES | ICC_UPDOWN_CLASS;
    InitCommonControlsEx(&controls);
    registerPictureBoxClass();
    registerColourPickerClass();
}

}  // namespace pixmora::host
