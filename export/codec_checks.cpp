/*
 * Runs the codec checks on a small canvas of noise. It encodes the canvas as one JPEG and in three
 * stripes and compares the bytes. It also decodes the JPEG whole and in two pieces and compares
 * the rows. One shared future, guarded by checksMutex, holds the answers. startCodecChecks creates
 * it, codecChecks waits on it, and recheckCodec replaces it with answers computed on the calling
 * thread.
 */
#include "export/codec_checks.h"

#include <cstring>
#include <future>
#include <mutex>
#include <string>
#include <system_error>

#include "export/decoded_jpeg_piece.h"
#include "export/striped_jpeg.h"
#include "imaging/bitmap_object.h"
#include "imaging/decoded_picture.h"
#include "imaging/guid_text.h"
#include "imaging/locked_pixels.h"
#include "jpeg/jpeg_pieces.h"
#include "imaging/pixel_formats.h"

namespace pixmora {
namespace {

// A 24-bit canvas of noise with a few smooth patches, so that DC values step
// both ways and every kind of block comes up.
bool makeNoiseCanvas(BitmapObject& canvas) {
    // x runs over the bytes of a row, width * 3 of them, not over pixels.
    if (!canvas.createBitmapFromScan0(kCodecCheckWidth, kCodecCheckHeight, kPixelFormat24bppRGB)) return false;
    const LockedPixels pixels(canvas, RectI{0, 0, kCodecCheckWidth, kCodecCheckHeight}, Gdiplus::ImageLockModeWrite,
                              kPixelFormat24bppRGB);
    if (!pixels.locked()) return false;
    // A fixed starting state makes every run check the same picture.
    std::uint32_t state = 0x2545F491;
    for (std::int32_t y = 0; y < kCodecCheckHeight; ++y)
        for (std::int32_t x = 0; x < kCodecCheckWidth * 3; ++x) {
            // Each step advances the generator, and noise bytes take its top eight bits.
            state = state * 1664525u + 1013904223u;
            // Example: at x 0 and y 0, (0 + 0) % 3 is 0, so the byte is the ramp value 0. At x 30
            // and y 0, (1 + 0) % 3 is 1, so the byte is noise.
            const bool smooth = (x / 30 + y / 20) % 3 == 0;
            pixels.row(y)[x] = static_cast<std::uint8_t>(smooth ? (x * 5 + y * 3) & 0xFF : state >> 24);
        }
    return true;
}

bool stripesEncodeAsWhole(BitmapObject& canvas) {
    const ByteArray whole = canvas.saveImageToStream(std::string(kJpegFormatText));
    const std::optional<ByteArray> striped = encodeJpegInStripes(canvas, kCodecCheckWidth, kCodecCheckHeight, 3);
    // An empty whole encoding counts as failure, so an encoder that writes nothing cannot pass by
    // matching empty stripes.
    return !whole.empty() && striped && *striped == whole;
}

// Whether rows [first, last) of the piece are those of the whole picture.
bool sameRows(const DecodedJpegPiece& piece, const LockedPixels& whole, std::int32_t first, std::int32_t last) {
    for (std::int32_t y = first; y < last; ++y)
        if (std::memcmp(piece.pictureRow(y), whole.row(y), static_cast<std::size_t>(kCodecCheckWidth) * 3) != 0)
            return false;
    return true;
}

bool piecesDecodeAsWhole(BitmapObject& canvas) {
    ByteArray file = canvas.saveImageToStream(std::string(kJpegFormatText));
    BitmapObject decoded;
    if (file.empty() || !decoded.loadImageFromStream(file)) return false;
    const LockedPixels whole(decoded, RectI{0, 0, kCodecCheckWidth, kCodecCheckHeight}, Gdiplus::ImageLockModeRead,
                             kPixelFormat24bppRGB);
    const std::optional<jpeg::JpegCut> cut = jpeg::JpegCut::read(std::move(file), 0.5, 16);
    // The comparison splits at cut(): rows 0 to cut() come from the top piece and cut() to the
    // full height from the bottom piece.
    if (!whole.locked() || !cut) return false;
    const std::optional<jpeg::JpegPiece> bottomBytes = cut->bottomPiece();
    DecodedJpegPiece top, bottom;
    return bottomBytes && top.decode(cut->topPiece(), kCodecCheckWidth) &&
           bottom.decode(*bottomBytes, kCodecCheckWidth) && sameRows(top, whole, 0, cut->cut()) &&
           sameRows(bottom, whole, cut->cut(), kCodecCheckHeight);
}

CodecChecks runChecks() {
    CodecChecks checks;
    BitmapObject canvas;
    // If the canvas cannot be made, both answers stay false and the plain paths are used.
    if (!makeNoiseCanvas(canvas)) return checks;
    checks.stripesEncodeAsWhole = stripesEncodeAsWhole(canvas);
    checks.piecesDecodeAsWhole = piecesDecodeAsWhole(canvas);
    return checks;
}

std::mutex checksMutex;
std::shared_future<CodecChecks>& checksResult() {
    static std::shared_future<CodecChecks> result;
    return result;
}

}  // namespace

void startCodecChecks() {
    const std::lock_guard<std::mutex> hold(checksMutex);
    // Once any start has stored a future, later calls return here, so the checks are launched at
    // most once until recheckCodec replaces the result.
    if (checksResult().valid()) return;
    try {
        // std::async throws std::system_error when no thread can be started.
        checksResult() = std::async(std::launch::async, runChecks).share();
    } catch (const std::system_error&) {
        // No thread to be had: the checks run when their answers are asked for.
        checksResult() = std::async(std::launch::deferred, runChecks).share();
    }
}

CodecChecks codecChecks() {
    startCodecChecks();
    // The future is copied under the lock but waited on outside it, so a long wait never holds
    // checksMutex against startCodecChecks or recheckCodec.
    std::shared_future<CodecChecks> result;
    {
        const std::lock_guard<std::mutex> hold(checksMutex);
        result = checksResult();
    }
    return result.get();
}

CodecChecks recheckCodec() {
    // The checks run before the lock is taken. The future installed afterwards is already ready,
    // so later codecChecks calls return these answers without running anything.
    std::promise<CodecChecks> answers;
    const CodecChecks checks = runChecks();
    answers.set_value(checks);
    const std::lock_guard<std::mutex> hold(checksMutex);
    checksResult() = answers.get_future().share();
    return checks;
}

}  // namespace pixmora
