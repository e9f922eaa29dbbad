/*
 * Reads and writes control texts by name, converting between UTF-8 and wide text. While
 * SetWindowTextW runs, a write lists its control as being written, so isBeingWritten can tell the
 * program's own writes from other changes. The write then raises the text-changed event itself.
 */
#include "host/core/control_text.h"

#include <algorithm>
#include <vector>

#include "host/core/control_events.h"
#include "host/core/control_registry.h"
#include "base/text_conversion.h"

namespace pixmora::host {
namespace {

std::vector<HWND>& controlsBeingWritten() {
    static std::vector<HWND> list;
    return list;
}

}  // namespace

std::string windowText(HWND window) {
    if (!window) return {};
    const int length = GetWindowTextLengthW(window);
    // One extra character for the terminator, so an empty text still has room.
    std::wstring buffer(static_cast<size_t>(std::max(length, 0)) + 1, L'\0');
    const int copied = GetWindowTextW(window, buffer.data(), static_cast<int>(buffer.size()));
    // Keeps only what was copied; a failed copy (negative or zero) gives empty text.
    buffer.resize(static_cast<size_t>(std::max(copied, 0)));
    return wideToText(std::wstring_view(buffer));
}

std::string readText(std::string_view name) { return windowText(controlHandle(name)); }

void writeText(std::string_view name, std::string_view text) {
    const RegisteredControl* control = findControl(name);
    if (!control) return;
    const std::string controlName = control->name;  // the registry may change inside the handler
    HWND handle = control->handle;
    auto& writing = controlsBeingWritten();
    // A list rather than a flag, so writes nested inside a handler are tracked too.
    writing.push_back(handle);
    SetWindowTextW(handle, toWideText(text).c_str());
    // Erases one entry only, so a nested write of the same control leaves it listed until the
    // outer write ends.
    writing.erase(std::find(writing.begin(), writing.end(), handle));
    // Raised on every write, even when the text is unchanged.
    raiseTextChanged(controlName);
}

bool isBeingWritten(HWND control) {
    const auto& writing = controlsBeingWritten();
    return std::find(writing.begin(), writing.end(), control) != writing.end();
}

}  // namespace pixmora::host
