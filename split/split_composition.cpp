#include "split/split_composition.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <condition_variable>
#include <iterator>
#include <memory>
#include <mutex>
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
constexpr std::int32_t kPieceRowStep = jpeg::kLargestMcuHeight;
// The share of the rows made from the top piece. The bottom piece's thread
// first reads the data down to the cut, so it is given fewer rows.
constexpr double kTopShare = 0.53;
// Each piece's rows are encoded in this many stripes: small enough that the
// thread finishing first has one of the other's left to take.
constexpr std::int32_t kStripesPerPiece = 4;

// Fills the lines on the bitmap, which holds the picture's rows from `firstRow` on.
void fillLines(BitmapObject& target, const SplitGeometry& lines, std::uint32_t colour, std::int32_t firstRow) {
    GraphicsObject graphics;
    BrushObject brush;
    graphics.getImageGraphicsContext(target);
    brush.createSolidFill(colourToArgb(colour));
    const auto shift = static_cast<float>(firstRow);
    for (const RectF& line : lines.horizontal)
        graphics.fillRectangle(brush, line.x, line.y - shift, line.width, line.height);
    for (const RectF& line : lines.vertical)
        graphics.fillRectangle(brush, line.x, line.y - shift, line.width, line.height);
}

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
    // Each thread decodes one piece, the top one for rows [0, cut) or the
    // bottom one for [cut, height); the rows are then encoded in stripes,
    // each with the lines filled on a bitmap over the piece's rows of the
    // stripe (moved up by its first row). A thread takes the stripes of its
    // own piece first, then those of the other piece once it is decoded, so
    // one thread that falls behind leaves the other some of its work.
    struct Piece {
        std::optional<JpegPiece> piece;
        BitmapObject decoded;
        std::optional<LockedPixels> pixels;
        float horizontalDpi = 0, verticalDpi = 0;
        bool ready = false, failed = false;
        std::size_t stripesLeft = 0;  // stripes of the piece not yet encoded
    };
    struct Stripe {
        std::size_t piece;
        std::int32_t first, last;  // picture rows
        bool taken = false;
    };
    std::array<Piece, 2> pieces;
    std::vector<Stripe> stripeJobs;
    for (std::size_t p = 0; p < 2; ++p) {
        const std::int32_t first = p == 0 ? 0 : cut->cut();
        const std::int32_t last = p == 0 ? cut->cut() : height;
        std::int32_t from = first;
        for (std::int32_t k = 1; k <= kStripesPerPiece; ++k) {
            const std::int32_t to = k == kStripesPerPiece
                                        ? last
                                        : first + (last - first) * k / kStripesPerPiece / kPieceRowStep * kPieceRowStep;
            if (to > from) {
                stripeJobs.push_back({p, from, to});
                ++pieces[p].stripesLeft;
                from = to;
            }
        }
    }
    std::vector<jpeg::JpegScan> stripes(stripeJobs.size());
    std::vector<char> encoded(stripeJobs.size(), 0);
    std::mutex lock;
    std::condition_variable pieceDecoded;
    // When the later piece was decoded.
    std::chrono::steady_clock::time_point decodedAt;
    runInParallel(2, 2, [&](std::size_t i) {
        Piece& own = pieces[i];
        own.piece = i == 0 ? std::optional<JpegPiece>(cut->topPiece()) : cut->bottomPiece();
        // The piece decoded to what the headers said, its resolution taken
        // and its pixels locked for the stripes.
        const auto decode = [&] {
            if (!own.piece || !own.decoded.loadImageFromStream(own.piece->bytes) ||
                own.decoded.getImagePixelFormat() != kPixelFormat24bppRGB ||
                static_cast<std::int32_t>(own.decoded.getImageWidth()) != width ||
                static_cast<std::int32_t>(own.decoded.getImageHeight()) != own.piece->rows ||
                own.decoded.getImageRawFormat() != kJpegFormatText)
                return false;
            own.horizontalDpi = own.decoded.getImageHorizontalResolution();
            own.verticalDpi = own.decoded.getImageVerticalResolution();
            return own.pixels
                .emplace(own.decoded, RectI{0, 0, width, own.piece->rows},
                         Gdiplus::ImageLockModeRead | Gdiplus::ImageLockModeWrite, kPixelFormat24bppRGB)
                .locked();
        };
        const bool decoded = decode();
        if (own.piece) own.piece->bytes = {};
        {
            const std::lock_guard<std::mutex> hold(lock);
            own.ready = decoded;
            own.failed = !decoded;
            decodedAt = std::max(decodedAt, std::chrono::steady_clock::now());
        }
        pieceDecoded.notify_all();
        // The first stripe of piece p no thread has taken; none: stripeJobs.size().
        const auto next = [&](std::size_t p) {
            for (std::size_t s = 0; s < stripeJobs.size(); ++s)
                if (!stripeJobs[s].taken && stripeJobs[s].piece == p) return s;
            return stripeJobs.size();
        };
        for (;;) {
            std::size_t job = stripeJobs.size();
            {
                std::unique_lock<std::mutex> hold(lock);
                for (;;) {
                    if (pieces[0].failed || pieces[1].failed) return;
                    const std::size_t other = 1 - i;
                    job = next(i);
                    if (job == stripeJobs.size() && pieces[other].ready) job = next(other);
                    if (job < stripeJobs.size()) break;
                    // Nothing left but the other piece's stripes, still being decoded.
                    if (next(other) == stripeJobs.size()) return;
                    pieceDecoded.wait(hold);
                }
                stripeJobs[job].taken = true;
            }
            const Stripe& stripe = stripeJobs[job];
            const Piece& from = pieces[stripe.piece];
            const std::int32_t rows = stripe.last - stripe.first;
            BitmapObject part;
            if (!part.createBitmapFromScan0(width, rows, from.pixels->stride(), kPixelFormat24bppRGB,
                                            from.pixels->row(stripe.first - from.piece->top)))
                return;
            part.bitmapSetResolution(from.horizontalDpi, from.verticalDpi);
            fillLines(part, lines, settings.colour, stripe.first);
            encoded[job] = encodeStripe(part, width, rows, stripes[job]);
            // The stripe's bitmap lies over the piece's pixels, so it goes
            // first. The thread that encodes a piece's last stripe releases
            // the piece's pixels, while the other may still be encoding.
            part.disposeImage();
            bool pieceDone = false;
            {
                const std::lock_guard<std::mutex> hold(lock);
                pieceDone = --pieces[stripe.piece].stripesLeft == 0;
            }
            if (pieceDone) {
                pieces[stripe.piece].pixels.reset();
                pieces[stripe.piece].decoded.disposeImage();
            }
        }
    });
    for (std::size_t s = 0; s < stripeJobs.size(); ++s)
        if (!encoded[s]) return std::nullopt;
    std::optional<ByteArray> bytes = joinStripes(stripes, height);
    if (!bytes) return std::nullopt;
    if (settings.phaseObserver) {
        // The threads' phases overlap: decoding is told as the time until
        // both pieces were decoded; the lines are filled stripe by stripe as
        // each is encoded, so the rest is told as encoding.
        const auto seconds = [](auto from, auto to) { return std::chrono::duration<double>(to - from).count(); };
        settings.phaseObserver(ComposePhase::decode, seconds(started, decodedAt));
        settings.phaseObserver(ComposePhase::encode, seconds(decodedAt, std::chrono::steady_clock::now()));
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
    const ComposeProblem canvasProblem = composing::createCanvas(*canvas, width, height, canvasFormat, source->image());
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
    // The graphics goes before encoding, so everything drawn is in the bitmap.
    fillLines(*picture.canvas,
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
