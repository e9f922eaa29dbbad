// GraphicsObject: the off-screen canvas, transfers onto it, plain GDI
// painting and its encoding into picture-file bytes.
#include <utility>

#include "imaging/bitmap_object.h"
#include "imaging/gdiplus_forward.h"
#include "imaging/graphics_object.h"
#include "imaging/guid_text.h"
#include "imaging/owned_handles.h"
#include "imaging/system_api.h"

namespace pixmora {
namespace {

// A transfer succeeded when the system call gave nonzero; else GenericError.
bool transferred(BOOL result) { return result ? true : storeStatus(Gdiplus::GenericError); }

// The parts of a canvas while it is made or taken down, in the reverse of
// the order they go: the device context gets its first bitmap back and is
// deleted, then the canvas bitmap, no longer selected anywhere.
struct CanvasParts {
    // The 32-bit canvas bitmap, deleted last, once no context has it selected.
    sys::UniqueBitmap bitmap;
    sys::UniqueDC context;
    // The context and what it had selected before; that object is put back into it when this part
    // is destroyed.
    sys::UniqueSelection selection;
};

}  // namespace

// runCreatingOperation releases what the object holds with deleteGraphics, then runs the lambda
// with the typed graphics field as output; the lambda's status decides the outcome.
bool GraphicsObject::createCanvas(std::int32_t width, std::int32_t height) {
    return runCreatingOperation(
        *this, ownedGraphicsHandle, [this] { deleteGraphics(); },
        [&](Gdiplus::GpGraphics** out) {
            CanvasParts parts;
            parts.context.reset(sys::CreateCompatibleDC(nullptr));
            BITMAPINFO info{};
            info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
            info.bmiHeader.biWidth = width;
            info.bmiHeader.biHeight = height;  // bottom-up rows
            info.bmiHeader.biPlanes = 1;
            // Four bytes per pixel: a 100 by 50 canvas takes 20,000 bytes.
            info.bmiHeader.biBitCount = 32;
            info.bmiHeader.biCompression = BI_RGB;
            parts.bitmap.reset(sys::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, nullptr, nullptr, 0));
            // Selected before GDI+ wraps the context, so the graphics draws into this bitmap.
            parts.selection.reset({parts.context.get(), sys::SelectObject(parts.context.get(), parts.bitmap.get())});
            // TRANSPARENT leaves gaps in GDI text and styled lines unpainted.
            sys::SetBkMode(parts.context.get(), TRANSPARENT);
            const int status = callGdiplusQuietly(gdiplus::GdipCreateFromHDC, parts.context.get(), out);
            // Without a graphics nothing would ever take the canvas down: the
            // parts go here. With one they stay until deleteGraphics.
            if (status == Gdiplus::Ok) {
                canvasPreviousBitmap = parts.selection.release().previous;
                canvasBitmap = parts.bitmap.release();
                canvasDC = parts.context.release();
                canvasWidth = width;
                canvasHeight = height;
            }
            return status;
        });
}

// The CanvasParts' destruction puts the first bitmap back, deletes the context, then the bitmap;
// the fields are left null.
void GraphicsObject::releaseCanvas() {
    // Each part is freed on its own: a device context may have come without
    // its bitmap.
    CanvasParts parts;
    parts.bitmap.reset(std::exchange(canvasBitmap, nullptr));
    parts.context.reset(std::exchange(canvasDC, nullptr));
    parts.selection.reset({parts.context.get(), std::exchange(canvasPreviousBitmap, nullptr)});
    canvasWidth = 0;
    canvasHeight = 0;
}

// Copies a fresh helper canvas of that size over the rectangle; without graphics it returns false
// and stores no status.
bool GraphicsObject::clearCanvasRect(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) {
    if (!ownedGraphicsHandle) return false;
    GraphicsObject zeros;
    zeros.createCanvas(width, height);
    // Constant alpha 255 without per-pixel alpha copies source pixels unchanged, e.g. a 10 by 10
    // helper replaces the block at (x, y).
    const bool ok = alphaBlend(zeros.getCanvasDC(), 0, 0, zeros.getCanvasWidth(), zeros.getCanvasHeight(), x, y, width,
                               height, 255, false);
    zeros.deleteGraphics();
    return ok ? true : storeStatus(Gdiplus::GenericError);
}

bool GraphicsObject::bitBlt(HDC source, std::int32_t sourceX, std::int32_t sourceY, std::int32_t destinationX,
                            std::int32_t destinationY, std::optional<std::int32_t> width,
                            std::optional<std::int32_t> height) {
    // Omitted sizes default to the canvas size: on a 640 by 480 canvas, bitBlt(source, 0, 0, 10,
    // 10) copies 640 by 480 pixels to (10, 10), dropping what lies past the edges.
    return transferred(sys::BitBlt(canvasDC, destinationX, destinationY, width.value_or(canvasWidth),
                                   height.value_or(canvasHeight), source, sourceX, sourceY, SRCCOPY));
}

