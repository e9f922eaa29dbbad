// BitmapObject: rotating a picture by any angle onto a new canvas.
#include "imaging/bitmap_object.h"
#include "imaging/brush_object.h"
#include "imaging/gdiplus_forward.h"
#include "imaging/graphics_object.h"
#include "imaging/rotation_geometry.h"

namespace pixmora {
namespace {

// Puts back, when it goes, the status noted by decide(): the status of the
// step that decided an operation's result, whatever was called after it.
class DecidingStatus {
public:
    DecidingStatus() = default;
    DecidingStatus(const DecidingStatus&) = delete;
    DecidingStatus& operator=(const DecidingStatus&) = delete;
    ~DecidingStatus() { lastStatus = status_; }

    // Notes lastStatus as the one to report and passes the result through.
    bool decide(bool result) {
        status_ = lastStatus;
        return result;
    }

private:
    int status_ = 0;
};

}  // namespace

void BitmapObject::rotatedSize(float width, float height, std::int32_t angle, float& outWidth, float& outHeight) {
    const SizeF size = rotatedBoxSize(width, height, angle);
    outWidth = size.width;
    outHeight = size.height;
}

bool BitmapObject::rotateByAngle(float angle, ImageObject& target, std::optional<std::uint32_t> background,
                                 std::optional<int> interpolationMode, const std::optional<SizeF>& size) {
    // The angle is truncated to whole degrees and the size to whole pixels.
    if (!truncatesToInt32(angle) || (size && !(truncatesToInt32(size->width) && truncatesToInt32(size->height))))
        return storeStatus(kStatusInvalidParameter);
    UINT width = 0;
    UINT height = 0;
    callGdiplusQuietly(gdiplus::GdipGetImageWidth, bitmapHandle, &width);
    callGdiplusQuietly(gdiplus::GdipGetImageHeight, bitmapHandle, &height);
    const auto w = static_cast<float>(width);
    const auto h = static_cast<float>(height);
    SizeF canvas;
    if (size)
        canvas = *size;
    else
        rotatedSize(w, h, static_cast<std::int32_t>(angle), canvas.width, canvas.height);
    // A box no bitmap can have.
    if (!truncatesToInt32(canvas.width) || !truncatesToInt32(canvas.height))
        return storeStatus(kStatusInvalidParameter);

    // The status of the step that decided the result: the objects below
    // store the statuses of their own release as they go, which the
    // operation does not report.
    DecidingStatus outcome;
    BitmapObject rotated;
    if (!rotated.createBitmapFromScan0(static_cast<std::int32_t>(canvas.width),
                                       static_cast<std::int32_t>(canvas.height)))
        return outcome.decide(false);
    Gdiplus::REAL dpiX = 0;
    Gdiplus::REAL dpiY = 0;
    callGdiplusQuietly(gdiplus::GdipGetImageHorizontalResolution, bitmapHandle, &dpiX);
    callGdiplusQuietly(gdiplus::GdipGetImageVerticalResolution, bitmapHandle, &dpiY);
    rotated.bitmapSetResolution(dpiX, dpiY);

    // Declared after the bitmap it draws into, so it goes first.
    GraphicsObject graphics;
    if (!graphics.getImageGraphicsContext(rotated)) return outcome.decide(false);
    if (background) {
        BrushObject brush;
        if (!brush.createSolidFill(*background)) return outcome.decide(false);
        graphics.fillRectangle(brush, 0.0f, 0.0f, canvas.width, canvas.height);
    }
    if (interpolationMode) graphics.setInterpolationMode(*interpolationMode);

    // The world transform of a new graphics is the identity. Each step is
    // prepended, so a source point goes through them in reverse: centred on
    // the canvas, moved so the canvas centre is the origin, rotated, moved back.
    const float cx = canvas.width / 2;
    const float cy = canvas.height / 2;
    graphics.translateWorldTransform(cx, cy, Gdiplus::MatrixOrderPrepend);
    graphics.rotateWorldTransform(angle, Gdiplus::MatrixOrderPrepend);
    graphics.translateWorldTransform(-cx, -cy, Gdiplus::MatrixOrderPrepend);
    graphics.translateWorldTransform((canvas.width - w) / 2, (canvas.height - h) / 2, Gdiplus::MatrixOrderPrepend);

    const bool drawn = outcome.decide(graphics.drawImage(*this, 0.0f, 0.0f));
    graphics.deleteGraphics();
    handOverResult(*this, target, rotated.detachNativeHandle(), [this] { disposeImage(); });
    return drawn;
}

}  // namespace pixmora
