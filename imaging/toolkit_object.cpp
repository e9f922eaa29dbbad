/*
 * Stores a toolkit object's native handle and notifies the derived class; memory goes through
 * GDI+'s allocator.
 */
#include "imaging/toolkit_object.h"

#include "imaging/gdiplus_api.h"

namespace pixmora {

void ToolkitObject::setNativeHandle(void* handle) {
    nativeHandle = handle;
    onHandleSet(handle);
}

void* ToolkitObject::detachNativeHandle() {
    void* const handle = nativeHandle;
    // Goes through setNativeHandle, so the derived class also sees the handle cleared.
    setNativeHandle(nullptr);
    return handle;
}

void* ToolkitObject::alloc(std::size_t size) { return gdiplus::GdipAlloc(size); }

void ToolkitObject::free(void* pointer) { gdiplus::GdipFree(pointer); }

}  // namespace pixmora
