// A large JPEG split into a JPEG on two threads, from the file to the bytes:
// each thread decodes one piece of the file (jpeg/jpeg_pieces.h), then the
// rows are encoded in stripes (export/striped_jpeg.h), the lines filled over
// each stripe's rows first, and the stripes joined into one file.
#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <utility>

#include "base/whole_file.h"
#include "export/codec_checks.h"
#include "export/decoded_jpeg_piece.h"
#include "export/striped_jpeg.h"
#include "base/parallel.h"
#include "formats/exif_orientation.h"
#include "imaging/decoded_picture.h"
#include "imaging/guid_text.h"
#include "jpeg/entropy_reader.h"
#include "jpeg/jpeg_pieces.h"
#include "split/split_composition.h"
#include "split/split_lines.h"
#include "split/stripe_queue.h"
#include "imaging/pixel_formats.h"

namespace pixmora {
namespace {

// JPEG stripes and pieces are cut at multiples of this many rows.
constexpr std::int32_t kPieceRowStep = jpeg::kLargestMcuHeight;
// The share of the rows made from the top piece. The bottom piece's thread
// first reads the data down to the cut and through the rest, so it is given
// fewer rows.
constexpr double kTopShare = 0.53;
// Each piece's rows are encoded in this many stripes: small enough that the
// thread finishing first has one of the other's left to take.
constexpr std::int32_t kStripesPerPiece = 4;

// The work of the two threads over one cut file.
class SplitInTwo {
public:
    SplitInTwo(const jpeg::JpegCut& cut, const SplitGeometry& lines, std::uint32_t colour)
        : cut_(cut),
          lines_(lines),
          colour_(colour),
          queue_(cut.cut(), cut.height(), kStripesPerPiece, kPieceRowStep),
          encoded_(queue_.stripes().size()),
          stripeOk_(std::make_unique<bool[]>(queue_.stripes().size())) {}

    // What thread `piece` does: decode its piece, then encode stripes while
    // any are left for it. A throw stops the other thread as well.
    void run(std::size_t piece) {
        queue_.pieceStarted(piece);
        try {
            bool decoded = false;
            {
                // The piece's bytes go once it is decoded.
                const std::optional<jpeg::JpegPiece> bytes = piece == 0 ? cut_.topPiece() : cut_.bottomPiece();
                decoded = bytes && pieces_[piece].decode(*bytes, cut_.width());
            }
            decodedAt_[piece] = std::chrono::steady_clock::now();
            queue_.pieceDecoded(piece, decoded);
            while (const std::optional<std::size_t> stripe = queue_.take(piece)) encode(*stripe);
        } catch (...) {
            queue_.fail();
            throw;
        }
    }

    // The stripes joined, once both threads are done; none when any failed.
    std::optional<ByteArray> join() const {
        for (std::size_t s = 0; s < encoded_.size(); ++s)
            if (!stripeOk_[s]) return std::nullopt;
        return jpeg::joinStripes(encoded_, cut_.height());
    }

    // When the later piece was decoded.
    std::chrono::steady_clock::time_point decodedAt() const { return std::max(decodedAt_[0], decodedAt_[1]); }

private:
    // Encodes one stripe from a bitmap over its piece's rows (moved up by the
    // stripe's first row), with the lines filled on it.
    void encode(std::size_t s) {
        const StripeQueue::Stripe& stripe = queue_.stripes()[s];
        DecodedJpegPiece& from = pieces_[stripe.piece];
        const std::int32_t rows = stripe.last - stripe.first;
        {
            BitmapObject part;
            if (part.createBitmapFromScan0(cut_.width(), rows, from.pixels->stride(), kPixelFormat24bppRGB,
                                           from.pictureRow(stripe.first))) {
                part.bitmapSetResolution(from.horizontalDpi, from.verticalDpi);
                fillSplitLines(part, lines_, colour_, stripe.first);
                stripeOk_[s] = encodeStripe(part, cut_.width(), rows, encoded_[s]);
            }
            // The stripe's bitmap lies over the piece's pixels, so it goes first.
        }
        // The thread that encodes a piece's last stripe releases the piece's
        // pixels, while the other may still be encoding.
        if (queue_.done(s)) from.release();
    }

    const jpeg::JpegCut& cut_;
    const SplitGeometry& lines_;
    std::uint32_t colour_;
    StripeQueue queue_;
    DecodedJpegPiece pieces_[2];
    std::vector<jpeg::EncodedStripe> encoded_;
    std::unique_ptr<bool[]> stripeOk_;  // one object per stripe: threads write them at once
    std::chrono::steady_clock::time_point decodedAt_[2];
};

}  // namespace

std::optional<ComposedPicture> composeSplitJpegInTwo(const SplitSettings& settings, std::int64_t fromPixels) {
    if (settings.loadPictures || !settings.sourcePath || pictureThreads() < 2) return std::nullopt;
    if (settings.outputFormat && *settings.outputFormat != kJpegFormatText) return std::nullopt;
    const auto started = std::chrono::steady_clock::now();
    // The codec's checks run while the file is read and its headers looked at.
    startCodecChecks();
    std::optional<jpeg::JpegCut> cut;
    {
        ByteArray file = readWholeFile(*settings.sourcePath);
        if (file.size() < 4 || file[0] != 0xFF || file[1] != 0xD8) return std::nullopt;
        // The pieces are cut from the stored rows: a picture to be turned
        // upright first takes the plain way.
        if (settings.orientation == PictureOrientation::upright &&
            formats::readExifOrientation(file) != formats::kOrientationUpright)
            return std::nullopt;
        cut = jpeg::JpegCut::read(std::move(file), kTopShare, kPieceRowStep);
    }
    if (!cut || std::int64_t{cut->width()} * cut->height() < fromPixels) return std::nullopt;
    const CodecChecks checks = codecChecks();
    if (!checks.piecesDecodeAsWhole || !checks.stripesEncodeAsWhole) return std::nullopt;
    const SplitGeometry lines = splitGeometry(cut->width(), cut->height(), settings.rows, settings.columns,
                                              settings.thickness, settings.border);
    SplitInTwo work(*cut, lines, settings.colour);
    runInParallel(2, 2, [&](std::size_t piece) { work.run(piece); });
    std::optional<ByteArray> bytes = work.join();
    if (!bytes) return std::nullopt;
    if (settings.phaseObserver) {
        // The threads' phases overlap: decoding is told as the time until
        // both pieces were decoded; the lines are filled stripe by stripe as
        // each is encoded, so the rest is told as encoding.
        const auto seconds = [](auto from, auto to) { return std::chrono::duration<double>(to - from).count(); };
        settings.phaseObserver(ComposePhase::decode, seconds(started, work.decodedAt()));
        settings.phaseObserver(ComposePhase::encode, seconds(work.decodedAt(), std::chrono::steady_clock::now()));
    }
    ComposedPicture picture;
    picture.format = kJpegFormatText;
    picture.width = cut->width();
    picture.height = cut->height();
    picture.bytes = std::move(*bytes);
    return picture;
}

}  // namespace pixmora
