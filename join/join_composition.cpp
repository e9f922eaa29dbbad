#include "join/join_composition.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "imaging/bitmap_object.h"
#include "imaging/brush_object.h"
#include "imaging/encoders.h"
#include "imaging/graphics_object.h"
#include "imaging/stretched_drawing.h"
#include "export/colour_to_argb.h"
#include "export/pixel_copy.h"
#include "join/join_geometry.h"

namespace pixmora {

ComposedPicture composeJoinCanvas(const JoinSettings& settings) {
    composing::PhaseClock clock(settings.phaseObserver);
    const std::vector<std::optional<std::string>> paths(settings.slotPaths.begin(), settings.slotPaths.end());
    DecodedPictures slots = composing::loadPictures(settings.loadPictures, paths);
    for (std::size_t k = 0; k < slots.size(); ++k)
        if (!slots[k] && paths[k] && settings.refuseUnreadablePictures)
            return composing::unreadable(static_cast<int>(k));
    clock.finished(ComposePhase::decode);

    if (!slots[0]) return composing::failed(ComposeProblem::noFirstSlotPicture);
    const std::string format = settings.outputFormat ? *settings.outputFormat : slots[0]->rawFormat();
    if (encoderClsidForFormat(format).empty()) return composing::failed(ComposeProblem::noEncoder, format);

    std::int32_t cellWidth = 0;
    std::int32_t cellHeight = 0;
    for (const auto& slot : slots) {
        if (!slot) continue;
        cellWidth = std::max(cellWidth, composing::wholePixels(slot->dimension().width));
        cellHeight = std::max(cellHeight, composing::wholePixels(slot->dimension().height));
    }
    const JoinGeometry geometry =
        joinGeometry(settings.count, cellWidth, cellHeight, settings.thickness, settings.stacked, settings.border);
    const std::int32_t canvasFormat = canvasPixelFormatFor(format);
    auto canvas = std::make_shared<BitmapObject>();
    const ComposeProblem canvasProblem =
        composing::createCanvas(*canvas, geometry.canvasWidth, geometry.canvasHeight, canvasFormat, slots[0]->image());
    if (canvasProblem != ComposeProblem::none) return composing::failed(canvasProblem, format);

    // Only the cells of the counted slots lie on the canvas; a slot beyond
    // them still counted towards the cell size but leaves no trace. A picture
    // at its own size has its pixels copied; each picture is let go as soon as
    // it is on the canvas (the window's loader keeps its own).
    const std::size_t cellsOnCanvas = static_cast<std::size_t>(std::clamp(settings.count, 0, 4));
    std::vector<std::size_t> toDraw;
    for (std::size_t k = 0; k < cellsOnCanvas; ++k) {
        if (!slots[k]) continue;
        const RectF& cell = geometry.cells[k];
        if (coversCellExactly(*slots[k], cell.x, cell.y, cell.width, cell.height) &&
            copyPictureInto(*canvas, canvasFormat, *slots[k], static_cast<std::int32_t>(cell.x),
                            static_cast<std::int32_t>(cell.y)))
            slots[k].reset();
        else
            toDraw.push_back(k);
    }
    {
        GraphicsObject graphics;
        BrushObject brush;
        graphics.getImageGraphicsContext(*canvas);
        brush.createSolidFill(colourToArgb(settings.colour));
        for (const std::size_t k : toDraw) {
            const RectF& cell = geometry.cells[k];
            // Some decoders read the pixels only now, so a damaged file can
            // still fail here.
            const bool drawn =
                drawImageSampledInside(graphics, slots[k]->image(), cell.x, cell.y, cell.width, cell.height);
            slots[k].reset();
            if (!drawn && settings.refuseUnreadablePictures) return composing::unreadable(static_cast<int>(k), format);
        }
        for (const RectF& bar : geometry.bars) graphics.fillRectangle(brush, bar.x, bar.y, bar.width, bar.height);
        // The graphics goes before encoding, so everything drawn is in the bitmap.
    }
    clock.finished(ComposePhase::draw);
    ComposedPicture picture;
    picture.format = format;
    picture.width = geometry.canvasWidth;
    picture.height = geometry.canvasHeight;
    picture.canvas = std::move(canvas);
    return picture;
}

ComposedPicture composeJoin(const JoinSettings& settings) {
    ComposedPicture picture = composeJoinCanvas(settings);
    composing::PhaseClock clock(settings.phaseObserver);
    composing::encodeComposed(picture);
    if (picture.canvas) clock.finished(ComposePhase::encode);
    picture.canvas.reset();
    return picture;
}

ExportResult exportJoin(const JoinSettings& settings, std::string_view path) {
    ComposedPicture picture = composeJoinCanvas(settings);
    composing::PhaseClock clock(settings.phaseObserver);
    composing::encodeComposed(picture);
    if (picture.canvas) clock.finished(ComposePhase::encode);
    return exportComposedPicture(std::move(picture), path, settings.phaseObserver);
}

}  // namespace pixmora
