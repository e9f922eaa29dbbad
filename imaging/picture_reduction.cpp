/*
 * Scales a picture down to a shown size. A bitmap in one of four plain formats, at least twice the
 * target size, is box-averaged straight from its locked pixels into a 32-bit premultiplied ARGB
 * bitmap, one shown row per parallel task. Any other picture, or any averaging that fails, is
 * drawn by GDI+ with bicubic scaling and the edges mirrored. The averaged output keeps colour
 * premultiplied by alpha, so transparent pixels add no colour to their neighbours.
 */
#include "imaging/picture_reduction.h"

#include <algorithm>
#include <vector>

#include "base/parallel.h"
#include "imaging/decoded_picture.h"
#include "imaging/graphics_object.h"
#include "imaging/locked_pixels.h"
#include "imaging/stretched_drawing.h"
#include "imaging/pixel_formats.h"

namespace pixmora {
namespace {

// Where each shown column (row) begins among the picture's: shown pixel i
// covers the picture's pixels [edges[i], edges[i + 1]), at least two of them
// since the picture is at least twice the shown size.
std::vector<std::int32_t> edges(std::int32_t from, std::int32_t to) {
    std::vector<std::int32_t> result(static_cast<std::size_t>(to) + 1);
    for (std::int32_t i = 0; i <= to; ++i)
        result[static_cast<std::size_t>(i)] = static_cast<std::int32_t>(std::int64_t{i} * from / to);
    return result;
}

bool averageInto(BitmapObject& picture, std::int32_t format, std::int32_t width, std::int32_t height,
                 BitmapObject& shown, std::int32_t shownWidth, std::int32_t shownHeight) {
    const LockedPixels from(picture, RectI{0, 0, width, height}, Gdiplus::ImageLockModeRead, format);
    if (!from.locked()) return false;
    if (!shown.createBitmapFromScan0(shownWidth, shownHeight, kPixelFormat32bppPARGB)) return false;
    const LockedPixels to(shown, RectI{0, 0, shownWidth, shownHeight}, Gdiplus::ImageLockModeWrite,
                          kPixelFormat32bppPARGB);
    if (!to.locked()) return false;
    const std::vector<std::int32_t> columns = edges(width, shownWidth);
    const std::vector<std::int32_t> rows = edges(height, shownHeight);
    // 24-bit pixels take three bytes (blue, green, red) and the others four with alpha last; this
    // stride walks `pixel` across a row.
    const int bytes = format == kPixelFormat24bppRGB ? 3 : 4;
    const bool opaque = format == kPixelFormat24bppRGB || format == kPixelFormat32bppRGB;
    const bool premultiplied = format == kPixelFormat32bppPARGB;
    // Each task writes only its own shown row and keeps its own sums, so tasks share only the
    // read-only locked pixels and the edge tables.
    runInParallel(static_cast<std::size_t>(shownHeight), pictureThreads(), [&](std::size_t shownRow) {
        std::vector<std::uint64_t> sums(static_cast<std::size_t>(shownWidth) * 4, 0);
        std::vector<std::uint32_t> rowSums(static_cast<std::size_t>(shownWidth) * 4);
        const std::int32_t top = rows[shownRow], bottom = rows[shownRow + 1];
        for (std::int32_t y = top; y < bottom; ++y) {
            // One picture row into the shown columns, in 32 bits (a column
            // covers far fewer than 2^24 / 255 pixels of a row), then added up.
            const std::uint8_t* pixel = from.row(y);
            // Cleared for each picture row because the alpha path adds into it, while the opaque
            // path overwrites its column.
            std::fill(rowSums.begin(), rowSums.end(), 0);
            for (std::int32_t column = 0; column < shownWidth; ++column) {
                std::uint32_t* sum = &rowSums[static_cast<std::size_t>(column) * 4];
                const std::int32_t count = columns[column + 1] - columns[column];
                if (opaque) {
                    std::uint32_t blue = 0, green = 0, red = 0;
                    // The column spans are contiguous, so `pixel` simply keeps advancing from one
                    // column's pixels into the next.
                    for (std::int32_t x = 0; x < count; ++x, pixel += bytes) {
                        blue += pixel[0];
                        green += pixel[1];
                        red += pixel[2];
                    }
                    // Times 255 puts opaque sums on the same scale as channel * alpha with every
                    // alpha 255: one pure red pixel gives red 255*255 and alpha 255*255, and the
                    // division below turns both into 255.
                    sum[0] = blue * 255;
                    sum[1] = green * 255;
                    sum[2] = red * 255;
                    sum[3] = static_cast<std::uint32_t>(count) * 255 * 255;
                    continue;
                }
                for (std::int32_t x = 0; x < count; ++x, pixel += bytes) {
                    const std::uint32_t alpha = pixel[3];
                    // Premultiplied channels already carry their alpha, so they take only the 255
                    // scale; straight ARGB is premultiplied here by its own alpha.
                    const std::uint32_t scale = premultiplied ? 255 : alpha;
                    sum[0] += pixel[0] * scale;
                    sum[1] += pixel[1] * scale;
                    sum[2] += pixel[2] * scale;
                    // At most 255*255 = 65025 per pixel; the caller keeps a column to at most
                    // 60000 pixels, so a column stays under about 3.9e9, inside 32 bits.
                    sum[3] += alpha * 255;
                }
            }
            for (std::size_t i = 0; i < sums.size(); ++i) sums[i] += rowSums[i];
        }
        std::uint8_t* out = to.row(static_cast<std::int32_t>(shownRow));
        for (std::int32_t column = 0; column < shownWidth; ++column) {
            // The divisor is pixels covered times 255: colour sums of c*alpha come out as the
            // premultiplied average, alpha sums of alpha*255 as the plain average alpha, and
            // adding half the divisor rounds to nearest.
            const std::uint64_t count =
                std::uint64_t(columns[column + 1] - columns[column]) * std::uint64_t(bottom - top) * 255;
            const std::uint64_t* sum = &sums[static_cast<std::size_t>(column) * 4];
            for (int channel = 0; channel < 4; ++channel)
                out[4 * column + channel] = static_cast<std::uint8_t>(count ? (sum[channel] + count / 2) / count : 0);
        }
    });
    return true;
}

bool isAveragedFormat(std::int32_t format) {
    return format == kPixelFormat24bppRGB || format == kPixelFormat32bppRGB || format == kPixelFormat32bppARGB ||
           format == kPixelFormat32bppPARGB;
}

}  // namespace

bool makeShownPicture(ImageObject& picture, std::int32_t width, std::int32_t height, BitmapObject& shown) {
    if (width <= 0 || height <= 0) return false;
    const auto pictureWidth = static_cast<std::int32_t>(picture.getImageWidth());
    const auto pictureHeight = static_cast<std::int32_t>(picture.getImageHeight());
    // Only a BitmapObject can have its pixels locked; every other image goes to the GDI+ draw
    // below.
    auto* bitmap = dynamic_cast<BitmapObject*>(&picture);
    const std::int32_t format = picture.getImagePixelFormat();
    // A column of a row sums in 32 bits: at most 2^24 / 255 pixels each.
    if (bitmap && bitmap->isValid() && isAveragedFormat(format) && pictureWidth >= 2 * width &&
        pictureHeight >= 2 * height && pictureWidth / width < 60000 &&
        averageInto(*bitmap, format, pictureWidth, pictureHeight, shown, width, height))
        return true;
    // Reached also when averaging started and failed, so `shown` is created here for the draw even
    // if averageInto already created it.
    if (!shown.createBitmapFromScan0(width, height, kPixelFormat32bppPARGB)) return false;
    GraphicsObject graphics;
    if (!graphics.getImageGraphicsContext(shown)) return false;
    // Bicubic scaling through drawImageSampledInside mirrors the picture at its edges, so nothing
    // from outside the picture gets into the border.
    graphics.setInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
    return drawImageSampledInside(graphics, picture, 0, 0, static_cast<float>(width), static_cast<float>(height));
}

}  // namespace pixmora
