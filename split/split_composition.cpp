#include "split/split_composition.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <iterator>
#include <memory>
#include <utility>

#include "imaging/bitmap_object.h"
#include "imaging/brush_object.h"
#include "imaging/encoders.h"
#include "imaging/graphics_object.h"
#include "imaging/locked_pixels.h"
#include "export/colour_to_argb.h"
#include "base/whole_file.h"
#include "export/jpeg_pieces.h"
#include "export/pixel_copy.h"
#include "export/striped_jpeg.h"
#include "imaging/guid_text.h"
#include "split/split_geometry.h"

namespace pixmora {
namespace {

// JPEG stripes and pieces are cut at multiples of this many rows.
constexpr std::int32_t kPieceRowStep = 16;
// The share of the rows made from the top piece. The bottom piece's thread
// first reads the data down to the cut, so it is given fewer rows.
constexpr double kTopShare = 0.53;

}  // namespace

std::optional<ComposedPicture> composeSplitJpegInTwo(const SplitSettings& settings, std::int64_t fromPixels) {
    if (settings.loadPictures || !settings.sourcePath || pictureThreads() < 2) return std::nullopt;
    if (settings.outputFormat && *settings.outputFormat != kJpegFormatText) return std::nullopt;
    const auto started = std::chrono::steady_clock::now();
    std::optional<JpegCut> cut;
    {
        ByteArray file = readWholeFile(*settings.sourcePath);
        if (file.size() < 4 || file[0] != 0xFF || file[1] != 0xD8) return std::nullopt;
        cut = JpegCut::read(std::move(file), kTopShare, kPieceRowStep);
    }
    if (!cut || std::int64_t{cut->width()} * cut->height() < fromPixels) return std::nullopt;
    const std::int32_t width = cut->width();
    const std::int32_t height = cut->height();
    const SplitGeometry lines =
        splitGeometry(width, height, settings.rows, settings.columns, settings.thickness, settings.border);
    // Each thread makes one part of the picture, [0, cut) or [cut, height),
    // from the file to the encoded stripe: its piece decoded, the lines
    // filled on a bitmap over the piece's rows of that part (moved up by the
    // part's first row), and the part encoded as a stripe of the whole file.
    std::array<jpeg::JpegScan, 2> encoded;
    std::array<bool, 2> done{};
    // When each thread had decoded its piece and drawn its lines.
    std::array<std::chrono::steady_clock::time_point, 2> decodedAt, drawnAt;
    runInParallel(2, 2, [&](std::size_t i) {
        std::optional<JpegPiece> piece = i == 0 ? cut->topPiece() : cut->bottomPiece();
        if (!piece) return;
        BitmapObject decoded;
        if (!decoded.loadImageFromStream(piece->bytes) || decoded.getImagePixelFormat() != kPixelFormat24bppRGB ||
            static_cast<std::int32_t>(decoded.getImageWidth()) != width ||
            static_cast<std::int32_t>(decoded.getImageHeight()) != piece->rows ||
            decoded.getImageRawFormat() != kJpegFormatText)
            return;
        piece->bytes = {};
        decodedAt[i] = std::chrono::steady_clock::now();
        const std::int32_t first = i == 0 ? 0 : cut->cut();
        const std::int32_t last = i == 0 ? cut->cut() : height;
        const LockedPixels pixels(decoded, RectI{0, first - piece->top, width, last - first},
                                  Gdiplus::ImageLockModeRead | Gdiplus::ImageLockModeWrite, kPixelFormat24bppRGB);
        if (!pixels.locked()) return;
        BitmapObject part;
        if (!part.createBitmapFromScan0(width, last - first, pixels.stride(), kPixelFormat24bppRGB, pixels.row(0)))
            return;
        part.bitmapSetResolution(decoded.getImageHorizontalResolution(), decoded.getImageVerticalResolution());
        {
            GraphicsObject graphics;
            BrushObject brush;
            graphics.getImageGraphicsContext(part);
            brush.createSolidFill(colourToArgb(settings.colour));
            const auto shift = static_cast<float>(first);
            for (const RectF& line : lines.horizontal)
                graphics.fillRectangle(brush, line.x, line.y - shift, line.width, line.height);
            for (const RectF& line : lines.vertical)
                graphics.fillRectangle(brush, line.x, line.y - shift, line.width, line.height);
        }
        drawnAt[i] = std::chrono::steady_clock::now();
        done[i] = encodeStripe(part, width, last - first, encoded[i]);
    });
    if (!done[0] || !done[1]) return std::nullopt;
    std::vector<jpeg::JpegScan> stripes(std::make_move_iterator(encoded.begin()),
                                        std::make_move_iterator(encoded.end()));
    std::optional<ByteArray> bytes = joinStripes(stripes, height);
    if (!bytes) return std::nullopt;
    if (settings.phaseObserver) {
        // The threads' phases overlap: each phase is told as the time from
        // the end of the one before to when the later thread ended it.
        const auto decoded = std::max(decodedAt[0], decodedAt[1]);
        const auto drawn = std::max(decoded, std::max(drawnAt[0], drawnAt[1]));
        const auto seconds = [](auto from, auto to) { return std::chrono::duration<double>(to - from).count(); };
        settings.phaseObserver(ComposePhase::decode, seconds(started, decoded));
        settings.phaseObserver(ComposePhase::draw, seconds(decoded, drawn));
        settings.phaseObserver(ComposePhase::encode, seconds(drawn, std::chrono::steady_clock::now()));
    }
    ComposedPicture picture;
    picture.format = kJpegFormatText;
    picture.width = width;
    picture.height = height;
    picture.bytes = std::move(*bytes);
    return picture;
}

namespace {

// The source at its own size on a fresh canvas in the output format's pixel
// format; the decode reported to the clock.
ComposedPicture placeSourceOnCanvas(const SplitSettings& settings, composing::PhaseClock& clock) {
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
    {
        GraphicsObject graphics;
        BrushObject brush;
        graphics.getImageGraphicsContext(*picture.canvas);
        brush.createSolidFill(colourToArgb(settings.colour));
        const SplitGeometry lines = splitGeometry(picture.width, picture.height, settings.rows, settings.columns,
                                                  settings.thickness, settings.border);
        for (const RectF& line : lines.horizontal)
            graphics.fillRectangle(brush, line.x, line.y, line.width, line.height);
        for (const RectF& line : lines.vertical) graphics.fillRectangle(brush, line.x, line.y, line.width, line.height);
        // The graphics goes before encoding, so everything drawn is in the bitmap.
    }
    clock.finished(ComposePhase::draw);
    return picture;
}

ComposedPicture composeSplit(const SplitSettings& settings) {
    if (std::optional<ComposedPicture> inTwo = composeSplitJpegInTwo(settings)) {
        inTwo->canvas.reset();
        return std::move(*inTwo);
    }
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
