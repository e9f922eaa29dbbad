#include "join/scan_lines.h"

#include <algorithm>
#include <cstring>

#include "imaging/guid_text.h"
#include "imaging/locked_pixels.h"
#include "imaging/pixel_formats.h"

namespace pixmora {
namespace {

// A pixel as 0xAARRGGBB from a row of 32-bit ARGB pixels, or of 24-bit RGB
// ones (opaque).
template <int Bytes>
std::uint32_t pixelAt(const std::uint8_t* row, std::int32_t x) {
    const std::uint8_t* at = row + Bytes * static_cast<std::ptrdiff_t>(x);
    if constexpr (Bytes == 3) {
        return pixelFromBgr(at);
    } else {
        std::uint32_t pixel;
        std::memcpy(&pixel, at, sizeof pixel);
        return pixel;
    }
}

// Copies the locked rows into `out` as lines: row y becomes line y when
// stacked, pixel x of row y becomes pixel y of line x otherwise.
template <int Bytes>
void copyLines(const LockedPixels& pixels, std::int32_t width, std::int32_t height, bool stacked,
               std::vector<std::uint32_t>& out) {
    for (std::int32_t y = 0; y < height; ++y) {
        const std::uint8_t* row = pixels.row(y);
        if (stacked) {
            std::uint32_t* line = &out[static_cast<std::size_t>(y) * static_cast<std::size_t>(width)];
            if constexpr (Bytes == 4)
                std::memcpy(line, row, static_cast<std::size_t>(width) * sizeof(std::uint32_t));
            else
                for (std::int32_t x = 0; x < width; ++x) line[x] = pixelAt<3>(row, x);
        } else {
            for (std::int32_t x = 0; x < width; ++x)
                out[static_cast<std::size_t>(x) * static_cast<std::size_t>(height) + static_cast<std::size_t>(y)] =
                    pixelAt<Bytes>(row, x);
        }
    }
}

}  // namespace

PictureScanLines::PictureScanLines(DecodedPictures& pictures, bool stacked) {
    pixels_.resize(pictures.size());
    lines_.resize(pictures.size());
    for (std::size_t k = 0; k < pictures.size(); ++k) {
        if (!pictures[k]) continue;
        // The same picture in two places (one file in two slots) is locked once.
        const auto same = std::find(pictures.begin(), pictures.begin() + static_cast<std::ptrdiff_t>(k), pictures[k]);
        if (same != pictures.begin() + static_cast<std::ptrdiff_t>(k)) {
            lines_[k] = lines_[static_cast<std::size_t>(same - pictures.begin())];
            continue;
        }
        DecodedPicture& picture = *pictures[k];
        BitmapObject* bitmap = picture.bitmap();
        const std::int32_t width = picture.pixelWidth();
        const std::int32_t height = picture.pixelHeight();
        if (!bitmap || width <= 0 || height <= 0) continue;
        // A JPEG's 24-bit rows are read in their own format: stacked, where
        // they are, side by side turned into columns; every other picture
        // is locked as 32-bit rows.
        const bool threeBytes = picture.pixelFormat() == kPixelFormat24bppRGB;
        auto locked = std::make_unique<LockedPixels>(*bitmap, RectI{0, 0, width, height}, Gdiplus::ImageLockModeRead,
                                                     threeBytes ? kPixelFormat24bppRGB : kPixelFormat32bppARGB);
        if (!locked->locked()) continue;
        const bool lossy = picture.rawFormat() == kJpegFormatText;
        // Rows of 32-bit pixels one right after another are lines as they
        // are; stacked 24-bit rows are read where they are.
        if (stacked && !threeBytes && locked->stride() == width * 4) {
            lines_[k] = ScanLines{height, width, reinterpret_cast<const std::uint32_t*>(locked->row(0)), lossy};
            locks_.push_back(std::move(locked));
            continue;
        }
        if (stacked && threeBytes) {
            lines_[k] = ScanLines{height, width, nullptr, lossy, locked->row(0), locked->stride()};
            locks_.push_back(std::move(locked));
            continue;
        }
        std::vector<std::uint32_t>& out = pixels_[k];
        out.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
        if (threeBytes)
            copyLines<3>(*locked, width, height, stacked, out);
        else
            copyLines<4>(*locked, width, height, stacked, out);
        lines_[k] = ScanLines{stacked ? height : width, stacked ? width : height, out.data(), lossy};
    }
}

}  // namespace pixmora
