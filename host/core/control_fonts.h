#pragma once
// The fonts of the controls: the host's default and the bold caption font,
// made for the DPI the main window is shown at.
#include <windows.h>

namespace pixmora::host {

struct ControlFonts {
    HFONT normal = nullptr;
    HFONT bold = nullptr;
    UINT dpi = 0;  // the DPI they are made for
};

// The fonts in use now; those for the design's 96 DPI until others are made.
// The system's message font (the face the desktop uses for dialogs).
HFONT defaultControlFont();
// Bold, 16 pixels high at 96 DPI, GB2312 character set, the system's default face.
HFONT boldCaptionFont();
// Makes the fonts for `dpi` the ones in use and gives those in use before
// (none the first time, none when they are for `dpi` already and stay), for
// deleteControlFonts once no control uses them.
ControlFonts useControlFontsFor(UINT dpi);
void deleteControlFonts(const ControlFonts& fonts);
// The font's description, for tests.
LOGFONTW fontDescription(HFONT font);

}  // namespace pixmora::host
