/*
 * Gives the user's text for each ComposeProblem and the English phase names. It also holds the
 * steps the join and split composers share: building failed results, timing phases, turning float
 * sizes into whole pixels, and creating a canvas. createCanvas gives a new canvas its source's
 * resolution through keepResolutionOf, which rounds nearly whole dots-per-inch values with
 * wholeWhereMeant.
 */
#include "compose/composed_picture.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace pixmora {

std::string composeProblemText(ComposeProblem problem) {
    switch (problem) {
    case ComposeProblem::none: return {};
    case ComposeProblem::noFirstSlotPicture: return "第1个图框中没有可以读取的图片";
    case ComposeProblem::noSplitSource: return "没有可以读取的源图片";
    case ComposeProblem::noEncoder: return "源图片的格式无法保存，请换用JPG、PNG或BMP等格式的图片";
    case ComposeProblem::emptyCanvas: return "没有可以生成的图片内容";
    case ComposeProblem::canvasFailed: return "图片太大，内存不足，无法生成";
    case ComposeProblem::encodingFailed: return "图片编码失败";
    case ComposeProblem::tooLargeForFormat: return "图片太大：JPEG和GIF格式的宽和高最多65535像素";
    case ComposeProblem::pictureUnreadable: return "图片无法读取或无法解码";
    case ComposeProblem::tileCountNotWhole: return "横向分割数和竖向分割数必须是不小于1的整数";
    case ComposeProblem::tileCountTooLarge:
        return "分割数大于图片的像素数：横向分割数不能大于图片的高度，竖向分割数不能大于图片的宽度";
    case ComposeProblem::tooManyTiles: return "切片太多：最多一次保存10000个切片";
    }
    // Reached only by a value outside the enumerators, which gets the same empty text as none.
    return {};
}

const char* composePhaseName(ComposePhase phase) {
    switch (phase) {
    case ComposePhase::decode: return "decode";
    case ComposePhase::draw: return "draw";
    case ComposePhase::encode: return "encode";
    case ComposePhase::write: return "write";
    }
    return "";
}

namespace composing {
namespace {

// PNG and BMP files give their resolution in dots per metre, so 300 dpi comes
// back as 299.9994; a JPEG file takes whole dots per inch and would cut that
// to 299. A resolution that close to a whole number is taken as that number.
float wholeWhereMeant(float dpi) {
    const float whole = std::round(dpi);
    // Example: 299.9994 rounds to 300, and the difference 0.0006 is under 0.02, so 300 is kept.
    // 96.5 differs by 0.5 and stays as it is.
    return std::fabs(dpi - whole) < 0.02f ? whole : dpi;
}

}  // namespace

// observer_ is a reference, so the observer passed in must outlive the clock. Timing starts at
// construction.
PhaseClock::PhaseClock(const PhaseObserver& observer) : observer_(observer), start_(std::chrono::steady_clock::now()) {}

void PhaseClock::finished(ComposePhase phase) {
    if (!observer_) return;
    const auto now = std::chrono::steady_clock::now();
    observer_(phase, std::chrono::duration<double>(now - start_).count());
    // Restarting from now makes each report cover only its own phase, not the total since
    // construction.
    start_ = now;
}

ComposedPicture unreadable(int picture, std::string format) {
    ComposedPicture result = failed(ComposeProblem::pictureUnreadable, std::move(format));
    result.unreadablePicture = picture;
    return result;
}

std::int32_t wholePixels(float size) {
    // The negated test catches NaN as well as zero and negative sizes, and each of them gives 0.
    if (!(size > 0)) return 0;
    // The size is truncated and clamped in double before the cast, so float-to-int overflow cannot
    // occur: 3.9 gives 3, and 1e10 gives 2147483647.
    return static_cast<std::int32_t>(std::min<double>(std::trunc(size), std::numeric_limits<std::int32_t>::max()));
}

ComposedPicture failed(ComposeProblem problem, std::string format) {
    ComposedPicture picture;
    picture.problem = problem;
    picture.format = std::move(format);
    return picture;
}

ComposeProblem createCanvas(BitmapObject& canvas, std::int32_t width, std::int32_t height, std::int32_t pixelFormat,
                            ImageObject& madeFrom) {
    // Sizes of zero or below are rejected before GDI+ is called, which keeps emptyCanvas apart
    // from canvasFailed.
    if (width <= 0 || height <= 0) return ComposeProblem::emptyCanvas;
    if (!canvas.createBitmapFromScan0(width, height, pixelFormat)) return ComposeProblem::canvasFailed;
    keepResolutionOf(canvas, madeFrom);
    return ComposeProblem::none;
}

void keepResolutionOf(BitmapObject& bitmap, ImageObject& picture) {
    const float horizontal = picture.getImageHorizontalResolution();
    const float vertical = picture.getImageVerticalResolution();
    // A resolution of 0 or below on either axis leaves the bitmap's own resolution unchanged.
    if (horizontal > 0 && vertical > 0)
        bitmap.bitmapSetResolution(wholeWhereMeant(horizontal), wholeWhereMeant(vertical));
}

}  // namespace composing
}  // namespace pixmora
