#include "join/join_composition.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "imaging/bitmap_object.h"
#include "imaging/encoders.h"
#include "imaging/locked_pixels.h"
#include "compose/picture_transparency.h"
#include "compose/pixel_copy.h"
#include "join/grid_geometry.h"
#include "join/join_drawing.h"
#include "join/join_geometry.h"
#include "join/joined_slots.h"
#include "join/stitch_plan.h"
#include "join/scan_lines.h"
#include "export/canvas_encoding.h"
#include "imaging/pixel_formats.h"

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

// A row or column once its overlaps are removed: the size each picture has
// left (a picture wholly inside its neighbours keeps its size across the
// axis and nothing along it), the seams stitched and those without an
// overlap.
struct Stitching {
    std::vector<PixelSize> sizes;
    std::vector<bool> stitched;
    std::vector<UnstitchedSeam> notStitched;
    bool failed = false;  // a picture's part could not be copied
};

// A picture's length along the axis and its size across, in lines; 0 x 0
// when its pixels could not be read.
struct OverlapPicture {
    std::int32_t length = 0;
    std::int32_t across = 0;
};

// A patch of the plan with its pixels read (see join/covered_content.h).
struct ReadPatch {
    std::int32_t line = 0;
    std::int32_t begin = 0;
    std::vector<std::uint32_t> pixels;
};

// The pixels of each patch, read while the pictures' lines are at hand, by
// the picture they go into.
std::vector<std::vector<ReadPatch>> readPatches(const StitchPlan& plan, const std::vector<ScanLines>& lines) {
    std::vector<std::vector<ReadPatch>> read(lines.size());
    for (const LinePatch& patch : plan.patches) {
        ReadPatch pixels{patch.line, patch.begin, {}};
        if (patch.from < 0) {
            pixels.pixels.assign(static_cast<std::size_t>(patch.end - patch.begin), patch.colour);
        } else {
            const ScanLines& from = lines[static_cast<std::size_t>(patch.from)];
            for (std::int32_t x = patch.begin; x < patch.end; ++x) pixels.pixels.push_back(from.at(patch.fromLine, x));
        }
        read[patch.picture].push_back(std::move(pixels));
    }
    return read;
}

// Writes the patches into the part of a picture that begins at line
// `bandBegin`; false when its pixels cannot be written.
bool applyPatches(DecodedPicture& part, const std::vector<ReadPatch>& patches, std::int32_t bandBegin, bool stacked) {
    BitmapObject* bitmap = part.bitmap();
    if (!bitmap) return false;
    const LockedPixels pixels(*bitmap, RectI{0, 0, part.pixelWidth(), part.pixelHeight()},
                              Gdiplus::ImageLockModeRead | Gdiplus::ImageLockModeWrite, kPixelFormat32bppARGB);
    if (!pixels.locked()) return false;
    for (const ReadPatch& patch : patches) {
        const std::int32_t line = patch.line - bandBegin;
        if (stacked) {
            std::memcpy(pixels.row(line) + static_cast<std::ptrdiff_t>(patch.begin) * 4, patch.pixels.data(),
                        patch.pixels.size() * 4);
            continue;
        }
        // Side by side, a line is a column of the picture.
        for (std::size_t i = 0; i < patch.pixels.size(); ++i)
            std::memcpy(pixels.row(patch.begin + static_cast<std::int32_t>(i)) + static_cast<std::ptrdiff_t>(line) * 4,
                        &patch.pixels[i], 4);
    }
    return true;
}

// Finds the overlaps and cuts each picture down to the lines it contributes,
// what floats over the page or stays beside it put right.
Stitching stitchPictures(DecodedPictures& pictures, bool stacked) {
    StitchPlan plan;
    std::vector<OverlapPicture> whole;  // each picture's length and size across, in lines
    std::vector<std::vector<ReadPatch>> patches;
    {
        // The pictures' pixels are let go before their parts are cut below.
        const PictureScanLines lines(pictures, stacked);
        plan = planStitching(lines.lines(), stacked);
        for (const ScanLines& picture : lines.lines()) whole.push_back({picture.length, picture.across});
        patches = readPatches(plan, lines.lines());
    }
    Stitching stitching{{}, plan.stitched, plan.notStitched};
    for (std::size_t k = 0; k < pictures.size(); ++k) {
        const std::int32_t begin = plan.bands[k].begin;
        const std::int32_t length = plan.bands[k].end - begin;
        const std::int32_t across = whole[k].across;
        // A picture whose lines cannot be read (a metafile) is joined whole.
        if (pictures[k] && whole[k].length == 0) {
            stitching.sizes.push_back(PixelSize{composing::wholePixels(pictures[k]->dimension().width),
                                                composing::wholePixels(pictures[k]->dimension().height)});
            continue;
        }
        stitching.sizes.push_back(stacked ? PixelSize{across, length} : PixelSize{length, across});
        // A picture joined whole and unchanged is drawn as it is (the
        // window's loader keeps it); a patched one is drawn from a copy.
        if (!pictures[k] || (length == whole[k].length && patches[k].empty())) continue;
        if (length <= 0) {
            pictures[k] = nullptr;
            continue;
        }
        pictures[k] = pictures[k]->part(stacked ? RectI{0, begin, across, length} : RectI{begin, 0, length, across});
        stitching.failed = stitching.failed || !pictures[k] ||
                           (!patches[k].empty() && !applyPatches(*pictures[k], patches[k], begin, stacked));
    }
    return stitching;
}

