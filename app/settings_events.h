#pragma once
// The main window's settings are written to the registry as they change: the
// thickness and count boxes' texts, the colour, the edge-bar toggle, the
// arrangement, "保持比例" and "去除重叠"; and the folder each time one is chosen with
// "选择保存位置" on either tab.
namespace pixmora {

// Attaches the handlers that remember the settings as they change.
void attachSettingsEvents();

// The settings the window shows, remembered (app/remembered_settings.h).
void rememberShownSettings();

// An arrangement chosen: "去除重叠" is enabled for 横拼 and 竖拼, disabled for
// 田字拼, and the settings are remembered.
void rememberArrangement();

// "选择保存位置" on each tab: chooses a folder as before, and remembers it.
void chooseJoinOutputAndRemember();
void chooseSplitOutputAndRemember();

}  // namespace pixmora
