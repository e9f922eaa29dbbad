/*
 * Writes UTF-8 text to a standard handle. A console gets it as wide text through WriteConsoleW, so
 * characters show whatever the console code page is. A file or pipe gets the raw UTF-8 bytes
 * through WriteFile.
 */
#include "cli/console_text.h"

#include <string>

#include "base/text_conversion.h"

namespace pixmora::cli {

void writeText(DWORD standardHandle, std::string_view text) {
    const HANDLE handle = GetStdHandle(standardHandle);
    // With no handle, or nothing to write, it silently does nothing.
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE || text.empty()) return;
    DWORD mode = 0;
    if (GetConsoleMode(handle, &mode)) {
        const std::wstring wide = toWideText(text);
        DWORD written = 0;
        WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
        return;
    }
    std::size_t done = 0;
    // WriteFile may write only part of the text, so the loop goes on from `done`. It stops on an
    // error or a zero-byte write, which would otherwise loop forever.
    while (done < text.size()) {
        DWORD written = 0;
        if (!WriteFile(handle, text.data() + done, static_cast<DWORD>(text.size() - done), &written, nullptr) ||
            written == 0)
            return;
        done += written;
    }
}

}  // namespace pixmora::cli