// Which of the pictures the arrangement places have transparent pixels.
std::vector<bool> transparentPictures(const DecodedPictures& slots, const JoinArrangement& arrangement) {
    std::vector<bool> transparent(std::min(arrangement.pictures.size(), slots.size()), false);
    for (std::size_t k = 0; k < transparent.size(); ++k) transparent[k] = slots[k] && slots[k]->hasTransparentPixels();
    return transparent;
}

}  // namespace

ComposedPicture composeJoinCanvas(const JoinSettings& settings) {
    composing::PhaseClock clock(settings.phaseObserver);
    const bool stitching = settings.removeOverlap && !settings.grid;
    const JoinedSlots joined =
        joinedSlots(settings.slotPaths, settings.count, settings.grid, stitching, settings.morePaths);
    const std::vector<std::optional<std::string>>& paths = joined.paths;
    DecodedPictures slots = composing::loadPictures(settings.loadPictures, paths, settings.orientation);
    for (std::size_t k = 0; k < slots.size(); ++k)
        if (!slots[k] && paths[k] && settings.refuseUnreadablePictures)
            return composing::unreadable(static_cast<int>(k));
    clock.finished(ComposePhase::decode);

    if (joined.first >= slots.size() || !slots[joined.first])
        return composing::failed(ComposeProblem::noFirstSlotPicture);
    const std::string format = settings.outputFormat ? *settings.outputFormat : slots[joined.first]->rawFormat();
    if (encoderClsidForFormat(format).empty()) return composing::failed(ComposeProblem::noEncoder, format);

    std::int32_t cellWidth = 0;
    std::int32_t cellHeight = 0;
    for (const auto& slot : slots) {
        if (!slot) continue;
        cellWidth = std::max(cellWidth, composing::wholePixels(slot->dimension().width));
        cellHeight = std::max(cellHeight, composing::wholePixels(slot->dimension().height));
    }
    // The first picture's resolution goes to the canvas, whatever part of it is
    // drawn; it is let go of once the canvas has it.
    std::shared_ptr<DecodedPicture> first = slots[joined.first];
    Stitching stitched;
    if (stitching) {
        stitched = stitchPictures(slots, settings.stacked);
        if (stitched.failed) return composing::failed(ComposeProblem::canvasFailed, format);
    }
    const JoinArrangement arrangement =
        stitching ? stitchedArrangement(stitched.sizes, stitched.stitched, cellWidth, cellHeight, settings.thickness,
                                        settings.stacked, settings.border)
                  : arrangeJoin(settings, slots, cellWidth, cellHeight);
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
        *canvas, arrangement.canvasWidth, arrangement.canvasHeight, canvasFormat, first->image());
    if (canvasProblem != ComposeProblem::none) return composing::failed(canvasProblem, format);
    first.reset();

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
    picture.seamsWithoutOverlap = std::move(stitched.notStitched);
    return picture;
}

namespace {

// The seams of one kind as "第2张和第3张、第4张和第5张".
std::string pairsText(const std::vector<UnstitchedSeam>& seams, SeamProblem problem) {
    std::string text;
    for (const UnstitchedSeam& seam : seams)
        if (seam.problem == problem)
            text += (text.empty() ? "第" : "、第") + std::to_string(seam.seam + 1) + "张和第" +
                    std::to_string(seam.seam + 2) + "张";
    return text;
}

}  // namespace

std::string overlapNotFoundText(const std::vector<UnstitchedSeam>& seams) {
    static const struct {
        SeamProblem problem;
        const char* why;
    } kReasons[] = {
        {SeamProblem::noOverlap, "之间没有找到重叠"},
        {SeamProblem::contentRepeats, "内容重复，无法确定重叠位置"},
        {SeamProblem::differentWidths, "宽度不同"},
        {SeamProblem::differentHeights, "高度不同"},
    };
    std::string text;
    for (const auto& reason : kReasons) {
        const std::string pairs = pairsText(seams, reason.problem);
        if (!pairs.empty()) text += (text.empty() ? "" : "；") + pairs + reason.why;
    }
    return text;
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
