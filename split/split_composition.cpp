#include "split/split_composition.h"

#include <array>
#include <cstring>
#include <iterator>
#include <memory>

#include "imaging/bitmap_object.h"
#include "imaging/brush_object.h"
#include "imaging/encoders.h"
#include "imaging/graphics_object.h"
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

// Unlocks the bitmap's pixels when it goes.
class LockedPixels {
public:
    LockedPixels(BitmapObject& bitmap, const RectI& area, std::uint32_t mode) : bitmap_(bitmap) {
        locked_ = bitmap.bitmapLockBits(area, mode, kPixelFormat24bppRGB, data_);
    }
    ~LockedPixels() {
        if (locked_) bitmap_.bitmapUnlockBits(data_);
    }
    LockedPixels(const LockedPixels&) = delete;
    LockedPixels& operator=(const LockedPixels&) = delete;
    bool locked() const { return locked_ && data_.Scan0; }
    BYTE* row(std::int32_t y) const {
        return static_cast<BYTE*>(data_.Scan0) + static_cast<std::ptrdiff_t>(y) * data_.Stride;
    }
    std::int32_t stride() const { return data_.Stride; }

private:
    BitmapObject& bitmap_;
    Gdiplus::BitmapData data_{};
    bool locked_ = false;
};

}  // namespace

std::optional<ComposedPicture> composeSplitJpegInTwo(const SplitSettings& settings, std::int64_t fromPixels) {
    if (settings.loadPictures || !settings.sourcePath || pictureThreads() < 2) return std::nullopt;
    if (settings.outputFormat && *settings.outputFormat != kJpegFormatText) return std::nullopt;
    composing::PhaseClock clock(settings.phaseObserver);
    std::optional<JpegPieces> cut;
    {
        const ByteArray file = readWholeFile(*settings.sourcePath);
        if (file.size() < 4 || file[0] != 0xFF || file[1] != 0xD8) return std::nullopt;
        cut = cutJpegInTwo(file, kPieceRowStep);
    }
    if (!cut || std::int64_t{cut->width} * cut->height < fromPixels) return std::nullopt;
    const std::int32_t width = cut->width;
    const std::int32_t height = cut->height;
    std::array<BitmapObject, 2> pieces;
    std::array<bool, 2> decoded{};
    runInParallel(2, 2, [&](std::size_t i) {
        BitmapObject& piece = pieces[i];
        decoded[i] = piece.loadImageFromStream(cut->pieces[i].bytes) &&
                     piece.getImagePixelFormat() == kPixelFormat24bppRGB &&
                     static_cast<std::int32_t>(piece.getImageWidth()) == width &&
                     static_cast<std::int32_t>(piece.getImageHeight()) == cut->pieces[i].rows &&
                     piece.getImageRawFormat() == kJpegFormatText;
    });
    if (!decoded[0] || !decoded[1]) return std::nullopt;
    clock.finished(ComposePhase::decode);

    auto canvas = std::make_shared<BitmapObject>();
    if (composing::createCanvas(*canvas, width, height, kPixelFormat24bppRGB) != ComposeProblem::none)
        return std::nullopt;
    const float horizontalDpi = canvas->getImageHorizontalResolution();
    const float verticalDpi = canvas->getImageVerticalResolution();
    const SplitGeometry lines =
        splitGeometry(width, height, settings.rows, settings.columns, settings.thickness, settings.border);
    // Each thread takes one part of the canvas, [0, cut) or [cut, height):
    // its rows copied from the piece that holds them whole, the lines filled
    // on a bitmap over those rows (moved up by the part's first row), then
    // the part encoded as a stripe of the whole file.
    std::array<jpeg::JpegScan, 2> encoded;
    std::array<BitmapObject, 2> parts;
    std::array<bool, 2> done{};
    {
        const LockedPixels pixels(*canvas, RectI{0, 0, width, height},
                                  Gdiplus::ImageLockModeRead | Gdiplus::ImageLockModeWrite);
        if (!pixels.locked()) return std::nullopt;
        runInParallel(2, 2, [&](std::size_t i) {
            const std::int32_t first = i == 0 ? 0 : cut->cut;
            const std::int32_t last = i == 0 ? cut->cut : height;
            {
                const LockedPixels piece(pieces[i], RectI{0, first - cut->pieces[i].top, width, last - first},
                                         Gdiplus::ImageLockModeRead);
                if (!piece.locked()) return;
                for (std::int32_t y = first; y < last; ++y)
                    std::memcpy(pixels.row(y), piece.row(y - first), static_cast<std::size_t>(width) * 3);
            }
            pieces[i].disposeImage();
            BitmapObject& part = parts[i];
            if (!part.createBitmapFromScan0(width, last - first, pixels.stride(), kPixelFormat24bppRGB,
                                            pixels.row(first)))
                return;
            part.bitmapSetResolution(horizontalDpi, verticalDpi);
            GraphicsObject graphics;
            BrushObject brush;
            graphics.getImageGraphicsContext(part);
            brush.createSolidFill(colourToArgb(settings.colour));
            const auto shift = static_cast<float>(first);
            for (const RectF& line : lines.horizontal)
                graphics.fillRectangle(brush, line.x, line.y - shift, line.width, line.height);
            for (const RectF& line : lines.vertical)
                graphics.fillRectangle(brush, line.x, line.y - shift, line.width, line.height);
            done[i] = true;
        });
        if (!done[0] || !done[1]) return std::nullopt;
        clock.finished(ComposePhase::draw);
        runInParallel(2, 2, [&](std::size_t i) {
            const std::int32_t rows = i == 0 ? cut->cut : height - cut->cut;
            done[i] = encodeStripe(parts[i], width, rows, encoded[i]);
            parts[i].disposeImage();
        });
        if (!done[0] || !done[1]) return std::nullopt;
    }
    std::vector<jpeg::JpegScan> stripes(std::make_move_iterator(encoded.begin()),
                                        std::make_move_iterator(encoded.end()));
    std::optional<ByteArray> bytes = joinStripes(stripes, height);
    if (!bytes) return std::nullopt;
    clock.finished(ComposePhase::encode);
    ComposedPicture picture;
    picture.format = kJpegFormatText;
    picture.width = width;
    picture.height = height;
    picture.bytes = std::move(*bytes);
    picture.canvas = std::move(canvas);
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
