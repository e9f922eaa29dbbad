#include "join/picture_lines.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "imaging/guid_text.h"
#include "imaging/locked_pixels.h"

namespace pixmora {
namespace {

constexpr std::uint64_t kHashStart = 0xCBF29CE484222325ull;

// Folds one pixel into a line's hash: a multiply that spreads every bit of
// the pixel over the hash, and a shift that brings the high bits back down.
std::uint64_t folded(std::uint64_t hash, std::uint32_t pixel) {
    hash = (hash ^ pixel) * 0x9E3779B97F4A7C15ull;
    return hash ^ (hash >> 29);
}

// A pixel as 0xAARRGGBB from a row of 32-bit ARGB pixels, or of 24-bit RGB
// ones (opaque): a JPEG's rows are read in their own format, which spares
// converting every pixel.
template <int Bytes>
std::uint32_t pixelAt(const std::uint8_t* row, std::int32_t x) {
    const std::uint8_t* at = row + Bytes * static_cast<std::ptrdiff_t>(x);
    if constexpr (Bytes == 3) {
        return 0xFF000000u | std::uint32_t{at[2]} << 16 | std::uint32_t{at[1]} << 8 | at[0];
    } else {
        std::uint32_t pixel;
        std::memcpy(&pixel, at, sizeof pixel);
        return pixel;
    }
}

// Lightness of a BGRA pixel, 0 to 255, as a weighted sum of its colours.
std::uint8_t lightnessOf(std::uint32_t pixel) {
    const std::uint32_t blue = pixel & 0xFF, green = (pixel >> 8) & 0xFF, red = (pixel >> 16) & 0xFF;
    return static_cast<std::uint8_t>((red * 77 + green * 151 + blue * 28) >> 8);
}

// What is gathered of every line while the pixels are read in the order
// they lie in memory (row by row, whichever way the lines run).
struct LineGathering {
    std::int32_t length = 0;
    std::vector<std::uint64_t> hashes;
    std::vector<std::uint32_t> firstPixels;
    std::vector<bool> blank;
    std::vector<std::uint8_t> lightness;  // lines x length, when kept
    std::vector<std::uint32_t> sums;      // each line's lightness, summed

    void add(std::int32_t line, std::int32_t position, std::uint32_t pixel) {
        const auto at = static_cast<std::size_t>(line);
        hashes[at] = folded(hashes[at], pixel);
        if (position == 0)
            firstPixels[at] = pixel;
        else if (pixel != firstPixels[at])
            blank[at] = false;
        if (lightness.empty()) return;
        const std::uint8_t value = lightnessOf(pixel);
        lightness[at * static_cast<std::size_t>(length) + static_cast<std::size_t>(position)] = value;
        sums[at] += value;
    }

