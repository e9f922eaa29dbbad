#pragma once
// The clipboard as the main window uses it: reading what another program put
// there (files copied in Explorer, a PNG, a bitmap), and offering pictures
// that are made only when something pastes them (delayed rendering: the
// formats are announced without data, and the main window makes the data on
// WM_RENDERFORMAT, or on WM_RENDERALLFORMATS before it closes).
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "base/shared_types.h"

namespace pixmora::host {

// The registered "PNG" format, in which browsers and office programs put a
// PNG file's bytes (with its transparency).
UINT pngClipboardFormat();

struct ClipboardPictureData {
    UINT format = 0;  // the PNG format, CF_DIBV5 or CF_DIB
    ByteArray bytes;
};

struct ClipboardContent {
    bool opened = false;             // false: another program held the clipboard
    std::vector<std::string> files;  // CF_HDROP's names in their order
    // Without files: each picture format there, in the order PNG, CF_DIBV5,
    // CF_DIB, with its bytes (empty when the format gave no data).
    std::vector<ClipboardPictureData> pictures;
};

// What the clipboard holds now, copied out.
ClipboardContent readClipboard();

// Makes the data of the asked formats, one entry per format; an empty entry
// where it could not be made.
using ClipboardRenderer = std::function<std::vector<ByteArray>(const std::vector<UINT>& formats)>;

// Empties the clipboard and announces the formats with the main window as
// their owner; the renderer makes their data when it is first asked for.
// False when the clipboard could not be opened.
bool offerOnClipboard(const std::vector<UINT>& formats, ClipboardRenderer renderer);

// The main window's answers to the clipboard's messages.
void renderClipboardFormat(UINT format);
void renderAllClipboardFormats(HWND window);
void forgetClipboardOffer();

// Told each format as it is made; none by default. For tests.
void setClipboardRenderObserver(std::function<void(UINT format)> observer);

}  // namespace pixmora::host
