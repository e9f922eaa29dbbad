/*
 * A window class that draws one decoded picture, kept as a copy made at the box's size and centred
 * on a button-face background inside a frame. The copy and the picture's own size live in a
 * PictureBoxState owned through the window's user data: setPictureBoxImage replaces it, and
 * WM_NCDESTROY deletes it. The drawn rectangle is worked out again from the current client size on
 * each paint, so a box resized since the copy was made draws the copy scaled until its resize
 * handler shows the picture again. Mouse messages go first to the picture-drag code, which may
 * claim them.
 */
#include "host/controls/picture_box.h"

#include <algorithm>
#include <memory>
#include <string>

#include "host/core/control_class.h"
#include "host/core/control_events.h"
#include "host/core/paint_scope.h"
#include "host/controls/picture_drag.h"
#include "host/core/control_registry.h"
#include "host/core/display_scale.h"
#include "host/controls/picture_fit.h"
#include "imaging/picture_reduction.h"
#include "imaging/graphics_object.h"
#include "imaging/image_object.h"
#include "imaging/stretched_drawing.h"

namespace pixmora::host {
namespace {

// Exists only while a picture is shown; a null user-data pointer means an empty box.
struct PictureBoxState {
    BitmapObject shown;  // the picture at the size the box shows it at
    int width = 0;       // the picture's own size
    int height = 0;
    // onResized compares this with each new client size to decide whether to raise the handler.
    SIZE box{};  // the box's size the shown picture was made for
};

// Null before any picture is shown and after the box is cleared.
PictureBoxState* stateOf(HWND box) { return reinterpret_cast<PictureBoxState*>(GetWindowLongPtrW(box, GWLP_USERDATA)); }

void paint(HWND box) {
    const PaintScope paint(box);
    const HDC dc = paint.dc();
    RECT client;
    GetClientRect(box, &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    // With no state nothing is drawn. The fit uses the picture's own size, not the copy's.
    if (auto drawn = pictureBoxDrawnRectangle(box)) {
        GraphicsObject graphics;
        if (graphics.createFromHDC(dc)) {
            // Bicubic sampling smooths the copy wherever the drawn rectangle differs from its
            // size, as after a resize.
            graphics.setInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
            drawImageSampledInside(graphics, stateOf(box)->shown, static_cast<float>(drawn->x),
                                   static_cast<float>(drawn->y), static_cast<float>(drawn->width),
                                   static_cast<float>(drawn->height));
        }
    }
    // The single-line border, drawn over the picture's outermost pixels so the
    // whole box is the picture's area.
    FrameRect(dc, &client, GetSysColorBrush(COLOR_WINDOWFRAME));
    // A picture dragged over the box: a frame in the highlight colour, a few
    // pixels wide at any scale, says it will be dropped here.
    if (isPictureDropTarget(box)) {
        // At least 2 pixels even where the scaled 3 comes out smaller. Each k from 0 to width-1
        // draws a one-pixel ring k pixels in, so the rings form a solid band.
        const int width = std::max(2, scaledLength(3, mainWindowDpi()));
        for (int k = 0; k < width; ++k) {
            const RECT ring{k, k, client.right - k, client.bottom - k};
            FrameRect(dc, &ring, GetSysColorBrush(COLOR_HIGHLIGHT));
        }
    }
}

// A box whose picture was made for another size asks for it again.
void onResized(HWND box, SIZE size) {
    const PictureBoxState* state = stateOf(box);
    // An empty box, or a size equal to the one the copy was made for, raises nothing.
    if (!state || (state->box.cx == size.cx && state->box.cy == size.cy)) return;
    // The handler is raised by the registered name, so a box the registry does not know raises
    // nothing.
    if (const RegisteredControl* control = findControl(box)) raisePictureResized(std::string(control->name));
}

LRESULT CALLBACK pictureBoxProcedure(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
    // Messages the drag code claims return at once and never reach the default handling.
    if (handlePictureDragMessage(box, message, lParam)) return 0;
    switch (message) {
    case WM_PAINT: paint(box); return 0;
    // For WM_SIZE, LOWORD and HIWORD of lParam are the new client width and height.
    case WM_SIZE: onResized(box, {LOWORD(lParam), HIWORD(lParam)}); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_NCDESTROY:
        // WM_NCDESTROY is the last message, so the state is freed here and the pointer cleared.
        delete stateOf(box);
        SetWindowLongPtrW(box, GWLP_USERDATA, 0);
        break;
    }
    return DefWindowProcW(box, message, wParam, lParam);
}

}  // namespace

void registerPictureBoxClass() { registerControlClass(kPictureBoxClass, pictureBoxProcedure, IDC_ARROW); }

HWND createPictureBox(HWND parent, int id, const RECT& place) {
    return createChildControl(kPictureBoxClass, WS_VISIBLE, parent, id, place);
}

void setPictureBoxImage(HWND box, ImageObject* picture) {
    if (!box) return;
    // The old state is freed first, so a null picture or a failed copy leaves the box empty rather
    // than still showing the earlier picture.
    delete stateOf(box);
    SetWindowLongPtrW(box, GWLP_USERDATA, 0);
    if (picture && picture->isValid()) {
        auto state = std::make_unique<PictureBoxState>();
        state->width = static_cast<int>(picture->getImageWidth());
        state->height = static_cast<int>(picture->getImageHeight());
        RECT client;
        GetClientRect(box, &client);
        // GetClientRect's origin is 0,0, so right and bottom are the width and height.
        state->box = {client.right, client.bottom};
        const RectI drawn = fitPictureInBox(client.right, client.bottom, state->width, state->height);
        // Ownership passes to the window only when the copy was made. Otherwise the unique_ptr
        // frees the state and the box stays empty.
        if (drawn.width > 0 && drawn.height > 0 && makeShownPicture(*picture, drawn.width, drawn.height, state->shown))
            SetWindowLongPtrW(box, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state.release()));
    }
    InvalidateRect(box, nullptr, FALSE);
    // UpdateWindow paints at once, so the new picture shows before this returns.
    UpdateWindow(box);
}

void setPictureBoxPicture(HWND box, const ByteArray& bytes) {
    ImageObject picture;
    // Empty bytes skip decoding and clear the box, and bytes that fail to load clear it too.
    const bool loaded = !bytes.empty() && picture.loadImageFromStream(bytes);
    // The decoded picture is a local that ends with this call; the box keeps only the copy it
    // makes.
    setPictureBoxImage(box, loaded ? &picture : nullptr);
}

void writePicture(std::string_view name, const ByteArray& bytes) { setPictureBoxPicture(controlHandle(name), bytes); }

void showPicture(std::string_view name, ImageObject* picture) { setPictureBoxImage(controlHandle(name), picture); }

std::optional<RectI> pictureBoxDrawnRectangle(HWND box) {
    // A null handle, such as one for an unknown name, gives nothing.
    const PictureBoxState* state = box ? stateOf(box) : nullptr;
    if (!state) return std::nullopt;
    RECT client;
    GetClientRect(box, &client);
    // Uses the current client size, not the size the copy was made for, matching what paint draws.
    return fitPictureInBox(client.right, client.bottom, state->width, state->height);
}

std::optional<RectI> pictureDrawnRectangle(std::string_view name) {
    return pictureBoxDrawnRectangle(controlHandle(name));
}

std::optional<SIZE> pictureBoxShownSize(HWND box) {
    PictureBoxState* state = box ? stateOf(box) : nullptr;
    if (!state) return std::nullopt;
    // The copy's own size, which differs from the drawn rectangle once the box has been resized.
    return SIZE{static_cast<LONG>(state->shown.getImageWidth()), static_cast<LONG>(state->shown.getImageHeight())};
}

}  // namespace pixmora::host
