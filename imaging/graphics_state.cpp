// GraphicsObject: rendering settings, world transform, page scaling,
// coordinate conversion, clipping, saved states and containers.
#include "imaging/gdiplus_forward.h"
#include "imaging/graphics_object.h"
#include "imaging/owned_handles.h"

namespace pixmora {
namespace {

// Moves by -centre, applies the step, moves back: prepended steps run last
// to first, so their order is reversed.
template <typename Step>
bool aboutCentre(Gdiplus::GpGraphics* graphics, const PointF& centre, int order, Step&& step) {
    // Prepending needs the opening move to be +centre, because the step prepended last runs first.
    // Appending needs −centre first. For centre (10, 20) with prepend, the first translate is
    // (+10, +20) and the closing one is (−10, −20); points then move by (−10, −20), take the step
    // and move back.
    const float sign = order == Gdiplus::MatrixOrderPrepend ? 1.0f : -1.0f;
    forwardGdiplus(gdiplus::GdipTranslateWorldTransform, graphics, sign * centre.x, sign * centre.y, order);
    step();
    // The closing translate cancels the opening one, so the net change to the world transform is
    // the step alone, taken about centre instead of the origin. The value returned is the result
    // of this closing call.
    return forwardGdiplus(gdiplus::GdipTranslateWorldTransform, graphics, -sign * centre.x, -sign * centre.y, order);
}

}  // namespace

// The template argument names the GDI+ type the query writes into; the value read is handed back
// as a plain int, and the other int getters below follow the same pattern.
int GraphicsObject::getCompositingMode() {
    return forwardQuery<Gdiplus::CompositingMode>(gdiplus::GdipGetCompositingMode, graphicsHandle);
}

bool GraphicsObject::setCompositingMode(int mode) {
    // mode is passed through as an int, so the value must be one GDI+ accepts for its
    // CompositingMode enumeration; the other setters in this group work the same way.
    return forwardGdiplus(gdiplus::GdipSetCompositingMode, graphicsHandle, mode);
}

bool GraphicsObject::getRenderingOrigin(std::int32_t& x, std::int32_t& y) {
    // x and y are output parameters written by GDI+ through their addresses.
    return forwardGdiplus(gdiplus::GdipGetRenderingOrigin, graphicsHandle, &x, &y);
}

bool GraphicsObject::setRenderingOrigin(std::int32_t x, std::int32_t y) {
    return forwardGdiplus(gdiplus::GdipSetRenderingOrigin, graphicsHandle, x, y);
}

int GraphicsObject::getCompositingQuality() {
    return forwardQuery<Gdiplus::CompositingQuality>(gdiplus::GdipGetCompositingQuality, graphicsHandle);
}

bool GraphicsObject::setCompositingQuality(int quality) {
    return forwardGdiplus(gdiplus::GdipSetCompositingQuality, graphicsHandle, quality);
}

bool GraphicsObject::setSmoothingMode(int mode) {
    return forwardGdiplus(gdiplus::GdipSetSmoothingMode, graphicsHandle, mode);
}

int GraphicsObject::getSmoothingMode() {
    return forwardQuery<Gdiplus::SmoothingMode>(gdiplus::GdipGetSmoothingMode, graphicsHandle);
}

bool GraphicsObject::setTextRenderingHint(int hint) {
    return forwardGdiplus(gdiplus::GdipSetTextRenderingHint, graphicsHandle, hint);
}

int GraphicsObject::getTextRenderingHint() {
    return forwardQuery<Gdiplus::TextRenderingHint>(gdiplus::GdipGetTextRenderingHint, graphicsHandle);
}

bool GraphicsObject::setInterpolationMode(int mode) {
    return forwardGdiplus(gdiplus::GdipSetInterpolationMode, graphicsHandle, mode);
}

int GraphicsObject::getInterpolationMode() {
    return forwardQuery<Gdiplus::InterpolationMode>(gdiplus::GdipGetInterpolationMode, graphicsHandle);
}

bool GraphicsObject::setPixelOffsetMode(int mode) {
    return forwardGdiplus(gdiplus::GdipSetPixelOffsetMode, graphicsHandle, mode);
}

int GraphicsObject::getPixelOffsetMode() {
    return forwardQuery<Gdiplus::PixelOffsetMode>(gdiplus::GdipGetPixelOffsetMode, graphicsHandle);
}

bool GraphicsObject::setWorldTransform(ToolkitObject& matrix) {
    // GDI+ copies the matrix into the graphics state, so later changes to matrix do not affect
    // this graphics.
    return forwardGdiplus(gdiplus::GdipSetWorldTransform, graphicsHandle, nativeHandleAs<Gdiplus::GpMatrix>(matrix));
}

bool GraphicsObject::getWorldTransform(ToolkitObject& matrix) {
    // When the object already holds a matrix, GDI+ copies the current transform straight into it.
    if (Gdiplus::GpMatrix* held = nativeHandleAs<Gdiplus::GpMatrix>(matrix))
        return forwardGdiplus(gdiplus::GdipGetWorldTransform, graphicsHandle, held);
    // GDI+ fills an existing matrix: make one for the object, handed over only when filled.
    gdiplus::UniqueMatrix created;
    // A failed creation returns before the object is touched, and UniqueMatrix frees whatever it
    // holds as it leaves scope.
    if (!callGdiplus(gdiplus::GdipCreateMatrix, created.put())) return false;
    const bool ok = forwardGdiplus(gdiplus::GdipGetWorldTransform, graphicsHandle, created.get());
    // release() passes ownership to the object; on failure the created matrix stays in the
    // UniqueMatrix and is deleted with it.
    if (ok) matrix.setNativeHandle(created.release());
    return ok;
}

bool GraphicsObject::resetWorldTransform() { return forwardGdiplus(gdiplus::GdipResetWorldTransform, graphicsHandle); }

// order chooses whether the matrix is applied before (prepend) or after (append) the current
// transform.
bool GraphicsObject::multiplyWorldTransform(ToolkitObject& matrix, int order) {
    return forwardGdiplus(gdiplus::GdipMultiplyWorldTransform, graphicsHandle,
                          nativeHandleAs<Gdiplus::GpMatrix>(matrix), order);
}

bool GraphicsObject::translateWorldTransform(float dx, float dy, int order) {
    return forwardGdiplus(gdiplus::GdipTranslateWorldTransform, graphicsHandle, dx, dy, order);
}

bool GraphicsObject::scaleWorldTransform(float sx, float sy, int order) {
    return forwardGdiplus(gdiplus::GdipScaleWorldTransform, graphicsHandle, sx, sy, order);
}

bool GraphicsObject::scaleWorldTransformAt(float sx, float sy, const PointF& centre, int order) {
    // A scale of 2 about (5, 5) takes the point (6, 5) to (1, 0), then (2, 0), then (7, 5), while
    // (5, 5) itself stays fixed.
    return aboutCentre(graphicsHandle, centre, order, [&] { scaleWorldTransform(sx, sy, order); });
}

bool GraphicsObject::rotateWorldTransform(float angle, int order) {
    return forwardGdiplus(gdiplus::GdipRotateWorldTransform, graphicsHandle, angle, order);
}

bool GraphicsObject::rotateWorldTransformAt(float angle, const PointF& centre, int order) {
    // The centre maps to itself, and other points turn around it by angle degrees.
    return aboutCentre(graphicsHandle, centre, order, [&] { rotateWorldTransform(angle, order); });
}

// The page unit and page scale together set how world units map to device units.
bool GraphicsObject::setPageUnit(int unit) { return forwardGdiplus(gdiplus::GdipSetPageUnit, graphicsHandle, unit); }

int GraphicsObject::getPageUnit() { return forwardQuery<Gdiplus::Unit>(gdiplus::GdipGetPageUnit, graphicsHandle); }

bool GraphicsObject::setPageScale(float scale) {
    return forwardGdiplus(gdiplus::GdipSetPageScale, graphicsHandle, scale);
}

float GraphicsObject::getPageScale() { return forwardQuery<Gdiplus::REAL>(gdiplus::GdipGetPageScale, graphicsHandle); }

// Resolution of the underlying device in dots per inch, read separately for each axis.
float GraphicsObject::getDpiX() { return forwardQuery<Gdiplus::REAL>(gdiplus::GdipGetDpiX, graphicsHandle); }

float GraphicsObject::getDpiY() { return forwardQuery<Gdiplus::REAL>(gdiplus::GdipGetDpiY, graphicsHandle); }

bool GraphicsObject::transformPoints(int destinationSpace, int sourceSpace, std::vector<PointF>& points) {
    // The vector is handed over as one block, and GDI+ rewrites each point in place from
    // sourceSpace to destinationSpace coordinates.
    return forwardGdiplus(gdiplus::GdipTransformPoints, graphicsHandle, destinationSpace, sourceSpace,
                          recordBlock(points));
}

// Integer form: converted coordinates are rounded to whole numbers by GDI+.
bool GraphicsObject::transformPointsI(int destinationSpace, int sourceSpace, std::vector<PointI>& points) {
    return forwardGdiplus(gdiplus::GdipTransformPointsI, graphicsHandle, destinationSpace, sourceSpace,
                          recordBlock(points));
}

std::uint32_t GraphicsObject::getNearestColor(std::uint32_t argb) {
    // colour is seeded with the input because GdipGetNearestColor reads the value and replaces it
    // in place. The returned value alone does not show whether the call succeeded.
    Gdiplus::ARGB colour = argb;
    forwardGdiplus(gdiplus::GdipGetNearestColor, graphicsHandle, &colour);
    return colour;
}

bool GraphicsObject::setClipGraphics(GraphicsObject& other, int mode) {
    // Takes the clip region of other and combines it with this graphics' clip according to mode.
    return forwardGdiplus(gdiplus::GdipSetClipGraphics, graphicsHandle, other.nativeGraphics(), mode);
}

bool GraphicsObject::setClipPath(ToolkitObject& path, int mode) {
    return forwardGdiplus(gdiplus::GdipSetClipPath, graphicsHandle, nativeHandleAs<Gdiplus::GpPath>(path), mode);
}

bool GraphicsObject::setClipRect(float x, float y, float width, float height, int mode) {
    return forwardGdiplus(gdiplus::GdipSetClipRect, graphicsHandle, x, y, width, height, mode);
}

bool GraphicsObject::setClipRectI(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, int mode) {
    return forwardGdiplus(gdiplus::GdipSetClipRectI, graphicsHandle, x, y, width, height, mode);
}

bool GraphicsObject::setClipRegion(RegionObject& region, int mode) {
    return forwardGdiplus(gdiplus::GdipSetClipRegion, graphicsHandle, region.nativeRegion(), mode);
}

// region is a GDI region handle, and its shape is combined with the current clip according to
// mode.
bool GraphicsObject::setClipHrgn(HRGN region, int mode) {
    return forwardGdiplus(gdiplus::GdipSetClipHrgn, graphicsHandle, region, mode);
}

// Resets the clip to an infinite region, so nothing is clipped.
bool GraphicsObject::resetClip() { return forwardGdiplus(gdiplus::GdipResetClip, graphicsHandle); }

bool GraphicsObject::translateClip(float dx, float dy) {
    // Shifts the clip region by (dx, dy) in world units without changing its shape.
    return forwardGdiplus(gdiplus::GdipTranslateClip, graphicsHandle, dx, dy);
}

bool GraphicsObject::translateClipI(std::int32_t dx, std::int32_t dy) {
    return forwardGdiplus(gdiplus::GdipTranslateClipI, graphicsHandle, dx, dy);
}

bool GraphicsObject::getClip(RegionObject& region) {
    // A valid region object receives a copy of the current clip directly.
    if (region.isValid()) return forwardGdiplus(gdiplus::GdipGetClip, graphicsHandle, region.nativeRegion());
    // GDI+ fills an existing region: make one for the object, handed over only when filled.
    gdiplus::UniqueRegion created;
    // As in getWorldTransform, the created region is owned by UniqueRegion until the copy
    // succeeds, and only then passes to the object.
    if (!callGdiplus(gdiplus::GdipCreateRegion, created.put())) return false;
    const bool ok = forwardGdiplus(gdiplus::GdipGetClip, graphicsHandle, created.get());
    if (ok) region.setNativeHandle(created.release());
    return ok;
}

RectF GraphicsObject::getClipBounds() {
    // Bounding rectangle of the clip region in world units.
    return forwardRecordQuery<Gdiplus::RectF>(gdiplus::GdipGetClipBounds, graphicsHandle);
}

RectI GraphicsObject::getClipBoundsI() {
    return forwardRecordQuery<Gdiplus::Rect>(gdiplus::GdipGetClipBoundsI, graphicsHandle);
}

RectF GraphicsObject::getVisibleClipBounds() {
    // Visible bounds are the clip intersected with the drawable area of the device, so they can be
    // smaller than getClipBounds.
    return forwardRecordQuery<Gdiplus::RectF>(gdiplus::GdipGetVisibleClipBounds, graphicsHandle);
}

RectI GraphicsObject::getVisibleClipBoundsI() {
    return forwardRecordQuery<Gdiplus::Rect>(gdiplus::GdipGetVisibleClipBoundsI, graphicsHandle);
}

bool GraphicsObject::isClipEmpty() { return forwardTest(gdiplus::GdipIsClipEmpty, graphicsHandle); }

bool GraphicsObject::isVisibleClipEmpty() {
    // Some GDI+ versions read through the null graphics of an empty object.
    if (!graphicsHandle) return storeStatus(Gdiplus::InvalidParameter);
    // The tests here report their answer as a bool through forwardTest.
    return forwardTest(gdiplus::GdipIsVisibleClipEmpty, graphicsHandle);
}

bool GraphicsObject::isVisiblePoint(float x, float y) {
    // Hit test against the visible clip region; the point is given in world coordinates.
    return forwardTest(gdiplus::GdipIsVisiblePoint, graphicsHandle, x, y);
}

bool GraphicsObject::isVisiblePointI(std::int32_t x, std::int32_t y) {
    return forwardTest(gdiplus::GdipIsVisiblePointI, graphicsHandle, x, y);
}

bool GraphicsObject::isVisibleRect(float x, float y, float width, float height) {
    return forwardTest(gdiplus::GdipIsVisibleRect, graphicsHandle, x, y, width, height);
}

bool GraphicsObject::isVisibleRectI(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) {
    return forwardTest(gdiplus::GdipIsVisibleRectI, graphicsHandle, x, y, width, height);
}

std::uint32_t GraphicsObject::saveGraphics() {
    // The returned token identifies this saved state for restoreGraphics. Saved states nest, and
    // restoring one also discards any saved after it.
    return forwardQuery<Gdiplus::GraphicsState>(gdiplus::GdipSaveGraphics, graphicsHandle);
}

bool GraphicsObject::restoreGraphics(std::uint32_t state) {
    return forwardGdiplus(gdiplus::GdipRestoreGraphics, graphicsHandle, state);
}

std::uint32_t GraphicsObject::beginContainer(const RectF& destination, const RectF& source, int unit) {
    // Opens a container in which source is mapped onto destination, with unit giving the unit of
    // source. The returned token must be passed to endContainer.
    return forwardQuery<Gdiplus::GraphicsContainer>(gdiplus::GdipBeginContainer, graphicsHandle, destination, source,
                                                    unit);
}

std::uint32_t GraphicsObject::beginContainerI(const RectI& destination, const RectI& source, int unit) {
    return forwardQuery<Gdiplus::GraphicsContainer>(gdiplus::GdipBeginContainerI, graphicsHandle, destination, source,
                                                    unit);
}

std::uint32_t GraphicsObject::beginContainer2() {
    // Opens a container with no mapping, so drawing inside it keeps the current transform.
    return forwardQuery<Gdiplus::GraphicsContainer>(gdiplus::GdipBeginContainer2, graphicsHandle);
}

bool GraphicsObject::endContainer(std::uint32_t state) {
    // state is the token returned by one of the beginContainer calls; ending the container
    // restores the state from before it began.
    return forwardGdiplus(gdiplus::GdipEndContainer, graphicsHandle, state);
}

bool GraphicsObject::comment(const ByteArray& data) {
    // Adds data as a comment record, which matters only when drawing into a metafile. The size is
    // narrowed to UINT for GDI+.
    return forwardGdiplus(gdiplus::GdipComment, graphicsHandle, static_cast<UINT>(data.size()), data.data());
}

}  // namespace pixmora
