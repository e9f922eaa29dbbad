#pragma once
// The remembered settings as the main window shows them: put into its
// description before it is made, so it opens with them, and read back from its
// controls when one of them changes.
#include "host/core/window_description.h"
#include "app/remembered_settings.h"

namespace pixmora {

// The description with the settings' texts, ticks and colour; with a folder,
// each output box holds a fresh file name in it, as choosing that folder with
// "选择保存位置" gives.
host::WindowDescription describedWithSettings(host::WindowDescription description, const WindowSettings& settings);

// The settings the controls show now (the folder left empty). A thickness or a
// count box whose number lies outside its range, or is not whole, gives that
// setting's default.
WindowSettings shownSettings();

}  // namespace pixmora
