#pragma once
// GDI+'s mirror failing (as when memory runs out) for the life of the object,
// every other turn going through: the second step of turning an orientation
// 5 or 7 photo upright then fails after the first has been done.
#include "imaging/gdiplus_api.h"
#include "tests/support/stand_in.h"

namespace pixmora::testing {

class FailingMirror {
public:
    FailingMirror() : turning_(gdiplus::GdipImageRotateFlip, &mirrorFailing) { real() = turning_.real(); }

private:
    using RotateFlipFn = decltype(&Gdiplus::DllExports::GdipImageRotateFlip);
    static RotateFlipFn& real() {
        static RotateFlipFn function = nullptr;
        return function;
    }
    static Gdiplus::GpStatus WINGDIPAPI mirrorFailing(Gdiplus::GpImage* image, Gdiplus::RotateFlipType type) {
        if (type == Gdiplus::RotateNoneFlipX) return Gdiplus::OutOfMemory;
        return real()(image, type);
    }
    StandIn<RotateFlipFn> turning_;
};

}  // namespace pixmora::testing
