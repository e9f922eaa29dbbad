/*
 * Manages one GDI+ image-attributes handle: onHandleSet stores a handle given as void* in
 * attributesHandle, creation and disposal run through the toolkit's shared create and release
 * helpers, and the wrap-mode setter forwards its arguments with that handle.
 */
#include "imaging/image_attributes_object.h"

#include "imaging/gdiplus_forward.h"

namespace pixmora {

ImageAttributesObject::~ImageAttributesObject() { ImageAttributesObject::disposeImageAttributes(); }

void ImageAttributesObject::onHandleSet(void* handle) {
    attributesHandle = static_cast<Gdiplus::GpImageAttributes*>(handle);
}

bool ImageAttributesObject::disposeImageAttributes() {
    return runReleaseOperation(*this, attributesHandle, [](Gdiplus::GpImageAttributes* attributes) {
        return callGdiplusQuietly(gdiplus::GdipDisposeImageAttributes, attributes);
    });
}

bool ImageAttributesObject::createImageAttributes() {
    return forwardCreating(
        *this, attributesHandle, [this] { disposeImageAttributes(); }, gdiplus::GdipCreateImageAttributes);
}

// clamp is turned into GDI+'s BOOL, and argb is passed on whatever the wrap mode is.
bool ImageAttributesObject::setImageAttributesWrapMode(int wrapMode, std::uint32_t argb, bool clamp) {
    return forwardGdiplus(gdiplus::GdipSetImageAttributesWrapMode, attributesHandle, wrapMode, argb,
                          clamp ? TRUE : FALSE);
}

}  // namespace pixmora
