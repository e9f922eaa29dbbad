#pragma once
// Common base of the GDI+ wrapper classes.
//
// An object wraps one native GDI+ object and owns it. It is declared by the
// routine that uses it, starts empty, and releases its native object when told
// to or when it is destroyed; objects are never copied. Every handle field of
// one object holds the same value between operations: setNativeHandle is the
// only writer of nativeHandle and passes the value on to the typed copies of
// each class level (onHandleSet, then onSubclassHandleSet).
//
// The virtual operations of each class stand in the order of its class table.
#include <cstddef>
#include <utility>

#include "imaging/toolkit_status.h"

namespace pixmora {

class ToolkitObject {
public:
    ToolkitObject() = default;
    ToolkitObject(const ToolkitObject&) = delete;
    ToolkitObject& operator=(const ToolkitObject&) = delete;
    virtual ~ToolkitObject() = default;

    virtual void* getNativeHandle() const { return nativeHandle; }
    // Stores the handle in every copy; what was held before is not released.
    virtual void setNativeHandle(void* handle);
    // Gives up the native object without releasing it and empties every
    // handle copy; the caller owns what comes back.
    void* detachNativeHandle();

protected:
    // Stores the typed copy of the first class level and passes the handle on.
    virtual void onHandleSet(void* handle) = 0;

public:
    // Memory from GDI+'s own allocator (GdipAlloc / GdipFree); lastStatus untouched.
    virtual void* alloc(std::size_t size);
    virtual void free(void* pointer);

private:
    void* nativeHandle = nullptr;
};

// The native handle of an object as the GDI+ type named: the one explicit
// conversion for the operations that take any toolkit object for a GDI+
// object the toolkit has no class of its own for (pens, paths, fonts, string
// formats, matrices, cached bitmaps, metafiles, image attributes, graphics
// given to region queries). Nothing can check what the object holds; the name
// at the call says what the operation expects.
template <typename Native>
Native* nativeHandleAs(const ToolkitObject& object) {
    return static_cast<Native*>(object.getNativeHandle());
}
// The same for an optional object: null when it is absent.
template <typename Native>
Native* nativeHandleAs(const ToolkitObject* object) {
    return object ? nativeHandleAs<Native>(*object) : nullptr;
}

// The creating pattern shared by every load and create operation: release what
// the object holds, let GDI+ write the new native object into the typed field
// (`create` gets the field's address and gives a status), store the status and
// make every handle copy agree with the field.
template <typename Handle, typename Release, typename Create>
bool runCreatingOperation(ToolkitObject& object, Handle*& typedHandle, Release&& release, Create&& create) {
    if (typedHandle) release();
    typedHandle = nullptr;
    const bool ok = storeStatus(create(&typedHandle));
    object.setNativeHandle(typedHandle);
    return ok;
}

// Hands a native object that an operation of `source` made from its own to
// `target`; nothing happens when the operation made none. A target that is
// the source itself gives up what it held first, through `release` (the
// status the operation stored is kept), so that the source is neither leaked
// nor used after it was freed; any other target adopts the new object as it
// is (the caller passes an empty one).
template <typename Release>
void handOverResult(ToolkitObject& source, ToolkitObject& target, void* result, Release&& release) {
    if (!result) return;
    if (&target == &source) {
        const int status = lastStatus;
        release();
        lastStatus = status;
    }
    target.setNativeHandle(result);
}

// The pattern of an operation that makes a new native object from the
// source's own: `make` gets the address for the result and tells whether GDI+
// succeeded; whatever GDI+ made goes to `target` through handOverResult.
template <typename Handle, typename Release, typename Make>
bool runHandingOverOperation(ToolkitObject& source, ToolkitObject& target, Release&& release, Make&& make) {
    Handle* result = nullptr;
    const bool ok = make(&result);
    handOverResult(source, target, result, std::forward<Release>(release));
    return ok;
}

// The release pattern: false at once when empty (lastStatus untouched), else
// delete the native object, store the status and empty every handle copy.
template <typename Handle, typename Delete>
bool runReleaseOperation(ToolkitObject& object, Handle* typedHandle, Delete&& destroy) {
    if (!typedHandle) return false;
    const bool ok = storeStatus(destroy(typedHandle));
    object.setNativeHandle(nullptr);
    return ok;
}

}  // namespace pixmora
