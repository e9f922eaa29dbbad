#pragma once
// The controls of the main window, addressed by their names (UTF-8).
#include <windows.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "host/core/window_description.h"

namespace pixmora::host {

struct RegisteredControl {
    std::string name;
    HWND handle = nullptr;
    ControlDescription description;
    HWND companion = nullptr;  // a second window that belongs to the control (the spinner of an edit box)
};

// Forgets every control and the main window (before a window is built).
void clearControlRegistry();
void registerMainWindow(HWND window);
void registerControl(HWND handle, const ControlDescription& description, HWND companion = nullptr);

// The native handle of the main window; nullptr before it is created.
HWND mainWindowHandle();
// The native handle of a named control; nullptr for an unknown name, which is
// reported (see below).
HWND controlHandle(std::string_view name);
// The control with this handle (or companion), or nullptr.
const RegisteredControl* findControl(HWND handle);
// The control with this name, or nullptr. Every access by name comes here
// (texts, pictures, tick states, colours, handles), so an unknown name is
// reported here, once per lookup.
const RegisteredControl* findControl(std::string_view name);
// Every control, in creation order.
const std::vector<RegisteredControl>& registeredControls();

// A lookup by a name that no registered control has is a programming error: a
// misspelt name, or a control looked up before its window was built or after
// it was destroyed. The lookup still gives nullptr, so the caller reads an
// empty text and writes nowhere, and the error goes to the handler set here.
// With no handler, it is written to the debugger's output and, in builds with
// assertions, stops the program at the assertion. The test programs set a
// handler that fails the running test.
using UnknownControlNameHandler = std::function<void(std::string_view name)>;
// Sets the handler (an empty one restores the default) and gives the previous one.
UnknownControlNameHandler setUnknownControlNameHandler(UnknownControlNameHandler handler);

}  // namespace pixmora::host
