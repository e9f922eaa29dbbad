#pragma once
// What the main window's handlers use to work on its controls, all addressed
// by the control's name (UTF-8, as its window description names it; a name no
// control has is reported, see host/core/control_registry.h):
//
//   readText(name) / writeText(name, text)   host/core/control_text.h
//       writeText raises the control's text-changed handler before it returns
//   readTickState(name)                       host/core/tick_state.h   1 when ticked
//   enableControl(name, enabled)              host/core/control_enabling.h
//   readColour(name)                          host/controls/colour_picker.h  0x00BBGGRR
//   writePicture(name, bytes)                 host/controls/picture_box.h  empty bytes clear
//   mainWindowHandle() / controlHandle(name)  host/core/control_registry.h
//   showMessage(text), askYesNo(text)         host/dialogs/message_box.h  askYesNo: true for 是
//   browseForFolder(owner, title)             host/dialogs/folder_dialog.h
//   textToNumber, numberToText                host/controls/number_text.h
#include "host/controls/colour_picker.h"
#include "host/core/control_enabling.h"
#include "host/core/control_registry.h"
#include "host/core/control_text.h"
#include "host/dialogs/folder_dialog.h"
#include "host/dialogs/message_box.h"
#include "host/controls/number_text.h"
#include "host/controls/picture_box.h"
#include "host/core/tick_state.h"
