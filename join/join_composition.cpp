#include "join/join_composition.h"

#include <algorithm>
#include <vector>

#include "imaging/bitmap_object.h"
#include "imaging/encoders.h"
#include "export/picture_transparency.h"
#include "export/pixel_copy.h"
#include "join/grid_geometry.h"
#include "join/join_drawing.h"
#include "join/join_geometry.h"

namespace pixmora {
namespace {

// Where everything goes. A row or column of stretched pictures has only the
// cells of the counted slots on the canvas: a slot beyond them still counted
// towards the cell size but leaves no trace.
JoinArrangement arrangeJoin(const JoinSettings& settings, const DecodedPictures& slots, std::int32_t cellWidth,
                            std::int32_t cellHeight) {
    if (!settings.grid && !settings.keepProportions)
        return arrangementOf(
            joinGeometry(settings.count, cellWidth, cellHeight, settings.thickness, settings.stacked, settings.border),
            settings.count);
    std::vector<PixelSize> sizes;
    for (const auto& slot : slots)
        sizes.push_back(slot ? PixelSize{composing::wholePixels(slot->dimension().width),
                                         composing::wholePixels(slot->dimension().height)}
                             : PixelSize{});
    if (settings.grid)
        return gridArrangement(sizes, settings.gridColumns, settings.gridRows, cellWidth, cellHeight,
                               settings.thickness, settings.border, settings.keepProportions);
    sizes.resize(static_cast<std::size_t>(std::clamp(settings.count, 0, 4)));
    return keptProportionsArrangement(sizes, cellWidth, cellHeight, settings.thickness, settings.stacked,
                                      settings.border);
}

// Which of the pictures the arrangement places have transparent pixels.
std::vector<bool> transparentPictures(const DecodedPictures& slots, const JoinArrangement& arrangement) {
    std::vector<bool> transparent(std::min(arrangement.pictures.size(), slots.size()), false);
    for (std::size_t k = 0; k < transparent.size(); ++k) transparent[k] = slots[k] && hasTransparentPixels(*slots[k]);
    return transparent;
}

}  // namespace

ComposedPicture composeJoinCanvas(const JoinSettings& settings) {
    composing::PhaseClock clock(settings.phaseObserver);
    std::vector<std::optional<std::string>> paths(settings.slotPaths.begin(), settings.slotPaths.end());
    if (settings.grid) paths.insert(paths.end(), settings.morePaths.begin(), settings.morePaths.end());
    DecodedPictures slots = composing::loadPictures(settings.loadPictures, paths, settings.orientation);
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
    const JoinArrangement arrangement = arrangeJoin(settings, slots, cellWidth, cellHeight);
    const std::vector<bool> transparent = transparentPictures(slots, arrangement);
    const bool anyTransparent = std::find(transparent.begin(), transparent.end(), true) != transparent.end();
    const std::int32_t canvasFormat = canvasPixelFormatFor(format, anyTransparent);
    // A canvas with alpha starts fully transparent; on one without, the
    // transparent parts of a picture show over white.
    std::vector<RectF> overWhite;
    if (canvasFormat != kPixelFormat32bppARGB)
        for (std::size_t k = 0; k < transparent.size(); ++k)
            if (transparent[k]) overWhite.push_back(arrangement.pictures[k]);
    auto canvas = std::make_shared<BitmapObject>();
    const ComposeProblem canvasProblem = composing::createCanvas(
        *canvas, arrangement.canvasWidth, arrangement.canvasHeight, canvasFormat, slots[0]->image());
    if (canvasProblem != ComposeProblem::none) return composing::failed(canvasProblem, format);

    // The window's loader keeps its own pictures; the composition lets each go
    // as soon as it is on the canvas.
    const int undrawable = drawJoin(*canvas, canvasFormat, slots, arrangement, settings.colour,
                                    settings.refuseUnreadablePictures, overWhite);
    if (undrawable >= 0) return composing::unreadable(undrawable, format);
    clock.finished(ComposePhase::draw);
    ComposedPicture picture;
    picture.format = format;
    picture.width = arrangement.canvasWidth;
    picture.height = arrangement.canvasHeight;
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
