// GraphicsObject: outlines drawn with a pen and areas filled with a brush.
#include "imaging/gdiplus_forward.h"
#include "imaging/graphics_object.h"

namespace pixmora {

// The pen is typed as a GpPen through nativeHandleAs and the floats go over as REAL; GDI+'s status
// lands in lastStatus and forwardGdiplus's result is returned.
bool GraphicsObject::drawLine(ToolkitObject& pen, float x1, float y1, float x2, float y2) {
    return forwardGdiplus(gdiplus::GdipDrawLine, graphicsHandle, nativeHandleAs<Gdiplus::GpPen>(pen), x1, y1, x2, y2);
}

// The int32 values go to INT parameters; passing floats here would not compile, as HandedOverAs
// never turns a float into an integer.
bool GraphicsObject::drawLineI(ToolkitObject& pen, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    return forwardGdiplus(gdiplus::GdipDrawLineI, graphicsHandle, nativeHandleAs<Gdiplus::GpPen>(pen), x1, y1, x2, y2);
}

// recordBlock becomes a GpPointF array and its count, e.g. three points give a block of three and
// 3; an empty vector gets InvalidParameter without any GDI+ call, and the block is copied back
// into points afterwards.
bool GraphicsObject::drawLines(ToolkitObject& pen, std::vector<PointF>& points) {
    return forwardGdiplus(gdiplus::GdipDrawLines, graphicsHandle, nativeHandleAs<Gdiplus::GpPen>(pen),
                          recordBlock(points));
}

// As drawLines, with each PointI sent as a GpPoint.
bool GraphicsObject::drawLinesI(ToolkitObject& pen, std::vector<PointI>& points) {
    return forwardGdiplus(gdiplus::GdipDrawLinesI, graphicsHandle, nativeHandleAs<Gdiplus::GpPen>(pen),
                          recordBlock(points));
}

// Angles are in degrees, clockwise from the x-axis, on the ellipse bounded by x, y, width and
// height; start 0 with sweep 90 draws a quarter.
bool GraphicsObject::drawArc(ToolkitObject& pen, float x, float y, float width, float height, float startAngle,
                             float sweepAngle) {
    return forwardGdiplus(gdiplus::GdipDrawArc, graphicsHandle, nativeHandleAs<Gdiplus::GpPen>(pen), x, y, width,
                          height, startAngle, sweepAngle);
}

// Only the bounds go as INT; the angles stay float, as GdipDrawArcI takes them.
bool GraphicsObject::drawArcI(ToolkitObject& pen, std::int32_t x, std::int32_t y, std::int32_t width,
                              std::int32_t height, float startAngle, float sweepAngle) {
    return forwardGdiplus(gdiplus::GdipDrawArcI, graphicsHandle, nativeHandleAs<Gdiplus::GpPen>(pen), x, y, width,
                          height, startAngle, sweepAngle);
}

// The points in order are the start, two control points and the end.
bool GraphicsObject::drawBezier(ToolkitObject& pen, float x1, float y1, float x2, float y2, float x3, float y3,
                                float x4, float y4) {
    return forwardGdiplus(gdiplus::GdipDrawBezier, graphicsHandle, nativeHandleAs<Gdiplus::GpPen>(pen), x1, y1, x2, y2,
                          x3, y3, x4, y4);
}

// Eight int32 coordinates, four points, go to GdipDrawBezierI as INT.
bool GraphicsObject::drawBezierI(ToolkitObject& pen, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                                 std::int32_t x3, std::int32_t y3, std::int32_t x4, std::int32_t y4) {
    return forwardGdiplus(gdiplus::GdipDrawBezierI, graphicsHandle, nativeHandleAs<Gdiplus::GpPen>(pen), x1, y1, x2, y2,
                          x3, y3, x4, y4);
}

// GDI+ takes 3n + 1 points, each curve starting where the last ended: four give one curve, seven
// give two; other counts fail in GDI+, not here.
bool GraphicsObject::drawBeziers(ToolkitObject& pen, std::vector<PointF>& points) {
    return forwardGdiplus(gdiplus::GdipDrawBeziers, graphicsHandle, nativeHandleAs<Gdiplus::GpPen>(pen),
                          recordBlock(points));
}

// Integer twin; an empty vector is refused before GDI+ as for every record block.
bool GraphicsObject::drawBeziersI(ToolkitObject& pen, std::vector<PointI>& points) {
    return forwardGdiplus(gdiplus::GdipDrawBeziersI, graphicsHandle, nativeHandleAs<Gdiplus::GpPen>(pen),
                          recordBlock(points));
}

// x and y are the top-left corner; width and height extend right and down.
bool GraphicsObject::drawRectangle(ToolkitObject& pen, float x, float y, float width, float height) {
    return forwardGdiplus(gdiplus::GdipDrawRectangle, graphicsHandle, nativeHandleAs<Gdiplus::GpPen>(pen), x, y, width,
                          height);
}

bool GraphicsObject::drawRectangleI(ToolkitObject& pen, std::int32_t x, std::int32_t y, std::int32_t width,
                                    std::int32_t height) {
    return forwardGdiplus(gdiplus::GdipDrawRectangleI, graphicsHandle, nativeHandleAs<Gdiplus::GpPen>(pen), x, y, width,
                          height);
}

// All rectangles go in one GDI+ call as a GpRectF block whose count comes from the vector's size.
bool GraphicsObject::drawRectangles(ToolkitObject& pen, std::vector<RectF>& rects) {
    return forwardGdiplus(gdiplus::GdipDrawRectangles, graphicsHandle, nativeHandleAs<Gdiplus::GpPen>(pen),
                          recordBlock(rects));
}

// Each RectI becomes a GpRect; the vector is rewritten from the block after the call even when
// GDI+ fails.
bool GraphicsObject::drawRectanglesI(ToolkitObject& pen, std::vector<RectI>& rects) {
    return forwardGdiplus(gdiplus::GdipDrawRectanglesI, graphicsHandle, nativeHandleAs<Gdiplus::GpPen>(pen),
                          recordBlock(rects));
}

// Draws the ellipse inscribed in the rectangle given by x, y, width and height.
bool GraphicsObject::drawEllipse(ToolkitObject& pen, float x, float y, float width, float height) {
    return forwardGdiplus(gdiplus::GdipDrawEllipse, graphicsHandle, nativeHandleAs<Gdiplus::GpPen>(pen), x, y, width,
                          height);
}

bool GraphicsObject::drawEllipseI(ToolkitObject& pen, std::int32_t x, std::int32_t y, std::int32_t width,
                                  std::int32_t height) {
    return forwardGdiplus(gdiplus::GdipDrawEllipseI, graphicsHandle, nativeHandleAs<Gdiplus::GpPen>(pen), x, y, width,
                          height);
}

// The arc of drawArc plus its two radii from the ellipse's centre.
bool GraphicsObject::drawPie(ToolkitObject& pen, float x, float y, float width, float height, float startAngle,
                             float sweepAngle) {
    return forwardGdiplus(gdiplus::GdipDrawPie, graphicsHandle, nativeHandleAs<Gdiplus::GpPen>(pen), x, y, width,
                          height, startAngle, sweepAngle);
}

// Bounds as INT, angles as float, as GdipDrawPieI declares.
bool GraphicsObject::drawPieI(ToolkitObject& pen, std::int32_t x, std::int32_t y, std::int32_t width,
                              std::int32_t height, float startAngle, float sweepAngle) {
    return forwardGdiplus(gdiplus::GdipDrawPieI, graphicsHandle, nativeHandleAs<Gdiplus::GpPen>(pen), x, y, width,
                          height, startAngle, sweepAngle);
}

// GDI+ closes the outline by joining the last point to the first.
bool GraphicsObject::drawPolygon(ToolkitObject& pen, std::vector<PointF>& points) {
    return forwardGdiplus(gdiplus::GdipDrawPolygon, graphicsHandle, nativeHandleAs<Gdiplus::GpPen>(pen),
                          recordBlock(points));
}

bool GraphicsObject::drawPolygonI(ToolkitObject& pen, std::vector<PointI>& points) {
    return forwardGdiplus(gdiplus::GdipDrawPolygonI, graphicsHandle, nativeHandleAs<Gdiplus::GpPen>(pen),
                          recordBlock(points));
}

// Both handles come from plain ToolkitObjects through nativeHandleAs, so GdipDrawPath gets a
// GpPen* and a GpPath*.
bool GraphicsObject::drawPath(ToolkitObject& pen, ToolkitObject& path) {
    return forwardGdiplus(gdiplus::GdipDrawPath, graphicsHandle, nativeHandleAs<Gdiplus::GpPen>(pen),
                          nativeHandleAs<Gdiplus::GpPath>(path));
}

// A cardinal spline through every point, at GDI+'s default tension.
bool GraphicsObject::drawCurve(ToolkitObject& pen, std::vector<PointF>& points) {
    return forwardGdiplus(gdiplus::GdipDrawCurve, graphicsHandle, nativeHandleAs<Gdiplus::GpPen>(pen),
                          recordBlock(points));
}

bool GraphicsObject::drawCurveI(ToolkitObject& pen, std::vector<PointI>& points) {
    return forwardGdiplus(gdiplus::GdipDrawCurveI, graphicsHandle, nativeHandleAs<Gdiplus::GpPen>(pen),
                          recordBlock(points));
}

// tension follows the block because recordBlock fills two parameters; 0 gives straight segments
// between the points.
bool GraphicsObject::drawCurve2(ToolkitObject& pen, std::vector<PointF>& points, float tension) {
    return forwardGdiplus(gdiplus::GdipDrawCurve2, graphicsHandle, nativeHandleAs<Gdiplus::GpPen>(pen),
                          recordBlock(points), tension);
}

// tension stays a float in the integer form too.
bool GraphicsObject::drawCurve2I(ToolkitObject& pen, std::vector<PointI>& points, float tension) {
    return forwardGdiplus(gdiplus::GdipDrawCurve2I, graphicsHandle, nativeHandleAs<Gdiplus::GpPen>(pen),
                          recordBlock(points), tension);
}

// Draws only part of the spline: offset is the first point's index and numberOfSegments how many
// follow, so offset 1 with 2 segments over five points runs from point 1 to point 3.
bool GraphicsObject::drawCurve3(ToolkitObject& pen, std::vector<PointF>& points, std::int32_t offset,
                                std::int32_t numberOfSegments, float tension) {
    return forwardGdiplus(gdiplus::GdipDrawCurve3, graphicsHandle, nativeHandleAs<Gdiplus::GpPen>(pen),
                          recordBlock(points), offset, numberOfSegments, tension);
}

bool GraphicsObject::drawCurve3I(ToolkitObject& pen, std::vector<PointI>& points, std::int32_t offset,
                                 std::int32_t numberOfSegments, float tension) {
    return forwardGdiplus(gdiplus::GdipDrawCurve3I, graphicsHandle, nativeHandleAs<Gdiplus::GpPen>(pen),
                          recordBlock(points), offset, numberOfSegments, tension);
}

// The spline is closed back from the last point to the first.
bool GraphicsObject::drawClosedCurve(ToolkitObject& pen, std::vector<PointF>& points) {
    return forwardGdiplus(gdiplus::GdipDrawClosedCurve, graphicsHandle, nativeHandleAs<Gdiplus::GpPen>(pen),
                          recordBlock(points));
}

bool GraphicsObject::drawClosedCurveI(ToolkitObject& pen, std::vector<PointI>& points) {
    return forwardGdiplus(gdiplus::GdipDrawClosedCurveI, graphicsHandle, nativeHandleAs<Gdiplus::GpPen>(pen),
                          recordBlock(points));
}

// As drawClosedCurve with an explicit tension after the block.
bool GraphicsObject::drawClosedCurve2(ToolkitObject& pen, std::vector<PointF>& points, float tension) {
    return forwardGdiplus(gdiplus::GdipDrawClosedCurve2, graphicsHandle, nativeHandleAs<Gdiplus::GpPen>(pen),
                          recordBlock(points), tension);
}

bool GraphicsObject::drawClosedCurve2I(ToolkitObject& pen, std::vector<PointI>& points, float tension) {
    return forwardGdiplus(gdiplus::GdipDrawClosedCurve2I, graphicsHandle, nativeHandleAs<Gdiplus::GpPen>(pen),
                          recordBlock(points), tension);
}

// nativeBrush gives a typed brush handle, which goes over only where C++ converts it to GpBrush*
// itself.
bool GraphicsObject::fillRectangle(BrushObject& brush, float x, float y, float width, float height) {
    return forwardGdiplus(gdiplus::GdipFillRectangle, graphicsHandle, brush.nativeBrush(), x, y, width, height);
}

// The RectF is unpacked into four floats since GdipFillRectangle takes separate REALs; handing the
// record itself would not match.
bool GraphicsObject::fillRectangleRect(BrushObject& brush, const RectF& rect) {
    return forwardGdiplus(gdiplus::GdipFillRectangle, graphicsHandle, brush.nativeBrush(), rect.x, rect.y, rect.width,
                          rect.height);
}

// int32 bounds go to INT; a float would be refused at compile time.
bool GraphicsObject::fillRectangleI(BrushObject& brush, std::int32_t x, std::int32_t y, std::int32_t width,
                                    std::int32_t height) {
    return forwardGdiplus(gdiplus::GdipFillRectangleI, graphicsHandle, brush.nativeBrush(), x, y, width, height);
}

// One fill call for the whole block; an empty vector returns InvalidParameter without drawing.
bool GraphicsObject::fillRectangles(BrushObject& brush, std::vector<RectF>& rects) {
    return forwardGdiplus(gdiplus::GdipFillRectangles, graphicsHandle, brush.nativeBrush(), recordBlock(rects));
}

bool GraphicsObject::fillRectanglesI(BrushObject& brush, std::vector<RectI>& rects) {
    return forwardGdiplus(gdiplus::GdipFillRectanglesI, graphicsHandle, brush.nativeBrush(), recordBlock(rects));
}

// fillMode goes to GDI+'s fill-mode enumeration, since HandedOverAs lets any integer become an
// enumeration and passes it as it is; 0 is alternate, 1 winding.
bool GraphicsObject::fillPolygon(BrushObject& brush, std::vector<PointF>& points, int fillMode) {
    return forwardGdiplus(gdiplus::GdipFillPolygon, graphicsHandle, brush.nativeBrush(), recordBlock(points), fillMode);
}

// Same fill-mode handling as fillPolygon, with GpPoint records.
bool GraphicsObject::fillPolygonI(BrushObject& brush, std::vector<PointI>& points, int fillMode) {
    return forwardGdiplus(gdiplus::GdipFillPolygonI, graphicsHandle, brush.nativeBrush(), recordBlock(points),
                          fillMode);
}

// Fills the ellipse inscribed in the given bounds.
bool GraphicsObject::fillEllipse(BrushObject& brush, float x, float y, float width, float height) {
    return forwardGdiplus(gdiplus::GdipFillEllipse, graphicsHandle, brush.nativeBrush(), x, y, width, height);
}

bool GraphicsObject::fillEllipseI(BrushObject& brush, std::int32_t x, std::int32_t y, std::int32_t width,
                                  std::int32_t height) {
    return forwardGdiplus(gdiplus::GdipFillEllipseI, graphicsHandle, brush.nativeBrush(), x, y, width, height);
}

// Fills the wedge between the two radii and the arc; angles in degrees.
bool GraphicsObject::fillPie(BrushObject& brush, float x, float y, float width, float height, float startAngle,
                             float sweepAngle) {
    return forwardGdiplus(gdiplus::GdipFillPie, graphicsHandle, brush.nativeBrush(), x, y, width, height, startAngle,
                          sweepAngle);
}

bool GraphicsObject::fillPieI(BrushObject& brush, std::int32_t x, std::int32_t y, std::int32_t width,
                              std::int32_t height, float startAngle, float sweepAngle) {
    return forwardGdiplus(gdiplus::GdipFillPieI, graphicsHandle, brush.nativeBrush(), x, y, width, height, startAngle,
                          sweepAngle);
}

// The path is typed through nativeHandleAs while the brush comes already typed from BrushObject.
bool GraphicsObject::fillPath(BrushObject& brush, ToolkitObject& path) {
    return forwardGdiplus(gdiplus::GdipFillPath, graphicsHandle, brush.nativeBrush(),
                          nativeHandleAs<Gdiplus::GpPath>(path));
}

// Closed spline filled at the default tension; the points vector receives the block back after the
// call.
bool GraphicsObject::fillClosedCurve(BrushObject& brush, std::vector<PointF>& points) {
    return forwardGdiplus(gdiplus::GdipFillClosedCurve, graphicsHandle, brush.nativeBrush(), recordBlock(points));
}

// tension and fillMode follow the two block parameters in GdipFillClosedCurve2's order.
bool GraphicsObject::fillClosedCurve2(BrushObject& brush, std::vector<PointF>& points, float tension, int fillMode) {
    return forwardGdiplus(gdiplus::GdipFillClosedCurve2, graphicsHandle, brush.nativeBrush(), recordBlock(points),
                          tension, fillMode);
}

bool GraphicsObject::fillClosedCurveI(BrushObject& brush, std::vector<PointI>& points) {
    return forwardGdiplus(gdiplus::GdipFillClosedCurveI, graphicsHandle, brush.nativeBrush(), recordBlock(points));
}

bool GraphicsObject::fillClosedCurve2I(BrushObject& brush, std::vector<PointI>& points, float tension, int fillMode) {
    return forwardGdiplus(gdiplus::GdipFillClosedCurve2I, graphicsHandle, brush.nativeBrush(), recordBlock(points),
                          tension, fillMode);
}

// The region's native handle comes typed from RegionObject, so no conversion beyond the language's
// own applies.
bool GraphicsObject::fillRegion(BrushObject& brush, RegionObject& region) {
    return forwardGdiplus(gdiplus::GdipFillRegion, graphicsHandle, brush.nativeBrush(), region.nativeRegion());
}

}  // namespace pixmora
