#include "split/split_composition.h"

#include <memory>
#include <utility>

#include "imaging/bitmap_object.h"
#include "imaging/encoders.h"
#include "imaging/graphics_object.h"
#include "imaging/guid_text.h"
#include "compose/picture_transparency.h"
#include "compose/pixel_copy.h"
#include "split/split_geometry.h"
#include "split/split_lines.h"
#include "export/canvas_encoding.h"
#include "imaging/pixel_formats.h"

namespace pixmora {

namespace {

// The source at its own size on a fresh canvas in the output format's pixel
// format: with alpha when the format holds it and the source has transparent
// pixels, which then stay transparent; over white when the source has them
// and the format holds no alpha. The decode reported to the clock.
ComposedPicture placeSourceOnCanvas(const SplitSettings& settings, composing::PhaseClock& clock) {
    std::shared_ptr<DecodedPicture> source =
        composing::loadPictures(settings.loadPictures, {settings.sourcePath}, settings.orientation)[0];
    if (!source) {
        if (settings.sourcePath && settings.refuseUnreadablePictures) return composing::unreadable(0);
        return composing::failed(ComposeProblem::noSplitSource);
    }
    clock.finished(ComposePhase::decode);

    const std::string format = settings.outputFormat ? *settings.outputFormat : source->rawFormat();
    if (encoderClsidForFormat(format).empty()) return composing::failed(ComposeProblem::noEncoder, format);
    const std::int32_t width = composing::wholePixels(source->dimension().width);
    const std::int32_t height = composing::wholePixels(source->dimension().height);
    const bool transparent = source->hasTransparentPixels();
    const std::int32_t canvasFormat = canvasPixelFormatFor(format, transparent);
    auto canvas = std::make_shared<BitmapObject>();
    const ComposeProblem canvasProblem = composing::createCanvas(*canvas, width, height, canvasFormat, source->image());
    if (canvasProblem != ComposeProblem::none) return composing::failed(canvasProblem, format);
    if (transparent && canvasFormat != kPixelFormat32bppARGB)
        fillWhite(*canvas, {RectF{0, 0, static_cast<float>(width), static_cast<float>(height)}});
    // The source goes on the canvas at its own size: its pixels are copied
    // where they can be, else GDI+ draws it.
    const bool copied = coversCellExactly(*source, 0, 0, static_cast<float>(width), static_cast<float>(height)) &&
                        copyPictureInto(*canvas, canvasFormat, *source, 0, 0);
    if (!copied) {
        GraphicsObject graphics;
        graphics.getImageGraphicsContext(*canvas);
        // Some decoders read the pixels only now, so a damaged file can still fail here.
        const bool drawn =
            graphics.drawImageRectRect(source->image(), 0, 0, static_cast<float>(width), static_cast<float>(height));
        if (!drawn && settings.refuseUnreadablePictures) return composing::unreadable(0, format);
    }
    ComposedPicture picture;
    picture.format = format;
    picture.width = width;
    picture.height = height;
    picture.canvas = std::move(canvas);
    return picture;
}

}  // namespace

ComposedPicture composeSplitSourceCanvas(const SplitSettings& settings) {
    composing::PhaseClock clock(settings.phaseObserver);
    ComposedPicture picture = placeSourceOnCanvas(settings, clock);
    if (picture.canvas) clock.finished(ComposePhase::draw);
    return picture;
}

ComposedPicture composeSplitCanvas(const SplitSettings& settings) {
    composing::PhaseClock clock(settings.phaseObserver);
    ComposedPicture picture = placeSourceOnCanvas(settings, clock);
    if (!picture.canvas) return picture;
    // The graphics goes before encoding, so everything drawn is in the bitmap.
    fillSplitLines(*picture.canvas,
                   splitGeometry(picture.width, picture.height, settings.rows, settings.columns, settings.thickness,
                                 settings.border),
                   settings.colour, 0);
    clock.finished(ComposePhase::draw);
    return picture;
}

ComposedPicture composeSplit(const SplitSettings& settings) {
    if (std::optional<ComposedPicture> inTwo = composeSplitJpegInTwo(settings)) return std::move(*inTwo);
    ComposedPicture picture = composeSplitCanvas(settings);
    composing::PhaseClock clock(settings.phaseObserver);
    composing::encodeComposed(picture);
    if (picture.canvas) clock.finished(ComposePhase::encode);
    picture.canvas.reset();
    return picture;
}

ExportResult exportSplit(const SplitSettings& settings, std::string_view path) {
    if (std::optional<ComposedPicture> inTwo = composeSplitJpegInTwo(settings))
        return exportComposedPicture(std::move(*inTwo), path, settings.phaseObserver);
    ComposedPicture picture = composeSplitCanvas(settings);
    composing::PhaseClock clock(settings.phaseObserver);
    composing::encodeComposed(picture);
    if (picture.canvas) clock.finished(ComposePhase::encode);
    return exportComposedPicture(std::move(picture), path, settings.phaseObserver);
}

}  // namespace pixmora
