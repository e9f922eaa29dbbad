/*
 * Cuts a 24-bit canvas into horizontal stripes whose heights are multiples of the largest MCU
 * height, encodes each stripe with GDI+'s JPEG encoder on its own thread, and joins the encoded
 * stripes into one file. Every stripe is a bitmap over the canvas's locked rows, so the lock must
 * stay held until all stripes are encoded. Any stripe that fails to encode makes the whole result
 * empty.
 */
#include "export/striped_jpeg.h"

#include <algorithm>
#include <memory>
#include <string>

#include "base/parallel.h"
#include "imaging/decoded_picture.h"
#include "imaging/guid_text.h"
#include "imaging/locked_pixels.h"
#include "jpeg/entropy_reader.h"
#include "imaging/pixel_formats.h"

namespace pixmora {

std::optional<ByteArray> encodeJpegInStripes(BitmapObject& canvas, std::int32_t width, std::int32_t height,
                                             std::size_t stripes) {
    constexpr std::int32_t kStep = jpeg::kLargestMcuHeight;
    // The even share is rounded down to whole MCU rows; with height 1000, 4 stripes and a step of
    // 16, 1000/4 = 250 and 250/16*16 = 240. max guards the division before stripes < 2 is refused
    // below.
    const std::int32_t rowsEach = height / static_cast<std::int32_t>(std::max<std::size_t>(stripes, 1)) / kStep * kStep;
    // 65535 is the largest width or height a JPEG frame header can state.
    if (stripes < 2 || rowsEach < kStep || width <= 0 || width > 65535 || height > 65535) return std::nullopt;
    if (canvas.getImagePixelFormat() != kPixelFormat24bppRGB) return std::nullopt;
    const float horizontalDpi = canvas.getImageHorizontalResolution();
    const float verticalDpi = canvas.getImageVerticalResolution();
    std::vector<jpeg::EncodedStripe> encoded(stripes);
    {
        // Each stripe is a bitmap over the canvas's own rows, not a copy.
        const LockedPixels pixels(canvas, RectI{0, 0, width, height}, Gdiplus::ImageLockModeRead, kPixelFormat24bppRGB);
        if (!pixels.locked()) return std::nullopt;
        // One flag per stripe, each its own object: threads write them at once.
        const auto ok = std::make_unique<bool[]>(stripes);
        runInParallel(stripes, stripes, [&](std::size_t s) {
            const auto top = static_cast<std::int32_t>(s) * rowsEach;
            // The last stripe takes the remainder; in the example above it gets 1000 - 3*240 = 280
            // rows.
            const std::int32_t rows = s + 1 == stripes ? height - top : rowsEach;
            BitmapObject stripe;
            if (!stripe.createBitmapFromScan0(width, rows, pixels.stride(), kPixelFormat24bppRGB, pixels.row(top)))
                return;
            // Each stripe carries the canvas's resolution, so every stripe file states the same
            // resolution the whole canvas would.
            stripe.bitmapSetResolution(horizontalDpi, verticalDpi);
            ok[s] = encodeStripe(stripe, width, rows, encoded[s]);
        });
        if (!std::all_of(ok.get(), ok.get() + stripes, [](bool stripeOk) { return stripeOk; })) return std::nullopt;
    }
    // Joining needs only the encoded bytes, so it runs after the lock on the canvas is released.
    return jpeg::joinStripes(encoded, height);
}

bool encodeStripe(BitmapObject& stripe, std::int32_t width, std::int32_t rows, jpeg::EncodedStripe& encoded) {
    // read returns false when the encoded stripe is not what the joining expects.
    return encoded.read(stripe.saveImageToStream(std::string(kJpegFormatText)), width, rows);
}

}  // namespace pixmora
