#include "imaging/upright_picture.h"

#include "formats/exif_orientation.h"

namespace pixmora {
namespace {

// GDI+'s RotateFlipType values used: clockwise turns, and the mirrors.
constexpr int kNoStep = 0;           // RotateNoneFlipNone
constexpr int kRotate90 = 1;         // Rotate90FlipNone
constexpr int kRotate180 = 2;        // Rotate180FlipNone
constexpr int kRotate270 = 3;        // Rotate270FlipNone
constexpr int kMirrorLeftRight = 4;  // RotateNoneFlipX
constexpr int kMirrorTopBottom = 6;  // RotateNoneFlipY (Rotate180FlipX)

}  // namespace

std::array<int, 2> rotateFlipStepsForOrientation(int orientation) {
    switch (orientation) {
    case formats::kOrientationMirrored: return {kMirrorLeftRight, kNoStep};
    case formats::kOrientationUpsideDown: return {kRotate180, kNoStep};
    case formats::kOrientationFlipped: return {kMirrorTopBottom, kNoStep};
    case formats::kOrientationTransposed: return {kRotate90, kMirrorLeftRight};
    case formats::kOrientationTurnedLeft: return {kRotate90, kNoStep};
    case formats::kOrientationTransversed: return {kRotate270, kMirrorLeftRight};
    case formats::kOrientationTurnedRight: return {kRotate270, kNoStep};
    default: return {kNoStep, kNoStep};
    }
}

bool turnUpright(BitmapObject& bitmap, int orientation) {
    const std::array<int, 2> steps = rotateFlipStepsForOrientation(orientation);
    if (steps[0] == kNoStep) return true;
    // Some GDI+ versions give the turned bitmap the screen's resolution.
    const float horizontal = bitmap.getImageHorizontalResolution();
    const float vertical = bitmap.getImageVerticalResolution();
    for (const int step : steps)
        if (step != kNoStep && !bitmap.imageRotateFlip(step)) return false;
    const bool quarter = formats::swapsWidthAndHeight(orientation);
    if (horizontal > 0 && vertical > 0)
        bitmap.bitmapSetResolution(quarter ? vertical : horizontal, quarter ? horizontal : vertical);
    return true;
}

}  // namespace pixmora
