// Finds the window of an installed Pixmora.exe started beside it, by its
// class and title, prints its title and the texts of its controls (one per
// line, UTF-8), then closes it and waits until its process has ended.
//
// Exit status 0 when the window was found and its process ended after the
// close; 1 otherwise, with the reason on standard error.
#include <windows.h>

#include <string>
#include <vector>

#include "base/text_conversion.h"
#include "host/window/main_window.h"
#include "ui/main_window_controls.h"

namespace {

// How long the window and its process get to appear and to end: a cold Wine
// start of the program may take a while on a busy machine.
constexpr int kPatienceSeconds = 90;

void writeLine(DWORD stream, const std::string& text) {
    const std::string line = text + "\n";
    DWORD written = 0;
    WriteFile(GetStdHandle(stream), line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
}

std::string windowText(HWND window) {
    wchar_t text[512] = {};
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(window, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 5000, &ignored);
    return pixmora::wideToText(text);
}

BOOL CALLBACK collectText(HWND child, LPARAM texts) {
    const std::string text = windowText(child);
    if (!text.empty()) reinterpret_cast<std::vector<std::string>*>(texts)->push_back(text);
    return TRUE;
}

}  // namespace

int wmain() {
    const std::wstring title = pixmora::toWideText(pixmora::ui::kWindowTitle);
    HWND window = nullptr;
    for (int i = 0; i < kPatienceSeconds * 10 && !window; ++i) {
        window = FindWindowW(pixmora::host::kMainWindowClass, title.c_str());
        if (!window) Sleep(100);
    }
    if (!window) {
        writeLine(STD_ERROR_HANDLE, "no window titled " + std::string(pixmora::ui::kWindowTitle) + " appeared");
        return 1;
    }
    // The pictures handed over on the command line are in once the window takes input.
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, kPatienceSeconds * 1000, &ignored);
    writeLine(STD_OUTPUT_HANDLE, "window: " + windowText(window));
    std::vector<std::string> texts;
    EnumChildWindows(window, collectText, reinterpret_cast<LPARAM>(&texts));
    for (const std::string& text : texts) writeLine(STD_OUTPUT_HANDLE, "control: " + text);

    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, processId);
    PostMessageW(window, WM_CLOSE, 0, 0);
    const bool ended = process && WaitForSingleObject(process, kPatienceSeconds * 1000) == WAIT_OBJECT_0;
    if (process) CloseHandle(process);
    if (!ended) {
        writeLine(STD_ERROR_HANDLE, "the window's process did not end after WM_CLOSE");
        return 1;
    }
    writeLine(STD_OUTPUT_HANDLE, "closed");
    return 0;
}
