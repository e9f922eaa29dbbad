#include "split/split_composition.h"

#include <memory>

#include "imaging/bitmap_object.h"
#include "imaging/brush_object.h"
#include "imaging/encoders.h"
#include "imaging/graphics_object.h"
#include "export/colour_to_argb.h"
#include "export/pixel_copy.h"
#include "split/split_geometry.h"

namespace pixmora {

ComposedPicture composeSplitCanvas(const SplitSettings& settings) {
    composing::PhaseClock clock(settings.phaseObserver);
    std::shared_ptr<DecodedPicture> source = composing::loadPictures(settings.loadPictures, {settings.sourcePath})[0];
    if (!source) {
        if (settings.sourcePath && settings.refuseUnreadablePictures) return composing::unreadable(0);
        return composing::failed(ComposeProblem::noSplitSource);
    }
    clock.finished(ComposePhase::decode);

    const std::string format = settings.outputFormat ? *settings.outputFormat : source->rawFormat();
    if (encoderClsidForFormat(format).empty()) return composing::failed(ComposeProblem::noEncoder, format);
    const std::int32_t width = composing::wholePixels(source->dimension().width);
    const std::int32_t height = composing::wholePixels(source->dimension().height);
    const std::int32_t canvasFormat = canvasPixelFormatFor(format);
    auto canvas = std::make_shared<BitmapObject>();
    const ComposeProblem canvasProblem = composing::createCanvas(*canvas, width, height, canvasFormat);
    if (canvasProblem != ComposeProblem::none) return composing::failed(canvasProblem, format);
    // The source goes on the canvas at its own size: its pixels are copied
    // where they can be, else GDI+ draws it.
    const bool copied = coversCellExactly(*source, 0, 0, static_cast<float>(width), static_cast<float>(height)) &&
                        copyPictureInto(*canvas, canvasFormat, *source, 0, 0);
    {
        GraphicsObject graphics;
        BrushObject brush;
        graphics.getImageGraphicsContext(*canvas);
        brush.createSolidFill(colourToArgb(settings.colour));
        if (!copied) {
            // Some decoders read the pixels only now, so a damaged file can still fail here.
            const bool drawn = graphics.drawImageRectRect(source->image(), 0, 0, static_cast<float>(width),
                                                          static_cast<float>(height));
            if (!drawn && settings.refuseUnreadablePictures) return composing::unreadable(0, format);
        }
        source.reset();
        const SplitGeometry lines =
            splitGeometry(width, height, settings.rows, settings.columns, settings.thickness, settings.border);
        for (const RectF& line : lines.horizontal) graphics.fillRectangle(brush, line.x, line.y, line.width, line.height);
        for (const RectF& line : lines.vertical) graphics.fillRectangle(brush, line.x, line.y, line.width, line.height);
        // The graphics goes before encoding, so everything drawn is in the bitmap.
    }
    clock.finished(ComposePhase::draw);
    ComposedPicture picture;
    picture.format = format;
    picture.width = width;
    picture.height = height;
    picture.canvas = std::move(canvas);
    return picture;
}

ComposedPicture composeSplit(const SplitSettings& settings) {
    ComposedPicture picture = composeSplitCanvas(settings);
    composing::PhaseClock clock(settings.phaseObserver);
    composing::encodeComposed(picture);
    if (picture.canvas) clock.finished(ComposePhase::encode);
    picture.canvas.reset();
    return picture;
}

ExportResult exportSplit(const SplitSettings& settings, std::string_view path) {
    ComposedPicture picture = composeSplitCanvas(settings);
    composing::PhaseClock clock(settings.phaseObserver);
    composing::encodeComposed(picture);
    if (picture.canvas) clock.finished(ComposePhase::encode);
    return exportComposedPicture(std::move(picture), path, settings.phaseObserver);
}

}  // namespace pixmora
