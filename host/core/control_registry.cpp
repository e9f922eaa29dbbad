/*
 * Keeps the main window's handle and a list of controls in creation order, searched one by one by
 * handle or by name. A name lookup that finds nothing goes to the unknown-name handler. Without
 * one, it goes to the debugger output and an assertion. clearControlRegistry empties both before a
 * window is built.
 */
#include "host/core/control_registry.h"

#include <cassert>
#include <utility>

#include "base/text_conversion.h"

namespace pixmora::host {
namespace {

HWND mainWindow = nullptr;

// A function-local static, made on first use.
std::vector<RegisteredControl>& controls() {
    static std::vector<RegisteredControl> list;
    return list;
}

UnknownControlNameHandler& unknownNameHandler() {
    static UnknownControlNameHandler handler;
    return handler;
}

void reportUnknownName(std::string_view name) {
    if (const UnknownControlNameHandler& handler = unknownNameHandler()) {
        handler(name);
        return;
    }
    const std::wstring line = L"Pixmora: no control is named \"" + toWideText(name) + L"\"\n";
    OutputDebugStringW(line.c_str());
    // Without assertions (NDEBUG), only the debugger output remains.
    assert(!"a control was looked up by a name that no control of the window has");
}

}  // namespace

void clearControlRegistry() {
    mainWindow = nullptr;
    controls().clear();
}

void registerMainWindow(HWND window) { mainWindow = window; }

void registerControl(HWND handle, const ControlDescription& description, HWND companion) {
    controls().push_back({description.name, handle, description, companion});
}

HWND mainWindowHandle() { return mainWindow; }

HWND controlHandle(std::string_view name) {
    const RegisteredControl* control = findControl(name);
    return control ? control->handle : nullptr;
}

const RegisteredControl* findControl(HWND handle) {
    if (!handle) return nullptr;
    for (const auto& control : controls())
        if (control.handle == handle || control.companion == handle) return &control;
    return nullptr;
}

const RegisteredControl* findControl(std::string_view name) {
    // When two controls share a name, the first one registered is found.
    for (const auto& control : controls())
        if (control.name == name) return &control;
    reportUnknownName(name);
    return nullptr;
}

UnknownControlNameHandler setUnknownControlNameHandler(UnknownControlNameHandler handler) {
    // Hands back the previous handler, so a caller can restore it later.
    return std::exchange(unknownNameHandler(), std::move(handler));
}

const std::vector<RegisteredControl>& registeredControls() { return controls(); }

}  // namespace pixmora::host
