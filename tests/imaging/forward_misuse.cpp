// Compiled, never run: what forwardGdiplus accepts and what it refuses.
//
// Built as it is, every call hands each GDI+ parameter an argument it may
// take, and the file must compile. Built with one of the PIXMORA_MISUSE_*
// macros defined, one call hands a parameter the wrong kind of argument, and
// the build must fail on exactly that conversion (see CMakeLists.txt here).
#include "imaging/bitmap_object.h"
#include "imaging/brush_object.h"
#include "imaging/gdiplus_forward.h"
#include "imaging/graphics_object.h"

namespace pixmora {

// A line drawn with a pen, which operations take as any toolkit object.
bool drawLineWithPen(GraphicsObject& graphics, ToolkitObject& pen, BrushObject& brush) {
    (void)brush;
#if defined(PIXMORA_MISUSE_BRUSH_FOR_PEN)
    return forwardGdiplus(gdiplus::GdipDrawLine, graphics.nativeGraphics(), brush.nativeBrush(), 0.0f, 0.0f, 8.0f,
                          8.0f);
#elif defined(PIXMORA_MISUSE_UNTYPED_HANDLE)
    return forwardGdiplus(gdiplus::GdipDrawLine, graphics.nativeGraphics(), pen.getNativeHandle(), 0.0f, 0.0f, 8.0f,
                          8.0f);
#else
    return forwardGdiplus(gdiplus::GdipDrawLine, graphics.nativeGraphics(), nativeHandleAs<Gdiplus::GpPen>(pen), 0.0f,
                          0.0f, 8.0f, 8.0f);
#endif
}

// Integer coordinates, from a computed position.
bool drawLineIAt(GraphicsObject& graphics, ToolkitObject& pen, float x, std::int32_t y) {
#if defined(PIXMORA_MISUSE_FLOAT_FOR_INTEGER)
    return forwardGdiplus(gdiplus::GdipDrawLineI, graphics.nativeGraphics(), nativeHandleAs<Gdiplus::GpPen>(pen), x, y,
                          8, 8);
#else
    return forwardGdiplus(gdiplus::GdipDrawLineI, graphics.nativeGraphics(), nativeHandleAs<Gdiplus::GpPen>(pen),
                          static_cast<std::int32_t>(x), y, 8, 8);
#endif
}

// The conversions GDI+ may take: a solid fill where a brush is wanted,
// integers for floats, an unsigned colour for an ARGB value, an integer for
// an enumeration, a bitmap where an image is wanted and null for an absent
// object.
bool acceptedConversions(GraphicsObject& graphics, BrushObject& brush, BitmapObject& bitmap, int mode) {
    const bool filled =
        forwardGdiplus(gdiplus::GdipFillRectangle, graphics.nativeGraphics(), brush.nativeSolidFill(), 0, 0, 8, 8);
    const bool coloured = forwardGdiplus(gdiplus::GdipSetSolidFillColor, brush.nativeSolidFill(), 0xFF336699u);
    const bool set = forwardGdiplus(gdiplus::GdipSetInterpolationMode, graphics.nativeGraphics(), mode);
    const bool drawn = forwardGdiplus(gdiplus::GdipDrawImageRectRect, graphics.nativeGraphics(), bitmap.nativeBitmap(),
                                      0.0f, 0.0f, 8.0f, 8.0f, 0, 0, 4, 4, kUnitPixel, nullptr, nullptr, nullptr);
    return filled && coloured && set && drawn;
}

}  // namespace pixmora