    // A whole row that is one line (stacked): the same as adding its pixels
    // one by one, in one pass without the per-pixel bookkeeping.
    template <int Bytes>
    void addLine(std::int32_t line, const std::uint8_t* row) {
        const auto at = static_cast<std::size_t>(line);
        const std::uint32_t first = pixelAt<Bytes>(row, 0);
        std::uint64_t hash = kHashStart;
        bool flat = true;
        std::uint8_t* values = lightness.empty() ? nullptr : &lightness[at * static_cast<std::size_t>(length)];
        std::uint32_t sum = 0;
        for (std::int32_t x = 0; x < length; ++x) {
            const std::uint32_t pixel = pixelAt<Bytes>(row, x);
            hash = folded(hash, pixel);
            flat = flat && pixel == first;
            if (values) {
                values[x] = lightnessOf(pixel);
                sum += values[x];
            }
        }
        hashes[at] = hash;
        firstPixels[at] = first;
        blank[at] = flat;
        if (values) sums[at] = sum;
    }
};

}  // namespace

PictureLines::PictureLines(DecodedPictures& pictures, bool stacked) {
    bool anyLossy = false;
    for (const auto& picture : pictures) anyLossy = anyLossy || (picture && picture->rawFormat() == kJpegFormatText);
    for (const auto& picture : pictures) pictures_.push_back(picture ? read(*picture, stacked, anyLossy) : Lines{});
}

PictureLines::Lines PictureLines::read(DecodedPicture& picture, bool stacked, bool keepLightness) {
    Lines lines;
    BitmapObject* bitmap = picture.bitmap();
    const std::int32_t width = picture.pixelWidth();
    const std::int32_t height = picture.pixelHeight();
    if (!bitmap || width <= 0 || height <= 0) return lines;
    const bool threeBytes = picture.pixelFormat() == kPixelFormat24bppRGB;
    const LockedPixels pixels(*bitmap, RectI{0, 0, width, height}, Gdiplus::ImageLockModeRead,
                              threeBytes ? kPixelFormat24bppRGB : kPixelFormat32bppARGB);
    if (!pixels.locked()) return lines;

    const std::int32_t count = stacked ? height : width;
    LineGathering gathered;
    gathered.length = stacked ? width : height;
    gathered.hashes.assign(static_cast<std::size_t>(count), kHashStart);
    gathered.firstPixels.assign(static_cast<std::size_t>(count), 0);
    gathered.blank.assign(static_cast<std::size_t>(count), true);
    if (keepLightness) {
        gathered.lightness.assign(static_cast<std::size_t>(count) * static_cast<std::size_t>(gathered.length), 0);
        gathered.sums.assign(static_cast<std::size_t>(count), 0);
    }
    for (std::int32_t y = 0; y < height; ++y) {
        const std::uint8_t* row = pixels.row(y);
        if (stacked && threeBytes)
            gathered.addLine<3>(y, row);
        else if (stacked)
            gathered.addLine<4>(y, row);
        else if (threeBytes)
            for (std::int32_t x = 0; x < width; ++x) gathered.add(x, y, pixelAt<3>(row, x));
        else
            for (std::int32_t x = 0; x < width; ++x) gathered.add(x, y, pixelAt<4>(row, x));
    }

    lines.size = OverlapPicture{count, gathered.length};
    lines.lossy = picture.rawFormat() == kJpegFormatText;
    lines.hashes = std::move(gathered.hashes);
    lines.blank = std::move(gathered.blank);
    if (!keepLightness) return lines;
    lines.lightness = std::move(gathered.lightness);
    for (const std::uint32_t sum : gathered.sums)
        lines.averages.push_back(static_cast<std::uint8_t>(sum / static_cast<std::uint32_t>(gathered.length)));
    if (lines.lossy) {
        // A JPEG's blank line: within the tolerance of a line of one lightness.
        std::vector<std::uint8_t> flat(static_cast<std::size_t>(gathered.length));
        for (std::int32_t line = 0; line < count; ++line) {
            const std::uint8_t average = lines.averages[static_cast<std::size_t>(line)];
            std::fill(flat.begin(), flat.end(), average);
            lines.blank[static_cast<std::size_t>(line)] = close(lines, line, flat.data(), average);
        }
    }
    return lines;
}

bool PictureLines::close(const Lines& lines, std::int32_t line, const std::uint8_t* values, int average) {
    if (std::abs(lines.averages[static_cast<std::size_t>(line)] - average) > kLineMeanTolerance) return false;
    const std::int32_t length = lines.size.across;
    const std::uint8_t* own = &lines.lightness[static_cast<std::size_t>(line) * static_cast<std::size_t>(length)];
    const std::int32_t oddAllowed = length / kOddPixelsOneIn;
    std::int32_t odd = 0;
    std::int64_t total = 0;
    for (std::int32_t i = 0; i < length; ++i) {
        const int difference = std::abs(own[i] - values[i]);
        total += difference;
        if (difference > kPixelTolerance && ++odd > oddAllowed) return false;
    }
    return total <= static_cast<std::int64_t>(kLineMeanTolerance) * length;
}

bool PictureLines::same(std::size_t picture, std::int32_t line, std::size_t other, std::int32_t otherLine) const {
    const Lines& a = pictures_[picture];
    const Lines& b = pictures_[other];
    if (a.hashes[static_cast<std::size_t>(line)] == b.hashes[static_cast<std::size_t>(otherLine)]) return true;
    if (!(a.lossy || b.lossy) || a.size.across != b.size.across || a.lightness.empty() || b.lightness.empty())
        return false;
    const auto at = static_cast<std::size_t>(otherLine) * static_cast<std::size_t>(b.size.across);
    return close(a, line, &b.lightness[at], b.averages[static_cast<std::size_t>(otherLine)]);
}

bool PictureLines::blank(std::size_t picture, std::int32_t line) const {
    return pictures_[picture].blank[static_cast<std::size_t>(line)];
}

std::vector<OverlapPicture> PictureLines::sizes() const {
    std::vector<OverlapPicture> sizes;
    for (const Lines& lines : pictures_) sizes.push_back(lines.size);
    return sizes;
}

}  // namespace pixmora
