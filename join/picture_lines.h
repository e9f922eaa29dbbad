#pragma once
// The lines of decoded pictures read once, for the overlap search: a hash of
// each line's pixels and whether it is of one colour; and when a JPEG is
// among the pictures, the lightness of every pixel, so that lines of JPEG
// screenshots match although the encoder left its own small errors in each
// copy.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "imaging/decoded_picture.h"
#include "join/overlap_geometry.h"

namespace pixmora {

// When either picture is a JPEG, two lines are the same when their pixels'
// lightness (0 to 255) differs by kLineMeanTolerance or less on average and
// by more than kPixelTolerance at no more than one pixel in
// kOddPixelsOneIn: the encoder's errors are small on average and large only
// at a few sharp edges, while two different lines of text or of a photo
// differ widely at many pixels.
inline constexpr int kLineMeanTolerance = 12;
inline constexpr int kPixelTolerance = 48;
inline constexpr int kOddPixelsOneIn = 32;

class PictureLines : public LineComparison {
public:
    // Reads the lines of every picture: rows when stacked, columns otherwise.
    // A null picture, or one whose pixels cannot be had, has none (0 x 0).
    PictureLines(DecodedPictures& pictures, bool stacked);

    // Lines of two pictures in lossless formats are the same when their
    // pixels are; when either is a JPEG, when they are within the tolerance.
    bool same(std::size_t picture, std::int32_t line, std::size_t other, std::int32_t otherLine) const override;
    // Lossless: every pixel of the line the same; JPEG: every pixel within the
    // tolerance of the line's average lightness.
    bool blank(std::size_t picture, std::int32_t line) const override;

    // Each picture's length along the axis and its size across.
    std::vector<OverlapPicture> sizes() const;

private:
    struct Lines {
        OverlapPicture size;
        bool lossy = false;
        std::vector<std::uint64_t> hashes;
        std::vector<bool> blank;
        // With a JPEG among the pictures: each line's pixels' lightness, line
        // after line, and each line's average (the cheap first comparison).
        std::vector<std::uint8_t> lightness;
        std::vector<std::uint8_t> averages;
    };

    static Lines read(DecodedPicture& picture, bool stacked, bool keepLightness);
    // The tolerant comparison of a line with a line of lightness `values`.
    static bool close(const Lines& lines, std::int32_t line, const std::uint8_t* values, int average);

    std::vector<Lines> pictures_;
};

}  // namespace pixmora
