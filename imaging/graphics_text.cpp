// GraphicsObject: drawing and measuring text. UTF-8 texts are converted to
// UTF-16; the W forms take zero-terminated UTF-16 as it is.
#include "imaging/gdiplus_forward.h"
#include "imaging/graphics_object.h"
#include "imaging/owned_handles.h"

namespace pixmora {
namespace {

bool measureRanges(Gdiplus::GpGraphics* graphics, const WideTextArgument& text, ToolkitObject& font,
                   const RectF& layout, ToolkitObject& format, std::int32_t count, std::vector<RegionObject>& regions) {
    // A count below 1 is rejected before any region is allocated.
    if (count < 1) return storeStatus(Gdiplus::InvalidParameter);
    // The regions GDI+ fills, deleted here unless they all go to the region objects.
    std::vector<gdiplus::UniqueRegion> created(static_cast<std::size_t>(count));
    std::vector<Gdiplus::GpRegion*> handles(created.size(), nullptr);
    for (std::size_t i = 0; i < created.size(); ++i) {
        if (!callGdiplus(gdiplus::GdipCreateRegion, created[i].put())) return false;
        handles[i] = created[i].get();
    }
    // GDI+ writes one range's area into each of the count regions, following the character ranges
    // set on format.
    if (!forwardGdiplus(gdiplus::GdipMeasureCharacterRanges, graphics, text, nativeHandleAs<Gdiplus::GpFont>(font),
                        layout, nativeHandleAs<Gdiplus::GpStringFormat>(format), count, handles.data()))
        return false;
    // The old region objects release their regions as they go.
    std::vector<RegionObject>(created.size()).swap(regions);
    // Only after a successful measure does ownership of each region move from created to its
    // region object.
    for (std::size_t i = 0; i < created.size(); ++i) regions[i].setNativeHandle(created[i].release());
    return true;
}

bool driverString(Gdiplus::GpGraphics* graphics, const WideTextArgument& text, ToolkitObject& font, BrushObject& brush,
                  std::vector<PointF>& positions, int flags, ToolkitObject* matrix) {
    // GDI+ reads one position per character, or only the first with realized advance.
    const std::size_t needed = (flags & Gdiplus::DriverStringOptionsRealizedAdvance) ? 1 : std::max(text.length(), 1);
    // Too few positions are rejected before GDI+ could read past the vector.
    if (positions.size() < needed) return storeStatus(Gdiplus::InvalidParameter);
    std::vector<Gdiplus::PointF> block;
    // Every position is converted to the GDI+ point type, including any beyond the number needed.
    for (const PointF& position : positions) block.push_back(toNative(position));
    // The UTF-16 text is passed as UINT16 code units, with its length given explicitly.
    return forwardGdiplus(gdiplus::GdipDrawDriverString, graphics, reinterpret_cast<const UINT16*>(text.text()),
                          text.length(), nativeHandleAs<Gdiplus::GpFont>(font), brush.nativeBrush(), block.data(),
                          flags, nativeHandleAs<Gdiplus::GpMatrix>(matrix));
}

}  // namespace

bool GraphicsObject::drawString(std::string_view text, ToolkitObject& font, BrushObject& brush, const RectF& layout,
                                ToolkitObject* format) {
    // The UTF-8 text is converted to UTF-16 by wideText. GDI+ takes the brush last, after layout
    // and format.
    return forwardGdiplus(gdiplus::GdipDrawString, graphicsHandle, wideText(text),
                          nativeHandleAs<Gdiplus::GpFont>(font), layout,
                          nativeHandleAs<Gdiplus::GpStringFormat>(format), brush.nativeBrush());
}

bool GraphicsObject::drawStringW(const wchar_t* text, ToolkitObject& font, BrushObject& brush, const RectF& layout,
                                 ToolkitObject* format) {
    return forwardGdiplus(gdiplus::GdipDrawString, graphicsHandle, wideText(text),
                          nativeHandleAs<Gdiplus::GpFont>(font), layout,
                          nativeHandleAs<Gdiplus::GpStringFormat>(format), brush.nativeBrush());
}

bool GraphicsObject::measureString(std::string_view text, ToolkitObject& font, const RectF& layout,
                                   ToolkitObject* format, RectF& boundingBox) {
    // The converted temporary lives until the end of this full expression, so its text stays valid
    // for the whole measureStringW call.
    return measureStringW(wideText(text).text(), font, layout, format, boundingBox);
}

bool GraphicsObject::measureStringW(const wchar_t* text, ToolkitObject& font, const RectF& layout,
                                    ToolkitObject* format, RectF& boundingBox) {
    // box is seeded from boundingBox and then written by GDI+.
    Gdiplus::RectF box = toNative(boundingBox);
    // The two null arguments skip the count of characters fitted and the count of lines filled.
    const bool ok = forwardGdiplus(gdiplus::GdipMeasureString, graphicsHandle, wideText(text),
                                   nativeHandleAs<Gdiplus::GpFont>(font), layout,
                                   nativeHandleAs<Gdiplus::GpStringFormat>(format), &box, nullptr, nullptr);
    // boundingBox is overwritten whether or not the measure succeeded.
    boundingBox = fromNative(box);
    return ok;
}

bool GraphicsObject::measureCharacterRanges(std::string_view text, ToolkitObject& font, const RectF& layout,
                                            ToolkitObject& format, std::int32_t count,
                                            std::vector<RegionObject>& regions) {
    // The UTF-8 text is converted once here and shared with the W form through measureRanges.
    return measureRanges(graphicsHandle, wideText(text), font, layout, format, count, regions);
}

bool GraphicsObject::measureCharacterRangesW(const wchar_t* text, ToolkitObject& font, const RectF& layout,
                                             ToolkitObject& format, std::int32_t count,
                                             std::vector<RegionObject>& regions) {
    return measureRanges(graphicsHandle, wideText(text), font, layout, format, count, regions);
}

bool GraphicsObject::drawDriverString(std::string_view text, ToolkitObject& font, BrushObject& brush,
                                      std::vector<PointF>& positions, int flags, ToolkitObject* matrix) {
    // Position checks and conversion happen in driverString, after the text is converted to
    // UTF-16.
    return driverString(graphicsHandle, wideText(text), font, brush, positions, flags, matrix);
}

bool GraphicsObject::drawDriverStringW(const wchar_t* text, ToolkitObject& font, BrushObject& brush,
                                       std::vector<PointF>& positions, int flags, ToolkitObject* matrix) {
    return driverString(graphicsHandle, wideText(text), font, brush, positions, flags, matrix);
}

bool GraphicsObject::setTextContrast(std::uint32_t contrast) {
    // GDI+ accepts contrast values from 0 to 12 for antialiased text.
    return forwardGdiplus(gdiplus::GdipSetTextContrast, graphicsHandle, contrast);
}

std::uint32_t GraphicsObject::getTextContrast() {
    return forwardQuery<UINT>(gdiplus::GdipGetTextContrast, graphicsHandle);
}

}  // namespace pixmora