bool GraphicsObject::stretchBlt(HDC source, std::int32_t sourceX, std::int32_t sourceY,
                                std::optional<std::int32_t> sourceWidth, std::optional<std::int32_t> sourceHeight,
                                std::int32_t destinationX, std::int32_t destinationY,
                                std::optional<std::int32_t> destinationWidth,
                                std::optional<std::int32_t> destinationHeight) {
    // Source sizes also default to the canvas's, not the source's, so leaving all four out means
    // no scaling.
    return transferred(sys::StretchBlt(canvasDC, destinationX, destinationY, destinationWidth.value_or(canvasWidth),
                                       destinationHeight.value_or(canvasHeight), source, sourceX, sourceY,
                                       sourceWidth.value_or(canvasWidth), sourceHeight.value_or(canvasHeight),
                                       SRCCOPY));
}

bool GraphicsObject::alphaBlend(HDC source, std::int32_t sourceX, std::int32_t sourceY,
                                std::optional<std::int32_t> sourceWidth, std::optional<std::int32_t> sourceHeight,
                                std::int32_t destinationX, std::int32_t destinationY,
                                std::optional<std::int32_t> destinationWidth,
                                std::optional<std::int32_t> destinationHeight, std::int32_t alpha, bool perPixelAlpha) {
    // Only alpha's low byte counts: 256 becomes 0, 300 becomes 44. perPixelAlpha adds the source's
    // own alpha, which AlphaBlend takes as premultiplied.
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, static_cast<BYTE>(alpha & 0xFF),
                              static_cast<BYTE>(perPixelAlpha ? AC_SRC_ALPHA : 0)};
    return transferred(sys::AlphaBlend(canvasDC, destinationX, destinationY, destinationWidth.value_or(canvasWidth),
                                       destinationHeight.value_or(canvasHeight), source, sourceX, sourceY,
                                       sourceWidth.value_or(canvasWidth), sourceHeight.value_or(canvasHeight), blend));
}

bool GraphicsObject::transparentBlt(HDC source, std::int32_t sourceX, std::int32_t sourceY,
                                    std::optional<std::int32_t> sourceWidth, std::optional<std::int32_t> sourceHeight,
                                    std::int32_t destinationX, std::int32_t destinationY,
                                    std::optional<std::int32_t> destinationWidth,
                                    std::optional<std::int32_t> destinationHeight, COLORREF transparentColour,
                                    bool useMsimg32) {
    // Both functions take the same arguments; useMsimg32 picks TransparentBlt, otherwise
    // GdiTransparentBlt is used.
    const auto& transfer = useMsimg32 ? sys::TransparentBlt : sys::GdiTransparentBlt;
    return transferred(transfer(canvasDC, destinationX, destinationY, destinationWidth.value_or(canvasWidth),
                                destinationHeight.value_or(canvasHeight), source, sourceX, sourceY,
                                sourceWidth.value_or(canvasWidth), sourceHeight.value_or(canvasHeight),
                                transparentColour));
}

ByteArray GraphicsObject::canvasToBytes(std::string& format) {
    BitmapObject bitmap;
    // Wrapped without a palette in a temporary GDI+ bitmap that disposeImage frees; the canvas
    // bitmap stays with this object.
    bitmap.createBitmapFromHBITMAP(canvasBitmap, nullptr);
    // An empty format becomes the JPEG text and is written back, so the caller sees what was used.
    if (format.empty()) format = kJpegFormatText;
    ByteArray bytes = bitmap.saveImageToStream(format);
    bitmap.disposeImage();
    return bytes;
}

// GDI returns CLR_INVALID for a point outside the context's clipping region.
COLORREF GraphicsObject::getPixel(std::int32_t x, std::int32_t y) { return sys::GetPixel(canvasDC, x, y); }

// Fills the canvas with the stock black brush, outlined by a width-0, one-pixel pen; false only
// without graphics, since Rectangle's result is unchecked.
bool GraphicsObject::drawCanvasRectangle(int penStyle) {
    if (!ownedGraphicsHandle) return false;
    // The context's own pen and brush go back before the pen is deleted.
    const sys::UniquePen pen(sys::CreatePen(penStyle, 0, RGB(0, 0, 0)));
    const ScopedSelection penSelection(canvasDC, pen.get(), sys::boundSelectObject);
    const ScopedSelection brushSelection(canvasDC, sys::GetStockObject(BLACK_BRUSH), sys::boundSelectObject);
    // GDI leaves the right and bottom coordinates out, so the outline lies on columns 0 and
    // canvasWidth - 1.
    sys::Rectangle(canvasDC, 0, 0, canvasWidth, canvasHeight);
    return true;
}

}  // namespace pixmora
