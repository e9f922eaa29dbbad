#pragma once
// The pixels of decoded pictures read once, as scan lines for the overlap
// search: pixel rows when the pictures are stacked (a 32-bit picture's own
// rows, locked, without a copy), pixel columns (turned into rows) side by
// side. A JPEG is marked lossy, so that its pixels are compared within the
// encoder's errors.
#include <cstdint>
#include <memory>
#include <vector>

#include "imaging/decoded_picture.h"
#include "imaging/locked_pixels.h"
#include "join/overlap_pixels.h"

namespace pixmora {

class PictureScanLines {
public:
    // Reads the pixels of every picture. A null picture, or one whose pixels
    // cannot be had, has none (0 x 0).
    PictureScanLines(DecodedPictures& pictures, bool stacked);

    // One for each picture given, pointing into this object's own copies or
    // into the pictures' own pixels, locked while this object lives: the
    // pictures cannot be read otherwise meanwhile.
    const std::vector<ScanLines>& lines() const { return lines_; }

private:
    std::vector<std::vector<std::uint32_t>> pixels_;
    std::vector<std::unique_ptr<LockedPixels>> locks_;
    std::vector<ScanLines> lines_;
};

}  // namespace pixmora
