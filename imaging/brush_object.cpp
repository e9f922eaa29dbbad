/*
 * Wraps one GDI+ brush held under two typed views: brushHandle for calls that any brush takes, and
 * solidBrushHandle for the solid-fill calls. onHandleSet sets both views from one native handle.
 * createSolidFill makes a brush, deleteBrush releases it, and cloneBrush hands a copy to another
 * BrushObject.
 */
#include "imaging/brush_object.h"

#include "imaging/gdiplus_forward.h"

namespace pixmora {

BrushObject::~BrushObject() { BrushObject::deleteBrush(); }

void BrushObject::onHandleSet(void* handle) {
    brushHandle = static_cast<Gdiplus::GpBrush*>(handle);
    onSubclassHandleSet(handle);
}

void BrushObject::onSubclassHandleSet(void* handle) { solidBrushHandle = static_cast<Gdiplus::GpSolidFill*>(handle); }

bool BrushObject::deleteBrush() {
    // The release goes through solidBrushHandle, which points at the same native brush as
    // brushHandle.
    return runReleaseOperation(*this, solidBrushHandle, [](Gdiplus::GpSolidFill* brush) {
        return callGdiplusQuietly(gdiplus::GdipDeleteBrush, brush);
    });
}

bool BrushObject::cloneBrush(BrushObject& target) {
    return runHandingOverOperation<Gdiplus::GpBrush>(
        *this, target, [this] { deleteBrush(); },
        [&](Gdiplus::GpBrush** copy) { return forwardGdiplus(gdiplus::GdipCloneBrush, brushHandle, copy); });
}

// On failure this returns whatever default forwardQuery yields for BrushType, not a distinct error
// value.
int BrushObject::getBrushType() { return forwardQuery<Gdiplus::BrushType>(gdiplus::GdipGetBrushType, brushHandle); }

bool BrushObject::createSolidFill(std::uint32_t argb) {
    return forwardCreating(
        *this, solidBrushHandle, [this] { deleteBrush(); }, gdiplus::GdipCreateSolidFill, argb);
}

bool BrushObject::setSolidFillColor(std::uint32_t argb) {
    return forwardGdiplus(gdiplus::GdipSetSolidFillColor, solidBrushHandle, argb);
}

std::uint32_t BrushObject::getSolidFillColor() {
    return forwardQuery<Gdiplus::ARGB>(gdiplus::GdipGetSolidFillColor, solidBrushHandle);
}

}  // namespace pixmora
