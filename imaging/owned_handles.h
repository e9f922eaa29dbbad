#pragma once
// Owners (base/unique_handle.h) of the Windows and GDI+ handles the toolkit
// makes and lets go of. Each releases through the function the toolkit binds
// by name, never through a load-time import: the toolkit imports none of the
// functions it binds, and tests put recorders in the bindings' places.
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

#include "base/unique_handle.h"
#include "imaging/gdiplus_call.h"
#include "imaging/system_api.h"

namespace pixmora::sys {

// A device context made by the program, deleted with DeleteDC.
struct DeviceContextTraits {
    using Handle = HDC;
    static Handle empty() { return nullptr; }
    static void close(Handle context) { DeleteDC(context); }
};
using UniqueDC = UniqueHandle<DeviceContextTraits>;

// A GDI object (bitmap, pen), deleted with DeleteObject.
template <typename Object>
struct BoundGdiObjectTraits {
    using Handle = Object;
    static Handle empty() { return nullptr; }
    static void close(Handle object) { DeleteObject(object); }
};
using UniqueBitmap = UniqueHandle<BoundGdiObjectTraits<HBITMAP>>;
using UniquePen = UniqueHandle<BoundGdiObjectTraits<HPEN>>;

// A global memory block, freed with GlobalFree.
struct GlobalMemoryTraits {
    using Handle = HGLOBAL;
    static Handle empty() { return nullptr; }
    static void close(Handle block) { GlobalFree(block); }
};
using UniqueGlobal = UniqueHandle<GlobalMemoryTraits>;

// SelectObject through its binding, as ScopedSelection takes it.
inline HGDIOBJ boundSelectObject(HDC context, HGDIOBJ object) { return SelectObject(context, object); }

// An object selected into a device context that stays selected beyond the
// scope that selected it (the bitmap of a canvas): the context and the object
// the selection replaced, which goes back into the context on release.
struct Selection {
    HDC context = nullptr;
    HGDIOBJ previous = nullptr;
    friend bool operator==(const Selection&, const Selection&) = default;
};
struct SelectionTraits {
    using Handle = Selection;
    static Handle empty() { return {}; }
    static void close(Handle selection) {
        if (selection.context && selection.previous) SelectObject(selection.context, selection.previous);
    }
};
using UniqueSelection = UniqueHandle<SelectionTraits>;

}  // namespace pixmora::sys

namespace pixmora::gdiplus {

// A GDI+ object made within one operation, deleted without touching
// lastStatus: the status the operation stored is the one it reports.
template <typename Native, auto& destroy>
struct QuietDeleteTraits {
    using Handle = Native*;
    static Handle empty() { return nullptr; }
    static void close(Handle object) { callGdiplusQuietly(destroy, object); }
};
using UniqueRegion = UniqueHandle<QuietDeleteTraits<Gdiplus::GpRegion, GdipDeleteRegion>>;
using UniqueMatrix = UniqueHandle<QuietDeleteTraits<Gdiplus::GpMatrix, GdipDeleteMatrix>>;

}  // namespace pixmora::gdiplus
