// BitmapObject: creation from every source, conversion to Windows handles,
// area cloning, pixels and effects.
#include "imaging/bitmap_object.h"

#include <cstdint>

#include "imaging/gdiplus_forward.h"
#include "imaging/graphics_object.h"

namespace pixmora {

// The call is qualified so that this class's own release runs; inside a destructor a virtual call
// would not reach a derived override anyway.
BitmapObject::~BitmapObject() { BitmapObject::disposeImage(); }

// Casts a handle given through the base class into bitmapHandle, the typed handle that every
// bitmap call below uses.
void BitmapObject::onSubclassHandleSet(void* handle) { bitmapHandle = static_cast<Gdiplus::GpBitmap*>(handle); }

bool BitmapObject::disposeImage() {
    const bool ok = runReleaseOperation(*this, bitmapHandle, [](Gdiplus::GpBitmap* bitmap) {
        return callGdiplusQuietly(gdiplus::GdipDisposeImage, bitmap);
    });
    // The streams are released only after the bitmap, whatever the result, since a bitmap made
    // from a stream may read it for as long as it lives.
    bitmapSourceStream.release();
    sourceStream.release();
    return ok;
}

template <typename Fn, typename... Args>
bool BitmapObject::createBitmapWith(const Fn& creator, const Args&... args) {
    // Each plain creator goes through forwardCreating with disposeImage as its release step, so
    // the creators differ only in the GDI+ function and its arguments.
    return forwardCreating(
        *this, bitmapHandle, [this] { disposeImage(); }, creator, args...);
}

bool BitmapObject::loadImageFromFile(std::string_view path, bool useIcm) {
    const std::wstring widePath = toWideText(path);
    // The qualified call goes straight to this class's wide form, not to a subclass's override of
    // it.
    return BitmapObject::loadImageFromFileW(widePath.c_str(), useIcm);
}

bool BitmapObject::loadImageFromFileW(const wchar_t* path, bool useIcm) {
    // useIcm chooses between the plain creator and the ICM creator; the lambda supplies the path,
    // the one argument that both of them take.
    return forwardCreatingIcm(
        *this, bitmapHandle, [this] { disposeImage(); }, useIcm, gdiplus::GdipCreateBitmapFromFile,
        gdiplus::GdipCreateBitmapFromFileICM, [&] { return path; });
}

bool BitmapObject::loadImageFromStream(const ByteArray& bytes, bool useIcm) {
    // The stream is made inside the lambda from a member, so it outlives this call and stays alive
    // as long as the bitmap that reads it.
    return forwardCreatingIcm(
        *this, bitmapHandle, [this] { disposeImage(); }, useIcm, gdiplus::GdipCreateBitmapFromStream,
        gdiplus::GdipCreateBitmapFromStreamICM, [&] { return bitmapSourceStream.createFromBytes(bytes); });
}

bool BitmapObject::createBitmapFromScan0(std::int32_t width, std::int32_t height, std::int32_t stride,
                                         std::int32_t pixelFormat, BYTE* pixels) {
    return createBitmapWith(gdiplus::GdipCreateBitmapFromScan0, width, height, stride, pixelFormat, pixels);
}

bool BitmapObject::createBitmapFromScan0(std::int32_t width, std::int32_t height, std::int32_t pixelFormat) {
    // A stride of 0 with null pixels leaves GDI+ to allocate and lay out the pixel memory itself.
    return createBitmapFromScan0(width, height, 0, pixelFormat, nullptr);
}

bool BitmapObject::createBitmapFromGraphics(std::int32_t width, std::int32_t height, GraphicsObject& graphics) {
    return createBitmapWith(gdiplus::GdipCreateBitmapFromGraphics, width, height, graphics.nativeGraphics());
}

bool BitmapObject::createBitmapFromGdiDib(const BITMAPINFO* info, void* bits) {
    return createBitmapWith(gdiplus::GdipCreateBitmapFromGdiDib, info, bits);
}

bool BitmapObject::createBitmapFromHBITMAP(HBITMAP bitmap, HPALETTE palette) {
    return createBitmapWith(gdiplus::GdipCreateBitmapFromHBITMAP, bitmap, palette);
}

bool BitmapObject::createBitmapFromHICON(HICON icon) {
    return createBitmapWith(gdiplus::GdipCreateBitmapFromHICON, icon);
}

bool BitmapObject::createBitmapFromResource(HINSTANCE instance, const wchar_t* name) {
    return createBitmapWith(gdiplus::GdipCreateBitmapFromResource, instance, name);
}

HBITMAP BitmapObject::createHBITMAPFromBitmap(std::uint32_t background) {
    // The handle starts null, so a failed call returns null to the caller.
    HBITMAP bitmap = nullptr;
    forwardGdiplus(gdiplus::GdipCreateHBITMAPFromBitmap, bitmapHandle, &bitmap, background);
    return bitmap;
}

HICON BitmapObject::createHICONFromBitmap() {
    return forwardQuery<HICON>(gdiplus::GdipCreateHICONFromBitmap, bitmapHandle);
}

bool BitmapObject::cloneBitmapArea(const RectF& area, std::int32_t pixelFormat, ImageObject& target) {
    // The copy made by GDI+ is written into `copy` and adopted by `target`; the float area goes to
    // GDI+ as given.
    return runHandingOverOperation<Gdiplus::GpBitmap>(
        *this, target, [this] { disposeImage(); },
        [&](Gdiplus::GpBitmap** copy) {
            return forwardGdiplus(gdiplus::GdipCloneBitmapArea, area.x, area.y, area.width, area.height, pixelFormat,
                                  bitmapHandle, copy);
        });
}

bool BitmapObject::cloneBitmapAreaI(const RectI& area, std::int32_t pixelFormat, ImageObject& target) {
    return runHandingOverOperation<Gdiplus::GpBitmap>(
        *this, target, [this] { disposeImage(); },
        [&](Gdiplus::GpBitmap** copy) {
            // Same as cloneBitmapArea, with the area in whole pixels.
            return forwardGdiplus(gdiplus::GdipCloneBitmapAreaI, area.x, area.y, area.width, area.height, pixelFormat,
                                  bitmapHandle, copy);
        });
}

bool BitmapObject::bitmapLockBits(const RectI& area, std::uint32_t flags, std::int32_t pixelFormat,
                                  Gdiplus::BitmapData& data) {
    // GDI+ holds one lock per bitmap at a time, so every successful lock must be matched by
    // bitmapUnlockBits with the same data before the next lock.
    return forwardGdiplus(gdiplus::GdipBitmapLockBits, bitmapHandle, area, flags, pixelFormat, &data);
}

bool BitmapObject::bitmapUnlockBits(Gdiplus::BitmapData& data) {
    return forwardGdiplus(gdiplus::GdipBitmapUnlockBits, bitmapHandle, &data);
}

std::uint32_t BitmapObject::bitmapGetPixel(std::int32_t x, std::int32_t y) {
    // The 0 returned on failure is also the value of a fully transparent black pixel, so the two
    // cannot be told apart from the result alone.
    return forwardQuery<Gdiplus::ARGB>(gdiplus::GdipBitmapGetPixel, bitmapHandle, x, y);
}

bool BitmapObject::bitmapSetPixel(std::int32_t x, std::int32_t y, std::uint32_t argb) {
    return forwardGdiplus(gdiplus::GdipBitmapSetPixel, bitmapHandle, x, y, argb);
}

bool BitmapObject::bitmapSetResolution(float horizontalDpi, float verticalDpi) {
    return forwardGdiplus(gdiplus::GdipBitmapSetResolution, bitmapHandle, horizontalDpi, verticalDpi);
}

bool BitmapObject::bitmapApplyEffect(EffectObject& effect, const std::optional<RectI>& area) {
    RECT rectangle{};
    if (area) {
        // The right and bottom edges must be 32-bit integers too.
        const std::int64_t right = std::int64_t{area->x} + area->width;
        const std::int64_t bottom = std::int64_t{area->y} + area->height;
        if (right < INT32_MIN || right > INT32_MAX || bottom < INT32_MIN || bottom > INT32_MAX)
            return storeStatus(kStatusInvalidParameter);
        rectangle = {area->x, area->y, static_cast<LONG>(right), static_cast<LONG>(bottom)};
    }
    // Frees the data of the previous application before the call writes a new pointer; without
    // this, that data would be lost.
    if (void* previous = effect.getAuxData()) free(previous);
    void* auxData = nullptr;
    INT auxDataSize = 0;
    const bool ok =
        forwardGdiplus(gdiplus::GdipBitmapApplyEffect, bitmapHandle, effect.nativeEffect(), area ? &rectangle : nullptr,
                       effect.getUseAuxData() ? TRUE : FALSE, &auxData, &auxDataSize);
    // The effect takes this call's data and size even when the call fails, and they stay null and
    // 0 when the call sets none.
    effect.setAuxData(auxData);
    effect.setAuxDataSize(auxDataSize);
    return ok;
}

}  // namespace pixmora
