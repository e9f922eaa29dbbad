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

struct ClipboardContent {
    bool opened = false;             // false: another program held the clipboard
    std::vector<std::string> files;  // CF_HDROP's names in their order
    // Without files: the picture formats there, in the order they are to be
    // tried: PNG, CF_DIBV5, CF_DIB. Their data is not copied out yet.
    std::vector<UINT> pictureFormats;
    DWORD sequence = 0;  // the clipboard's sequence number when it was read
};

// What the clipboard holds now: the files copied out, the picture formats named.
ClipboardContent readClipboard();

// The data of one format, copied out; empty when the format gives none, the
// clipboard cannot be opened or its content changed since `sequence`.
ByteArray readClipboardFormat(UINT format, DWORD sequence);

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
