/*
 * Wraps one GDI+ region handle. Creating calls first delete what is held, then store the new
 * handle, which reaches regionHandle through onHandleSet. Every other call forwards regionHandle
 * and its arguments to the flat GDI+ function of the same name. Graphics, paths and matrices are
 * passed as the native handles of any toolkit objects. Results come back through the forwarding
 * helpers: a bool for success, a queried value or zero, and yes-or-no tests.
 */
#include "imaging/region_object.h"

#include "imaging/gdiplus_forward.h"

namespace pixmora {
namespace {

// The scan rectangles in GDI+'s records, converted to the toolkit's.
template <typename Native, typename Record, typename Fn>
std::uint32_t readScans(Gdiplus::GpRegion* region, ToolkitObject& matrix, std::vector<Record>& rects,
                        const BoundFunction<Fn>& getScans) {
    // Zero stays the answer when the count query fails, and the caller's array is then left as it
    // was.
    UINT count = 0;
    if (!forwardGdiplus(gdiplus::GdipGetRegionScansCount, region, &count, nativeHandleAs<Gdiplus::GpMatrix>(matrix)))
        return 0;
    std::vector<Native> block(count);
    // The array is resized before the empty check, so an empty region leaves it empty rather than
    // holding old rectangles.
    rects.assign(count, Record{});
    // An empty region has no rectangles to ask for.
    if (count == 0) return 0;
    // GDI+ takes the room in records and writes back how many it filled, which is what the
    // function returns.
    INT filled = static_cast<INT>(count);
    forwardGdiplus(getScans, region, block.data(), &filled, nativeHandleAs<Gdiplus::GpMatrix>(matrix));
    // The native block is value-initialised, so any record GDI+ did not fill converts as a zero
    // rectangle.
    for (UINT i = 0; i < count; ++i) rects[i] = fromNative(block[i]);
    return static_cast<std::uint32_t>(filled);
}

}  // namespace

// The qualified call names this class's version, the only one a destructor can reach anyway; it
// frees the region the object still holds.
RegionObject::~RegionObject() { RegionObject::deleteRegion(); }

// setNativeHandle calls this, so regionHandle follows the base's handle, including null when the
// handle is detached.
void RegionObject::onHandleSet(void* handle) { regionHandle = static_cast<Gdiplus::GpRegion*>(handle); }

bool RegionObject::deleteRegion() {
    // The deletion goes through callGdiplusQuietly, so deleting, also as the first step of
    // creating, does not overwrite the status the operation stores.
    return runReleaseOperation(*this, regionHandle, [](Gdiplus::GpRegion* region) {
        return callGdiplusQuietly(gdiplus::GdipDeleteRegion, region);
    });
}

template <typename Fn, typename... Args>
bool RegionObject::createRegionWith(const Fn& creator, const Args&... args) {
    // The lambda is how forwardCreating drops the held region before the creator's new one is
    // stored.
    return forwardCreating(
        *this, regionHandle, [this] { deleteRegion(); }, creator, args...);
}

bool RegionObject::createRegion() { return createRegionWith(gdiplus::GdipCreateRegion); }

bool RegionObject::createRegionRect(const RectF& rect) { return createRegionWith(gdiplus::GdipCreateRegionRect, rect); }

bool RegionObject::createRegionRectI(const RectI& rect) {
    return createRegionWith(gdiplus::GdipCreateRegionRectI, rect);
}

bool RegionObject::createRegionPath(ToolkitObject& path) {
    return createRegionWith(gdiplus::GdipCreateRegionPath, nativeHandleAs<Gdiplus::GpPath>(path));
}

bool RegionObject::createRegionHrgn(HRGN region) { return createRegionWith(gdiplus::GdipCreateRegionHrgn, region); }

bool RegionObject::createRegionRgnData(const ByteArray& data, std::int32_t size) {
    // GDI+ would read `size` bytes from the buffer, so 16 bytes of data with a size of 20 is
    // refused here, with InvalidParameter stored.
    if (size < 0 || static_cast<std::size_t>(size) > data.size()) return storeStatus(Gdiplus::InvalidParameter);
    return createRegionWith(gdiplus::GdipCreateRegionRgnData, data.data(), size);
}

bool RegionObject::cloneRegion(RegionObject& target) {
    // GdipCloneRegion writes the copy into the pointer it is given, and runHandingOverOperation
    // passes that copy to `target`.
    return runHandingOverOperation<Gdiplus::GpRegion>(
        *this, target, [this] { deleteRegion(); },
        [&](Gdiplus::GpRegion** copy) { return forwardGdiplus(gdiplus::GdipCloneRegion, regionHandle, copy); });
}

bool RegionObject::setInfinite() { return forwardGdiplus(gdiplus::GdipSetInfinite, regionHandle); }

bool RegionObject::setEmpty() { return forwardGdiplus(gdiplus::GdipSetEmpty, regionHandle); }

// `mode` is GDI+'s combine mode as an int; the default is intersect.
bool RegionObject::combineRegionRect(const RectF& rect, int mode) {
    return forwardGdiplus(gdiplus::GdipCombineRegionRect, regionHandle, rect, mode);
}

bool RegionObject::combineRegionRectI(const RectI& rect, int mode) {
    return forwardGdiplus(gdiplus::GdipCombineRegionRectI, regionHandle, rect, mode);
}

bool RegionObject::combineRegionRegion(RegionObject& other, int mode) {
    return forwardGdiplus(gdiplus::GdipCombineRegionRegion, regionHandle, other.nativeRegion(), mode);
}

bool RegionObject::combineRegionPath(ToolkitObject& path, int mode) {
    return forwardGdiplus(gdiplus::GdipCombineRegionPath, regionHandle, nativeHandleAs<Gdiplus::GpPath>(path), mode);
}

bool RegionObject::translateRegion(float dx, float dy) {
    return forwardGdiplus(gdiplus::GdipTranslateRegion, regionHandle, dx, dy);
}

bool RegionObject::translateRegionI(std::int32_t dx, std::int32_t dy) {
    return forwardGdiplus(gdiplus::GdipTranslateRegionI, regionHandle, dx, dy);
}

bool RegionObject::transformRegion(ToolkitObject& matrix) {
    return forwardGdiplus(gdiplus::GdipTransformRegion, regionHandle, nativeHandleAs<Gdiplus::GpMatrix>(matrix));
}

RectF RegionObject::getRegionBounds(ToolkitObject& graphics) {
    return forwardRecordQuery<Gdiplus::RectF>(gdiplus::GdipGetRegionBounds, regionHandle,
                                              nativeHandleAs<Gdiplus::GpGraphics>(graphics));
}

RectI RegionObject::getRegionBoundsI(ToolkitObject& graphics) {
    return forwardRecordQuery<Gdiplus::Rect>(gdiplus::GdipGetRegionBoundsI, regionHandle,
                                             nativeHandleAs<Gdiplus::GpGraphics>(graphics));
}

std::uint32_t RegionObject::getRegionDataSize() {
    return forwardQuery<UINT>(gdiplus::GdipGetRegionDataSize, regionHandle);
}

ByteArray RegionObject::getRegionData(std::uint32_t bufferSize, UINT* sizeFilled) {
    // Zero-filled first, so a failed call returns bufferSize zero bytes; the size to ask for comes
    // from getRegionDataSize.
    ByteArray data(bufferSize, 0);
    forwardGdiplus(gdiplus::GdipGetRegionData, regionHandle, data.data(), bufferSize, sizeFilled);
    return data;
}

HRGN RegionObject::getRegionHRgn(ToolkitObject& graphics) {
    return forwardQuery<HRGN>(gdiplus::GdipGetRegionHRgn, regionHandle, nativeHandleAs<Gdiplus::GpGraphics>(graphics));
}

bool RegionObject::isEmptyRegion(ToolkitObject& graphics) {
    return forwardTest(gdiplus::GdipIsEmptyRegion, regionHandle, nativeHandleAs<Gdiplus::GpGraphics>(graphics));
}

bool RegionObject::isInfiniteRegion(ToolkitObject& graphics) {
    return forwardTest(gdiplus::GdipIsInfiniteRegion, regionHandle, nativeHandleAs<Gdiplus::GpGraphics>(graphics));
}

bool RegionObject::isEqualRegion(RegionObject& other, ToolkitObject& graphics) {
    return forwardTest(gdiplus::GdipIsEqualRegion, regionHandle, other.nativeRegion(),
                       nativeHandleAs<Gdiplus::GpGraphics>(graphics));
}

bool RegionObject::isVisibleRegionPoint(const PointF& point, ToolkitObject& graphics) {
    return forwardTest(gdiplus::GdipIsVisibleRegionPoint, regionHandle, point.x, point.y,
                       nativeHandleAs<Gdiplus::GpGraphics>(graphics));
}

bool RegionObject::isVisibleRegionPointI(const PointI& point, ToolkitObject& graphics) {
    return forwardTest(gdiplus::GdipIsVisibleRegionPointI, regionHandle, point.x, point.y,
                       nativeHandleAs<Gdiplus::GpGraphics>(graphics));
}

bool RegionObject::isVisibleRegionRect(const RectF& rect, ToolkitObject& graphics) {
    // The flat API takes the rectangle as four separate values, so the record is unpacked here.
    return forwardTest(gdiplus::GdipIsVisibleRegionRect, regionHandle, rect.x, rect.y, rect.width, rect.height,
                       nativeHandleAs<Gdiplus::GpGraphics>(graphics));
}

bool RegionObject::isVisibleRegionRectI(const RectI& rect, ToolkitObject& graphics) {
    return forwardTest(gdiplus::GdipIsVisibleRegionRectI, regionHandle, rect.x, rect.y, rect.width, rect.height,
                       nativeHandleAs<Gdiplus::GpGraphics>(graphics));
}

std::uint32_t RegionObject::getRegionScansCount(ToolkitObject& matrix) {
    UINT count = 0;
    // The status is not checked: the count stays zero when GDI+ fails.
    forwardGdiplus(gdiplus::GdipGetRegionScansCount, regionHandle, &count, nativeHandleAs<Gdiplus::GpMatrix>(matrix));
    return count;
}

std::uint32_t RegionObject::getRegionScans(ToolkitObject& matrix, std::vector<RectF>& rects) {
    // GDI+'s RectF records are read and then converted to the toolkit's RectF.
    return readScans<Gdiplus::RectF>(regionHandle, matrix, rects, gdiplus::GdipGetRegionScans);
}

std::uint32_t RegionObject::getRegionScansI(ToolkitObject& matrix, std::vector<RectI>& rects) {
    return readScans<Gdiplus::Rect>(regionHandle, matrix, rects, gdiplus::GdipGetRegionScansI);
}

}  // namespace pixmora
