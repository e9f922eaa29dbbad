#pragma once
// GDI+ image attributes: how a drawn picture is sampled and recoloured.
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

#include <cstdint>

#include "imaging/toolkit_object.h"

namespace pixmora {

class ImageAttributesObject : public ToolkitObject {
public:
    ImageAttributesObject() = default;
    ~ImageAttributesObject() override;

protected:
    void onHandleSet(void* handle) override;

public:
    virtual bool disposeImageAttributes();
    // New attributes that change nothing in a drawing.
    virtual bool createImageAttributes();
    // How the picture is sampled beyond its edges (a Gdiplus::WrapMode); with
    // WrapModeClamp, `argb` is the colour outside when `clamp` is true.
    virtual bool setImageAttributesWrapMode(int wrapMode, std::uint32_t argb = 0, bool clamp = false);

    virtual bool isValid() const { return attributesHandle != nullptr; }
    // The native image attributes in GDI+'s type; null when empty.
    Gdiplus::GpImageAttributes* nativeImageAttributes() const { return attributesHandle; }

protected:
    Gdiplus::GpImageAttributes* attributesHandle = nullptr;
};

}  // namespace pixmora
