// GraphicsObject: creation, release and the device context it hands out.
#include "imaging/graphics_object.h"

#include "imaging/gdiplus_forward.h"
#include "imaging/system_api.h"

namespace pixmora {

// The qualified call runs this class's release step: it gives back any device context still out,
// deletes the owned graphics and takes down the canvas.
GraphicsObject::~GraphicsObject() { GraphicsObject::deleteGraphics(); }

// Every handle set here becomes the drawing handle. It is then offered to onSubclassHandleSet,
// which decides whether it is also the owned handle.
void GraphicsObject::onHandleSet(void* handle) {
    graphicsHandle = static_cast<Gdiplus::GpGraphics*>(handle);
    onSubclassHandleSet(handle);
}

// The base class takes ownership of every handle it is given.
void GraphicsObject::onSubclassHandleSet(void* handle) {
    ownedGraphicsHandle = static_cast<Gdiplus::GpGraphics*>(handle);
}

bool GraphicsObject::deleteGraphics() {
    // Without an owned graphics nothing is released and false is returned. This includes a
    // graphics that is set but not owned.
    if (!ownedGraphicsHandle) return false;
    // GDI+ refuses to delete a graphics whose device context is out, which
    // would leave it behind for good: give the context back first.
    if (deviceContext) callGdiplusQuietly(gdiplus::GdipReleaseDC, graphicsHandle, deviceContext);
    deviceContext = nullptr;
    // The graphics draws on the canvas: it goes before the canvas does.
    const bool ok = callGdiplus(gdiplus::GdipDeleteGraphics, ownedGraphicsHandle);
    // The canvas goes only after the graphics drawing on it has been deleted.
    releaseCanvas();
    setNativeHandle(nullptr);
    return ok;
}

void GraphicsObject::flush(int intention) {
    // The intention is cast to GDI+'s FlushIntention. The default 0 flushes without waiting.
    callGdiplusQuietly(gdiplus::GdipFlush, graphicsHandle, static_cast<Gdiplus::FlushIntention>(intention));
}

bool GraphicsObject::createFromHWND(HWND window, bool useIcm) {
    return forwardCreatingIcm(
        *this, graphicsHandle, [this] { deleteGraphics(); }, useIcm, gdiplus::GdipCreateFromHWND,
        gdiplus::GdipCreateFromHWNDICM, [&] { return window; });
}

bool GraphicsObject::createFromHDC(HDC context, std::optional<HANDLE> device) {
    return device
               ? forwardCreating(
                     *this, graphicsHandle, [this] { deleteGraphics(); }, gdiplus::GdipCreateFromHDC2, context, *device)
               : forwardCreating(
                     *this, graphicsHandle, [this] { deleteGraphics(); }, gdiplus::GdipCreateFromHDC, context);
}

bool GraphicsObject::getImageGraphicsContext(ImageObject& image) {
    return forwardCreating(
        *this, graphicsHandle, [this] { deleteGraphics(); }, gdiplus::GdipGetImageGraphicsContext, image.nativeImage());
}

// Only one device context can be out at a time.
HDC GraphicsObject::getDC() {
    if (deviceContext) {
        storeStatus(Gdiplus::GenericError);
        return deviceContext;
    }
    HDC context = nullptr;
    // If GdipGetDC fails, deviceContext stays null, and null is returned.
    if (callGdiplus(gdiplus::GdipGetDC, graphicsHandle, &context)) deviceContext = context;
    return deviceContext;
}

bool GraphicsObject::releaseDC() {
    if (!deviceContext) {
        storeStatus(Gdiplus::Ok);
        return false;
    }
    // The result is true whenever a context was out, whatever GdipReleaseDC reports. The field is
    // cleared either way.
    callGdiplus(gdiplus::GdipReleaseDC, graphicsHandle, deviceContext);
    deviceContext = nullptr;
    return true;
}

}  // namespace pixmora
