#include "host/core/control_fonts.h"

#include <utility>

#include "host/core/display_scale.h"

namespace pixmora::host {
namespace {

ControlFonts inUse;

HFONT makeDefaultFont(UINT dpi) {
    LOGFONTW description{};
    if (messageFontAt(dpi, description))
        if (HFONT created = CreateFontIndirectW(&description)) return created;
    return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

HFONT makeBoldFont(UINT dpi) {
    LOGFONTW description{};
    description.lfHeight = -scaledLength(16, dpi);  // characters 16 pixels high at 96 DPI
    description.lfWeight = FW_BOLD;
    description.lfCharSet = GB2312_CHARSET;
    description.lfOutPrecision = OUT_DEFAULT_PRECIS;
    description.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    description.lfQuality = DEFAULT_QUALITY;
    description.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
    // No face name: the system picks its default face for the character set.
    return CreateFontIndirectW(&description);
}

const ControlFonts& fontsInUse() {
    if (!inUse.normal) useControlFontsFor(kDesignDpi);
    return inUse;
}

}  // namespace

HFONT defaultControlFont() { return fontsInUse().normal; }
HFONT boldCaptionFont() { return fontsInUse().bold; }

ControlFonts useControlFontsFor(UINT dpi) {
    if (inUse.normal && inUse.dpi == dpi) return {};
    return std::exchange(inUse, {makeDefaultFont(dpi), makeBoldFont(dpi), dpi});
}

void deleteControlFonts(const ControlFonts& fonts) {
    // The stock font stands in when none could be made; it is never deleted.
    for (HFONT font : {fonts.normal, fonts.bold})
        if (font && font != GetStockObject(DEFAULT_GUI_FONT)) DeleteObject(font);
}

LOGFONTW fontDescription(HFONT font) {
    LOGFONTW description{};
    if (font) GetObjectW(font, sizeof description, &description);
    return description;
}

}  // namespace pixmora::host
