#pragma once
// A bitmap's pixels locked for reading or writing: LockBits when made,
// UnlockBits when it goes.
#include <cstddef>
#include <cstdint>

#include "imaging/bitmap_object.h"

namespace pixmora {

class LockedPixels {
public:
    LockedPixels(BitmapObject& bitmap, const RectI& area, std::uint32_t mode, std::int32_t format) : bitmap_(bitmap) {
        locked_ = bitmap.bitmapLockBits(area, mode, format, data_);
    }
    ~LockedPixels() {
        if (locked_) bitmap_.bitmapUnlockBits(data_);
    }
    LockedPixels(const LockedPixels&) = delete;
    LockedPixels& operator=(const LockedPixels&) = delete;
    bool locked() const { return locked_ && data_.Scan0; }
    // The first byte of row y of the locked area.
    std::uint8_t* row(std::int32_t y) const {
        return static_cast<std::uint8_t*>(data_.Scan0) + static_cast<std::ptrdiff_t>(y) * data_.Stride;
    }
    std::int32_t stride() const { return data_.Stride; }

private:
    BitmapObject& bitmap_;
    Gdiplus::BitmapData data_{};
    bool locked_ = false;
};

}  // namespace pixmora
