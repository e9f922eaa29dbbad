// ImageObject: the queries of a loaded picture, its thumbnail, frames and
// rotation.
#include <algorithm>
#include <cstring>

#include "imaging/gdiplus_forward.h"
#include "imaging/guid_text.h"
#include "imaging/image_object.h"

namespace pixmora {

// forwardQuery takes the query's GDI+ type as its template argument; here the ImageType is
// returned as a plain int.
int ImageObject::getImageType() { return forwardQuery<Gdiplus::ImageType>(gdiplus::GdipGetImageType, imageHandle); }

float ImageObject::getImageHorizontalResolution() {
    return forwardQuery<Gdiplus::REAL>(gdiplus::GdipGetImageHorizontalResolution, imageHandle);
}

float ImageObject::getImageVerticalResolution() {
    return forwardQuery<Gdiplus::REAL>(gdiplus::GdipGetImageVerticalResolution, imageHandle);
}

std::uint32_t ImageObject::getImageFlags() { return forwardQuery<UINT>(gdiplus::GdipGetImageFlags, imageHandle); }

std::int32_t ImageObject::getImagePixelFormat() {
    return forwardQuery<Gdiplus::PixelFormat>(gdiplus::GdipGetImagePixelFormat, imageHandle);
}

// The two nulls are GDI+'s abort callback and its data, so making the thumbnail cannot be
// cancelled; the result reaches `target` through runHandingOverOperation.
bool ImageObject::getImageThumbnail(std::uint32_t width, std::uint32_t height, ImageObject& target) {
    return runHandingOverOperation<Gdiplus::GpImage>(
        *this, target, [this] { disposeImage(); },
        [&](Gdiplus::GpImage** thumbnail) {
            return forwardGdiplus(gdiplus::GdipGetImageThumbnail, imageHandle, width, height, thumbnail, nullptr,
                                  nullptr);
        });
}

std::uint32_t ImageObject::imageGetFrameCount(std::string_view dimension) {
    const GUID guid = textToGuid(dimension);
    return forwardQuery<UINT>(gdiplus::GdipImageGetFrameCount, imageHandle, &guid);
}

bool ImageObject::imageGetFrameDimensionsList(std::vector<std::string>& dimensions) {
    UINT count = 0;
    if (!callGdiplus(gdiplus::GdipImageGetFrameDimensionsCount, imageHandle, &count)) return false;
    std::vector<GUID> guids(count);
    // The array is resized before the count is checked, so a picture without frame dimensions
    // returns false with an empty array.
    dimensions.assign(count, std::string());
    // GDI+ is never handed an empty block to write into.
    if (count == 0) return storeStatus(Gdiplus::InvalidParameter);
    const bool ok = callGdiplus(gdiplus::GdipImageGetFrameDimensionsList, imageHandle, guids.data(), count);
    // Each slot is converted even after a failed list call, so the array always ends with `count`
    // entries.
    for (UINT i = 0; i < count; ++i) dimensions[i] = guidToText(guids[i]);
    return ok;
}

bool ImageObject::imageSelectActiveFrame(std::string_view dimension, std::uint32_t index) {
    const GUID guid = textToGuid(dimension);
    return forwardGdiplus(gdiplus::GdipImageSelectActiveFrame, imageHandle, &guid, index);
}

// The delays come from the frame-delay property as 32-bit values: length 40 with 40 value bytes
// gives 10 delays, while length 10 gives 2 and drops the last two bytes.
bool ImageObject::getFrameDelays(std::vector<std::int32_t>& delays) {
    PropertyRecord item;
    if (!getPropertyItem(kFrameDelayPropertyId, item)) return false;
    delays.assign(static_cast<std::size_t>(std::max(item.length, 0)) / 4, 0);
    // The value holds at most `length` bytes; count only whole delays it holds.
    delays.resize(std::min(delays.size(), item.value.size() / 4));
    // memcpy copies the bytes in native order without reading integers through a byte pointer, so
    // the value's alignment does not matter.
    if (!delays.empty()) std::memcpy(delays.data(), item.value.data(), delays.size() * 4);
    return true;
}

bool ImageObject::imageRotateFlip(int kind) { return forwardGdiplus(gdiplus::GdipImageRotateFlip, imageHandle, kind); }

}  // namespace pixmora
