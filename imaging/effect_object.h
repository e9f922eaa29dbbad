#pragma once
// What applying a GDI+ effect to a bitmap needs of the effect: the native
// effect (its nativeHandle), whether GDI+ should produce auxiliary data, and
// the auxiliary data GDI+ produced last time, GDI+ memory that the next
// application frees, or the object when it is destroyed. Effect classes
// derive from it and create and delete the effect.
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

#include "imaging/toolkit_object.h"

namespace pixmora {

class EffectObject : public ToolkitObject {
public:
    ~EffectObject() override {
        if (auxData) free(auxData);
    }

    // The native effect in GDI+'s type; null when empty. Effect classes keep
    // no typed copy of their own: the handle is their nativeHandle.
    Gdiplus::CGpEffect* nativeEffect() const { return nativeHandleAs<Gdiplus::CGpEffect>(*this); }

    virtual bool getUseAuxData() const { return useAuxData; }
    virtual void setUseAuxData(bool use) { useAuxData = use; }
    virtual void* getAuxData() const { return auxData; }
    virtual void setAuxData(void* data) { auxData = data; }
    virtual int getAuxDataSize() const { return auxDataSize; }
    virtual void setAuxDataSize(int size) { auxDataSize = size; }

private:
    bool useAuxData = false;
    void* auxData = nullptr;
    int auxDataSize = 0;
};

}  // namespace pixmora
