/*
 * Draws UTF-8 text into a test Picture through GDI+ flat functions that are bound by name from
 * gdiplus.dll. drawText wraps the picture's own pixel buffer in a GDI+ bitmap, so the drawing
 * lands directly in picture.pixels. It takes the first font family that chineseFontFamily can
 * make, builds a font, brush and string format, draws one clipped line, and then releases every
 * object it made, whatever step failed.
 */
#include "tests/support/picture_text.h"

#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

#include <string>

#include "base/runtime_binding.h"
#include "base/text_conversion.h"

namespace pixmora::testing {
namespace {

// For each export named, declares a constinit BoundFunction with the export's own name and type,
// tied to that name in gdiplus.dll, so the calls below read like the plain GDI+ API.
#define TEST_GDIPLUS(name) \
    inline constinit ::pixmora::BoundFunction<decltype(&::Gdiplus::DllExports::name)> name { L"gdiplus.dll", #name }
TEST_GDIPLUS(GdipCreateBitmapFromScan0);
TEST_GDIPLUS(GdipGetImageGraphicsContext);
TEST_GDIPLUS(GdipDeleteGraphics);
TEST_GDIPLUS(GdipDisposeImage);
TEST_GDIPLUS(GdipCreateFontFamilyFromName);
TEST_GDIPLUS(GdipDeleteFontFamily);
TEST_GDIPLUS(GdipCreateFont);
TEST_GDIPLUS(GdipDeleteFont);
TEST_GDIPLUS(GdipCreateSolidFill);
TEST_GDIPLUS(GdipDeleteBrush);
TEST_GDIPLUS(GdipDrawString);
TEST_GDIPLUS(GdipSetTextRenderingHint);
TEST_GDIPLUS(GdipCreateStringFormat);
TEST_GDIPLUS(GdipDeleteStringFormat);
#undef TEST_GDIPLUS

// The first of the fonts with Chinese characters that the system has.
Gdiplus::GpFontFamily* chineseFontFamily() {
    // The names are tried in order, and the first family GDI+ can create wins.
    for (const wchar_t* name : {L"WenQuanYi Micro Hei", L"Microsoft YaHei", L"SimSun", L"Noto Sans CJK SC"}) {
        Gdiplus::GpFontFamily* family = nullptr;
        if (GdipCreateFontFamilyFromName(name, nullptr, &family) == Gdiplus::Ok && family) return family;
    }
    // Null when none of the families exists; drawText then draws nothing and returns false.
    return nullptr;
}

}  // namespace

bool drawText(Picture& picture, int x, int y, int width, std::string_view text, float size, std::uint32_t argb) {
    Gdiplus::GpBitmap* bitmap = nullptr;
    // The stride is width * 4 bytes: 32 bits a pixel, with rows packed (a width of 360 gives 1440
    // bytes). The bitmap writes into picture.pixels, so the vector must not be resized until the
    // bitmap is disposed.
    if (GdipCreateBitmapFromScan0(picture.width, picture.height, picture.width * 4, PixelFormat32bppARGB,
                                  reinterpret_cast<BYTE*>(picture.pixels.data()), &bitmap) != Gdiplus::Ok)
        return false;
    Gdiplus::GpGraphics* graphics = nullptr;
    Gdiplus::GpFontFamily* family = chineseFontFamily();
    Gdiplus::GpFont* font = nullptr;
    Gdiplus::GpSolidFill* brush = nullptr;
    Gdiplus::GpStringFormat* format = nullptr;
    bool drawn = false;
    // The && chain stops at the first failed call. Objects made before it stay in their variables,
    // are released below, and `drawn` stays false.
    if (family && GdipGetImageGraphicsContext(bitmap, &graphics) == Gdiplus::Ok &&
        GdipCreateFont(family, size, Gdiplus::FontStyleRegular, Gdiplus::UnitPixel, &font) == Gdiplus::Ok &&
        GdipCreateSolidFill(argb, &brush) == Gdiplus::Ok &&
        GdipCreateStringFormat(Gdiplus::StringFormatFlagsLineLimit, LANG_NEUTRAL, &format) == Gdiplus::Ok) {
        // Anti-aliased, grid-fitted glyphs give partly covered edge pixels, as text on a screen
        // has.
        GdipSetTextRenderingHint(graphics, Gdiplus::TextRenderingHintAntiAliasGridFit);
        const std::wstring wide = toWideText(text);
        // One line high: with the line limit, the wrapped rest is not drawn.
        const Gdiplus::RectF area(static_cast<float>(x), static_cast<float>(y), static_cast<float>(width), size * 1.5f);
        // A length of -1 tells GDI+ the string ends at its null.
        drawn = GdipDrawString(graphics, wide.c_str(), -1, font, &area, format, brush) == Gdiplus::Ok;
    }
    // Objects are released in reverse order of creation, with the graphics released before the
    // bitmap it draws into.
    if (format) GdipDeleteStringFormat(format);
    if (brush) GdipDeleteBrush(brush);
    if (font) GdipDeleteFont(font);
    if (family) GdipDeleteFontFamily(family);
    if (graphics) GdipDeleteGraphics(graphics);
    // Reached on every path after the bitmap was made.
    GdipDisposeImage(bitmap);
    return drawn;
}

}  // namespace pixmora::testing
