#include "imaging/upright_picture.h"

#include "formats/exif_orientation.h"
#include "imaging/decoded_picture.h"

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

namespace {

// Two steps done on a copy of the bitmap, which takes the bitmap's place only
// when both were done: a picture turned but not mirrored is never left
// behind. (One step is all or nothing in GDI+ itself: it makes the turned
// pixels apart and puts them in place only when done.)
bool twoStepsOnACopy(BitmapObject& bitmap, const std::array<int, 2>& steps) {
    const RectI whole{0, 0, static_cast<std::int32_t>(bitmap.getImageWidth()),
                      static_cast<std::int32_t>(bitmap.getImageHeight())};
    BitmapObject copy;
    if (!bitmap.cloneBitmapAreaI(whole, bitmap.getImagePixelFormat(), copy)) return false;
    for (const int step : steps)
        if (!copy.imageRotateFlip(step)) return false;
    // The copy holds its own pixels: the bitmap's, and the file's bytes it
    // was decoded from, go.
    void* turned = copy.detachNativeHandle();
    bitmap.disposeImage();
    bitmap.setNativeHandle(turned);
    return true;
}

}  // namespace

bool turnUpright(BitmapObject& bitmap, int orientation) {
    const std::array<int, 2> steps = rotateFlipStepsForOrientation(orientation);
    if (steps[0] == kNoStep) return true;
    // Some GDI+ versions give the turned bitmap the screen's resolution.
    const float horizontal = bitmap.getImageHorizontalResolution();
    const float vertical = bitmap.getImageVerticalResolution();
    const bool turned = steps[1] == kNoStep ? bitmap.imageRotateFlip(steps[0]) : twoStepsOnACopy(bitmap, steps);
    if (!turned) return false;
    const bool quarter = formats::swapsWidthAndHeight(orientation);
    if (horizontal > 0 && vertical > 0)
        bitmap.bitmapSetResolution(quarter ? vertical : horizontal, quarter ? horizontal : vertical);
    return true;
}

bool decodesOnlyAsStored(std::string_view path) {
    const auto stored = DecodedPicture::decode(path, PictureOrientation::asStored);
    return stored && stored->bitmap() && rotateFlipStepsForOrientation(stored->storedOrientation())[0] != kNoStep;
}

}  // namespace pixmora
