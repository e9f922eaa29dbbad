// GraphicsObject: drawing images and cached bitmaps, and playing metafiles.
#include <cmath>

#include "imaging/gdiplus_forward.h"
#include "imaging/graphics_object.h"

namespace pixmora {
namespace {

// The three destination corners of a parallelogram: upper-left, upper-right, lower-left.
template <typename Record, typename Coordinate>
std::vector<Record> corners(Coordinate x1, Coordinate y1, Coordinate x2, Coordinate y2, Coordinate x3, Coordinate y3) {
    return {{x1, y1}, {x2, y2}, {x3, y3}};
}

}  // namespace

// The destination size is the image's own width and height from getImageWidth and getImageHeight,
// converted to float, so the image is drawn one destination unit per pixel. For example, a 640 by
// 480 image drawn at (10, 20) becomes the rectangle 10, 20, 640, 480.
bool GraphicsObject::drawImageRect(ImageObject& image, float x, float y) {
    const auto width = static_cast<float>(image.getImageWidth());
    const auto height = static_cast<float>(image.getImageHeight());
    return forwardGdiplus(gdiplus::GdipDrawImageRect, graphicsHandle, image.nativeImage(), x, y, width, height);
}

// This is the integer form of drawImageRect. The width and height are cast to INT, so the image is
// drawn one destination unit per pixel at the integer position (x, y).
bool GraphicsObject::drawImageRectI(ImageObject& image, std::int32_t x, std::int32_t y) {
    const auto width = static_cast<INT>(image.getImageWidth());
    const auto height = static_cast<INT>(image.getImageHeight());
    return forwardGdiplus(gdiplus::GdipDrawImageRectI, graphicsHandle, image.nativeImage(), x, y, width, height);
}

// Unlike drawImageRect, no size is passed here. GDI+ picks the drawn size itself, from the image's
// resolution, so the result can differ from the pixel-count size that drawImageRect uses.
bool GraphicsObject::drawImage(ImageObject& image, float x, float y) {
    return forwardGdiplus(gdiplus::GdipDrawImage, graphicsHandle, image.nativeImage(), x, y);
}

bool GraphicsObject::drawImageI(ImageObject& image, std::int32_t x, std::int32_t y) {
    return forwardGdiplus(gdiplus::GdipDrawImageI, graphicsHandle, image.nativeImage(), x, y);
}

// Cached bitmaps are drawn at integer positions only, so the float coordinates have to become INT
// first.
bool GraphicsObject::drawCachedBitmap(ToolkitObject& cachedBitmap, float x, float y) {
    // The static_cast to INT below is defined only for values that fit in INT. Coordinates that
    // truncatesToInt32 rejects are refused with kStatusInvalidParameter before GDI+ is called.
    if (!truncatesToInt32(x) || !truncatesToInt32(y)) return storeStatus(kStatusInvalidParameter);
    // std::trunc rounds toward zero on both sides of the origin. For example, 12.9 becomes 12 and
    // -3.7 becomes -3, where a floor would give -4.
    return forwardGdiplus(gdiplus::GdipDrawCachedBitmap, graphicsHandle,
                          nativeHandleAs<Gdiplus::GpCachedBitmap>(cachedBitmap), static_cast<INT>(std::trunc(x)),
                          static_cast<INT>(std::trunc(y)));
}

// The source rectangle is always the whole image, 0, 0, width, height, so the full image is
// stretched into the destination rectangle. For example, a 200 by 100 image drawn into 50 by 50
// shrinks four times across and twice down. The last three arguments are GDI+'s image attributes,
// abort callback and callback data, none of them used here.
bool GraphicsObject::drawImageRectRect(ImageObject& image, float x, float y, float width, float height,
                                       int sourceUnit) {
    auto* handle = image.nativeImage();
    const auto sourceWidth = static_cast<float>(image.getImageWidth());
    const auto sourceHeight = static_cast<float>(image.getImageHeight());
    return forwardGdiplus(gdiplus::GdipDrawImageRectRect, graphicsHandle, handle, x, y, width, height, 0.0f, 0.0f,
                          sourceWidth, sourceHeight, sourceUnit, nullptr, nullptr, nullptr);
}

// This is the integer form of drawImageRectRect: the whole image, 0, 0, width, height cast to INT,
// is stretched into the destination, with no attributes or callback.
bool GraphicsObject::drawImageRectRectI(ImageObject& image, std::int32_t x, std::int32_t y, std::int32_t width,
                                        std::int32_t height, int sourceUnit) {
    auto* handle = image.nativeImage();
    const auto sourceWidth = static_cast<INT>(image.getImageWidth());
    const auto sourceHeight = static_cast<INT>(image.getImageHeight());
    return forwardGdiplus(gdiplus::GdipDrawImageRectRectI, graphicsHandle, handle, x, y, width, height, 0, 0,
                          sourceWidth, sourceHeight, sourceUnit, nullptr, nullptr, nullptr);
}

// GDI+ takes three corners and works out the fourth, lower-right, as (x2 + x3 - x1, y2 + y3 - y1).
// For example, (0, 0), (100, 0), (0, 50) gives an upright 100 by 50 rectangle. Moving the second
// corner to (100, 20) shears the image, and the fourth corner becomes (100, 70).
bool GraphicsObject::drawImagePoints(ImageObject& image, float x1, float y1, float x2, float y2, float x3, float y3) {
    auto points = corners<PointF>(x1, y1, x2, y2, x3, y3);
    return forwardGdiplus(gdiplus::GdipDrawImagePoints, graphicsHandle, image.nativeImage(), recordBlock(points));
}

// This works the same way as drawImagePoints, with integer corners built into PointI records.
bool GraphicsObject::drawImagePointsI(ImageObject& image, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                      std::int32_t y2, std::int32_t x3, std::int32_t y3) {
    auto points = corners<PointI>(x1, y1, x2, y2, x3, y3);
    return forwardGdiplus(gdiplus::GdipDrawImagePointsI, graphicsHandle, image.nativeImage(), recordBlock(points));
}

// Only the part of the image inside the source rectangle, measured in sourceUnit, is drawn, with
// its upper-left corner at (x, y). No destination size is passed, so GDI+ decides the drawn size.
bool GraphicsObject::drawImagePointRect(ImageObject& image, float x, float y, float sourceX, float sourceY,
                                        float sourceWidth, float sourceHeight, int sourceUnit) {
    return forwardGdiplus(gdiplus::GdipDrawImagePointRect, graphicsHandle, image.nativeImage(), x, y, sourceX, sourceY,
                          sourceWidth, sourceHeight, sourceUnit);
}

// This is the integer form of drawImagePointRect. The position and the source rectangle are passed
// to GDI+ unchanged.
bool GraphicsObject::drawImagePointRectI(ImageObject& image, std::int32_t x, std::int32_t y, std::int32_t sourceX,
                                         std::int32_t sourceY, std::int32_t sourceWidth, std::int32_t sourceHeight,
                                         int sourceUnit) {
    return forwardGdiplus(gdiplus::GdipDrawImagePointRectI, graphicsHandle, image.nativeImage(), x, y, sourceX, sourceY,
                          sourceWidth, sourceHeight, sourceUnit);
}

// This calls the same GDI+ function as drawImageRectRect, but the caller chooses the source
// rectangle and may pass image attributes. For example, the source 10, 10, 20, 20 drawn into 0, 0,
// 80, 80 magnifies that part four times.
bool GraphicsObject::drawImageRectRectEx(ImageObject& image, float x, float y, float width, float height, float sourceX,
                                         float sourceY, float sourceWidth, float sourceHeight, int sourceUnit,
                                         ToolkitObject* attributes) {
    return forwardGdiplus(gdiplus::GdipDrawImageRectRect, graphicsHandle, image.nativeImage(), x, y, width, height,
                          sourceX, sourceY, sourceWidth, sourceHeight, sourceUnit,
                          nativeHandleAs<Gdiplus::GpImageAttributes>(attributes), nullptr, nullptr);
}

// This is the integer form of drawImageRectRectEx, with optional attributes and no abort callback
// or callback data.
bool GraphicsObject::drawImageRectRectExI(ImageObject& image, std::int32_t x, std::int32_t y, std::int32_t width,
                                          std::int32_t height, std::int32_t sourceX, std::int32_t sourceY,
                                          std::int32_t sourceWidth, std::int32_t sourceHeight, int sourceUnit,
                                          ToolkitObject* attributes) {
    return forwardGdiplus(gdiplus::GdipDrawImageRectRectI, graphicsHandle, image.nativeImage(), x, y, width, height,
                          sourceX, sourceY, sourceWidth, sourceHeight, sourceUnit,
                          nativeHandleAs<Gdiplus::GpImageAttributes>(attributes), nullptr, nullptr);
}

// The source rectangle is mapped onto the parallelogram given by the three corners, so it can be
// scaled, rotated or sheared at once. The fourth corner is derived as described for
// drawImagePoints.
bool GraphicsObject::drawImagePointsRect(ImageObject& image, float x1, float y1, float x2, float y2, float x3, float y3,
                                         float sourceX, float sourceY, float sourceWidth, float sourceHeight,
                                         int sourceUnit, ToolkitObject* attributes) {
    auto points = corners<PointF>(x1, y1, x2, y2, x3, y3);
    return forwardGdiplus(gdiplus::GdipDrawImagePointsRect, graphicsHandle, image.nativeImage(), recordBlock(points),
                          sourceX, sourceY, sourceWidth, sourceHeight, sourceUnit,
                          nativeHandleAs<Gdiplus::GpImageAttributes>(attributes), nullptr, nullptr);
}

// This is the integer form of drawImagePointsRect. The corners become PointI records and the
// source rectangle is given in sourceUnit.
bool GraphicsObject::drawImagePointsRectI(ImageObject& image, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                          std::int32_t y2, std::int32_t x3, std::int32_t y3, std::int32_t sourceX,
                                          std::int32_t sourceY, std::int32_t sourceWidth, std::int32_t sourceHeight,
                                          int sourceUnit, ToolkitObject* attributes) {
    auto points = corners<PointI>(x1, y1, x2, y2, x3, y3);
    return forwardGdiplus(gdiplus::GdipDrawImagePointsRectI, graphicsHandle, image.nativeImage(), recordBlock(points),
                          sourceX, sourceY, sourceWidth, sourceHeight, sourceUnit,
                          nativeHandleAs<Gdiplus::GpImageAttributes>(attributes), nullptr, nullptr);
}

// GDI+ walks the metafile's records and calls the callback once for each, handing it callbackData
// unchanged. The callback decides whether each record is played and can stop the walk. Here the
// metafile's upper-left corner is placed at destination.
bool GraphicsObject::enumerateMetafileDestPoint(ToolkitObject& metafile, const PointF& destination,
                                                MetafileCallback callback, void* callbackData,
                                                ToolkitObject* attributes) {
    return forwardGdiplus(gdiplus::GdipEnumerateMetafileDestPoint, graphicsHandle,
                          nativeHandleAs<Gdiplus::GpMetafile>(metafile), destination, callback, callbackData,
                          nativeHandleAs<Gdiplus::GpImageAttributes>(attributes));
}

// This is the integer form of enumerateMetafileDestPoint, with the metafile placed at an integer
// point.
bool GraphicsObject::enumerateMetafileDestPointI(ToolkitObject& metafile, const PointI& destination,
                                                 MetafileCallback callback, void* callbackData,
                                                 ToolkitObject* attributes) {
    return forwardGdiplus(gdiplus::GdipEnumerateMetafileDestPointI, graphicsHandle,
                          nativeHandleAs<Gdiplus::GpMetafile>(metafile), destination, callback, callbackData,
                          nativeHandleAs<Gdiplus::GpImageAttributes>(attributes));
}

// The destination points are handed over as a record block and read as parallelogram corners, the
// same way as in drawImagePoints.
bool GraphicsObject::enumerateMetafileDestPoints(ToolkitObject& metafile, std::vector<PointF>& destination,
                                                 MetafileCallback callback, void* callbackData,
                                                 ToolkitObject* attributes) {
    return forwardGdiplus(gdiplus::GdipEnumerateMetafileDestPoints, graphicsHandle,
                          nativeHandleAs<Gdiplus::GpMetafile>(metafile), recordBlock(destination), callback,
                          callbackData, nativeHandleAs<Gdiplus::GpImageAttributes>(attributes));
}

// This is the integer form of enumerateMetafileDestPoints. The caller's PointI records go to GDI+
// as a record block.
bool GraphicsObject::enumerateMetafileDestPointsI(ToolkitObject& metafile, std::vector<PointI>& destination,
                                                  MetafileCallback callback, void* callbackData,
                                                  ToolkitObject* attributes) {
    return forwardGdiplus(gdiplus::GdipEnumerateMetafileDestPointsI, graphicsHandle,
                          nativeHandleAs<Gdiplus::GpMetafile>(metafile), recordBlock(destination), callback,
                          callbackData, nativeHandleAs<Gdiplus::GpImageAttributes>(attributes));
}

// The metafile is stretched to fill the destination rectangle while its records are enumerated.
bool GraphicsObject::enumerateMetafileDestRect(ToolkitObject& metafile, const RectF& destination,
                                               MetafileCallback callback, void* callbackData,
                                               ToolkitObject* attributes) {
    return forwardGdiplus(gdiplus::GdipEnumerateMetafileDestRect, graphicsHandle,
                          nativeHandleAs<Gdiplus::GpMetafile>(metafile), destination, callback, callbackData,
                          nativeHandleAs<Gdiplus::GpImageAttributes>(attributes));
}

// This is the integer form of enumerateMetafileDestRect.
bool GraphicsObject::enumerateMetafileDestRectI(ToolkitObject& metafile, const RectI& destination,
                                                MetafileCallback callback, void* callbackData,
                                                ToolkitObject* attributes) {
    return forwardGdiplus(gdiplus::GdipEnumerateMetafileDestRectI, graphicsHandle,
                          nativeHandleAs<Gdiplus::GpMetafile>(metafile), destination, callback, callbackData,
                          nativeHandleAs<Gdiplus::GpImageAttributes>(attributes));
}

// Only the part of the metafile inside the source rectangle, measured in sourceUnit, is
// enumerated, placed with its upper-left corner at destination.
bool GraphicsObject::enumerateMetafileSrcRectDestPoint(ToolkitObject& metafile, const PointF& destination,
                                                       const RectF& source, int sourceUnit, MetafileCallback callback,
                                                       void* callbackData, ToolkitObject* attributes) {
    return forwardGdiplus(gdiplus::GdipEnumerateMetafileSrcRectDestPoint, graphicsHandle,
                          nativeHandleAs<Gdiplus::GpMetafile>(metafile), destination, source, sourceUnit, callback,
                          callbackData, nativeHandleAs<Gdiplus::GpImageAttributes>(attributes));
}

// This is the integer form of enumerateMetafileSrcRectDestPoint. Both the point and the source
// rectangle are integer.
bool GraphicsObject::enumerateMetafileSrcRectDestPointI(ToolkitObject& metafile, const PointI& destination,
                                                        const RectI& source, int sourceUnit, MetafileCallback callback,
                                                        void* callbackData, ToolkitObject* attributes) {
    return forwardGdiplus(gdiplus::GdipEnumerateMetafileSrcRectDestPointI, graphicsHandle,
                          nativeHandleAs<Gdiplus::GpMetafile>(metafile), destination, source, sourceUnit, callback,
                          callbackData, nativeHandleAs<Gdiplus::GpImageAttributes>(attributes));
}

// The source part of the metafile is mapped onto the parallelogram given by the destination
// points.
bool GraphicsObject::enumerateMetafileSrcRectDestPoints(ToolkitObject& metafile, std::vector<PointF>& destination,
                                                        const RectF& source, int sourceUnit, MetafileCallback callback,
                                                        void* callbackData, ToolkitObject* attributes) {
    return forwardGdiplus(gdiplus::GdipEnumerateMetafileSrcRectDestPoints, graphicsHandle,
                          nativeHandleAs<Gdiplus::GpMetafile>(metafile), recordBlock(destination), source, sourceUnit,
                          callback, callbackData, nativeHandleAs<Gdiplus::GpImageAttributes>(attributes));
}

// This is the integer form of enumerateMetafileSrcRectDestPoints.
bool GraphicsObject::enumerateMetafileSrcRectDestPointsI(ToolkitObject& metafile, std::vector<PointI>& destination,
                                                         const RectI& source, int sourceUnit, MetafileCallback callback,
                                                         void* callbackData, ToolkitObject* attributes) {
    return forwardGdiplus(gdiplus::GdipEnumerateMetafileSrcRectDestPointsI, graphicsHandle,
                          nativeHandleAs<Gdiplus::GpMetafile>(metafile), recordBlock(destination), source, sourceUnit,
                          callback, callbackData, nativeHandleAs<Gdiplus::GpImageAttributes>(attributes));
}

// The source part of the metafile is scaled to fill the destination rectangle. For example, a 100
// by 100 source into a 200 by 50 destination doubles the width and quarters the height.
bool GraphicsObject::enumerateMetafileSrcRectDestRect(ToolkitObject& metafile, const RectF& destination,
                                                      const RectF& source, int sourceUnit, MetafileCallback callback,
                                                      void* callbackData, ToolkitObject* attributes) {
    return forwardGdiplus(gdiplus::GdipEnumerateMetafileSrcRectDestRect, graphicsHandle,
                          nativeHandleAs<Gdiplus::GpMetafile>(metafile), destination, source, sourceUnit, callback,
                          callbackData, nativeHandleAs<Gdiplus::GpImageAttributes>(attributes));
}

// This is the integer form of enumerateMetafileSrcRectDestRect.
bool GraphicsObject::enumerateMetafileSrcRectDestRectI(ToolkitObject& metafile, const RectI& destination,
                                                       const RectI& source, int sourceUnit, MetafileCallback callback,
                                                       void* callbackData, ToolkitObject* attributes) {
    return forwardGdiplus(gdiplus::GdipEnumerateMetafileSrcRectDestRectI, graphicsHandle,
                          nativeHandleAs<Gdiplus::GpMetafile>(metafile), destination, source, sourceUnit, callback,
                          callbackData, nativeHandleAs<Gdiplus::GpImageAttributes>(attributes));
}

}  // namespace pixmora
