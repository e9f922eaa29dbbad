#include "export/striped_jpeg.h"

#include <algorithm>
#include <vector>

#include "base/parallel.h"
#include "imaging/decoded_picture.h"
#include "imaging/guid_text.h"
#include "imaging/locked_pixels.h"
#include "export/jpeg_scan.h"

namespace pixmora {
namespace {

// Stripes begin at multiples of this many rows: an MCU row of 4:2:0 (or
// 4:4:4, or grey) sampling.
constexpr std::int32_t kStripeRowStep = jpeg::kLargestMcuHeight;

}  // namespace

std::optional<ByteArray> joinStripes(std::vector<jpeg::JpegScan>& stripes, std::int32_t height) {
    jpeg::JpegScan& first = stripes.front();
    // Every stripe must have been written with the same headers but its height.
    ByteArray headers(first.bytes.begin(), first.bytes.begin() + static_cast<std::ptrdiff_t>(first.scanStart));
    for (jpeg::JpegScan& stripe : stripes) {
        if (stripe.scanStart != first.scanStart || stripe.heightField != first.heightField) return std::nullopt;
        ByteArray own(stripe.bytes.begin(), stripe.bytes.begin() + static_cast<std::ptrdiff_t>(stripe.scanStart));
        jpeg::setHeight(own, stripe.heightField, first.height);
        if (own != headers) return std::nullopt;
    }
    jpeg::setHeight(headers, first.heightField, height);
    ByteArray out = std::move(headers);
    std::size_t size = out.size() + 2;
    for (const jpeg::JpegScan& stripe : stripes) size += stripe.bytes.size() - stripe.scanStart + 16;
    out.reserve(size);
    jpeg::BitWriter writer(out);
    for (std::size_t s = 0; s < stripes.size(); ++s) {
        const jpeg::JpegScan& stripe = stripes[s];
        const jpeg::BitReader reader(stripe.data);
        std::uint64_t at = 0;
        if (s > 0) {
            for (std::size_t c = 0; c < stripe.components.size(); ++c) {
                const auto& firstDc = stripe.firstDc[c];
                writer.copy(reader, at, firstDc.start);
                if (!jpeg::putDc(writer, stripe.dc[stripe.components[c].dcTable],
                                 firstDc.value - stripes[s - 1].lastDc[c]))
                    return std::nullopt;
                at = firstDc.end;
            }
        }
        writer.copy(reader, at, stripe.endBit);
    }
    writer.finish();
    out.push_back(0xFF);
    out.push_back(0xD9);
    return out;
}

std::optional<ByteArray> encodeJpegInStripes(BitmapObject& canvas, std::int32_t width, std::int32_t height,
                                             std::size_t stripes) {
    const std::int32_t rowsEach =
        height / static_cast<std::int32_t>(std::max<std::size_t>(stripes, 1)) / kStripeRowStep * kStripeRowStep;
    if (stripes < 2 || rowsEach < kStripeRowStep || width <= 0 || width > 65535 || height > 65535) return std::nullopt;
    if (canvas.getImagePixelFormat() != kPixelFormat24bppRGB) return std::nullopt;
    const float horizontalDpi = canvas.getImageHorizontalResolution();
    const float verticalDpi = canvas.getImageVerticalResolution();
    std::vector<jpeg::JpegScan> encoded(stripes);
    {
        // Each stripe is a bitmap over the canvas's own rows, not a copy.
        const LockedPixels pixels(canvas, RectI{0, 0, width, height}, Gdiplus::ImageLockModeRead, kPixelFormat24bppRGB);
        if (!pixels.locked()) return std::nullopt;
        std::vector<bool> ok(stripes, false);
        runInParallel(stripes, stripes, [&](std::size_t s) {
            const auto top = static_cast<std::int32_t>(s) * rowsEach;
            const std::int32_t rows = s + 1 == stripes ? height - top : rowsEach;
            BitmapObject stripe;
            if (!stripe.createBitmapFromScan0(width, rows, pixels.stride(), kPixelFormat24bppRGB, pixels.row(top)))
                return;
            stripe.bitmapSetResolution(horizontalDpi, verticalDpi);
            ok[s] = encodeStripe(stripe, width, rows, encoded[s]);
        });
        for (const bool stripeOk : ok)
            if (!stripeOk) return std::nullopt;
    }
    return joinStripes(encoded, height);
}

bool encodeStripe(BitmapObject& stripe, std::int32_t width, std::int32_t rows, jpeg::JpegScan& encoded) {
    encoded.bytes = stripe.saveImageToStream(std::string(kJpegFormatText));
    return jpeg::readHeaders(encoded) && encoded.width == width && encoded.height == rows && jpeg::unstuff(encoded) &&
           jpeg::readThrough(encoded);
}

}  // namespace pixmora
