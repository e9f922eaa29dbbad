#include "imaging/upright_picture.h"

#include "formats/exif_orientation.h"

namespace pixmora {
namespace {

// GDI+'s RotateFlipType: a clockwise turn, then a mirror left to right.
constexpr int kRotateNoneFlipNone = 0;
constexpr int kRotate90FlipNone = 1;
constexpr int kRotate180FlipNone = 2;
constexpr int kRotate270FlipNone = 3;
constexpr int kRotateNoneFlipX = 4;
constexpr int kRotate90FlipX = 5;
constexpr int kRotate180FlipX = 6;
constexpr int kRotate270FlipX = 7;

}  // namespace

int rotateFlipForOrientation(int orientation) {
    switch (orientation) {
    case formats::kOrientationMirrored: return kRotateNoneFlipX;
    case formats::kOrientationUpsideDown: return kRotate180FlipNone;
    case formats::kOrientationFlipped: return kRotate180FlipX;
    case formats::kOrientationTransposed: return kRotate90FlipX;
    case formats::kOrientationTurnedLeft: return kRotate90FlipNone;
    case formats::kOrientationTransversed: return kRotate270FlipX;
    case formats::kOrientationTurnedRight: return kRotate270FlipNone;
    default: return kRotateNoneFlipNone;
    }
}

bool turnUpright(BitmapObject& bitmap, int orientation) {
    const int turn = rotateFlipForOrientation(orientation);
    if (turn == kRotateNoneFlipNone) return true;
    // Some GDI+ versions give the turned bitmap the screen's resolution.
    const float horizontal = bitmap.getImageHorizontalResolution();
    const float vertical = bitmap.getImageVerticalResolution();
    if (!bitmap.imageRotateFlip(turn)) return false;
    const bool quarter = formats::swapsWidthAndHeight(orientation);
    if (horizontal > 0 && vertical > 0)
        bitmap.bitmapSetResolution(quarter ? vertical : horizontal, quarter ? horizontal : vertical);
    return true;
}

}  // namespace pixmora
