#include "tests/support/oriented_pictures.h"

#include <stdexcept>
#include <string>

#include "imaging/guid_text.h"
#include "tests/support/exif_blocks.h"

namespace pixmora::testing {
namespace {

// The stored point shown at upright (x, y), as EXIF defines each value:
// where the stored picture's first row and first column are to be seen.
void storedPoint(int orientation, double x, double y, double& sx, double& sy) {
    const double w = 1, h = 1;  // in fractions of the stored picture
    switch (orientation) {
    case 2: sx = w - x, sy = y; break;      // first row at the top, first column at the right
    case 3: sx = w - x, sy = h - y; break;  // first row at the bottom, first column at the right
    case 4: sx = x, sy = h - y; break;      // first row at the bottom, first column at the left
    case 5: sx = y, sy = x; break;          // first row at the left, first column at the top
    case 6: sx = y, sy = h - x; break;      // first row at the right, first column at the top
    case 7: sx = w - y, sy = h - x; break;  // first row at the right, first column at the bottom
    case 8: sx = w - y, sy = x; break;      // first row at the left, first column at the bottom
    default: sx = x, sy = y; break;
    }
}

// The same in pixels of a stored w x h picture.
void storedPixel(int orientation, int x, int y, int w, int h, int& sx, int& sy) {
    switch (orientation) {
    case 2: sx = w - 1 - x, sy = y; break;
    case 3: sx = w - 1 - x, sy = h - 1 - y; break;
    case 4: sx = x, sy = h - 1 - y; break;
    case 5: sx = y, sy = x; break;
    case 6: sx = y, sy = h - 1 - x; break;
    case 7: sx = w - 1 - y, sy = h - 1 - x; break;
    case 8: sx = w - 1 - y, sy = x; break;
    default: sx = x, sy = y; break;
    }
}

}  // namespace

Picture uprightOf(const Picture& stored, int orientation) {
    Picture upright;
    const bool quarter = orientation >= 5 && orientation <= 8;
    upright.width = quarter ? stored.height : stored.width;
    upright.height = quarter ? stored.width : stored.height;
    upright.dpi = stored.dpi;
    upright.pixels.resize(stored.pixels.size());
    for (int y = 0; y < upright.height; ++y)
        for (int x = 0; x < upright.width; ++x) {
            int sx = 0, sy = 0;
            storedPixel(orientation, x, y, stored.width, stored.height, sx, sy);
            upright.at(x, y) = stored.at(sx, sy);
        }
    return upright;
}

Picture storedQuadrants(float dpi) {
    Picture picture = quadrantPicture(kStoredWidth, kStoredHeight, kStoredTopLeft, kStoredTopRight, kStoredBottomLeft,
                                      kStoredBottomRight);
    return dpi > 0 ? withDpi(picture, dpi) : picture;
}

ByteArray orientedPicture(int orientation, std::string_view formatText, float dpi) {
    const ByteArray encoded = encodePicture(storedQuadrants(dpi), formatText);
    const auto value = static_cast<std::uint16_t>(orientation);
    if (formatText == kJpegFormatText) return jpegWithExif(encoded, exifTiff(value));
    if (formatText == kPngFormatText) return pngWithExif(encoded, exifTiff(value, {.bigEndian = true}));
    if (formatText == kTiffFormatText) return tiffWithOrientation(encoded, value);
    throw std::invalid_argument("no EXIF orientation in this format");
}

int uprightWidth(int orientation) { return orientation >= 5 ? kStoredHeight : kStoredWidth; }
int uprightHeight(int orientation) { return orientation >= 5 ? kStoredWidth : kStoredHeight; }

std::uint32_t uprightColourAt(int orientation, double fx, double fy) {
    double sx = 0, sy = 0;
    storedPoint(orientation, fx, fy, sx, sy);
    if (sy < 0.5) return sx < 0.5 ? kStoredTopLeft : kStoredTopRight;
    return sx < 0.5 ? kStoredBottomLeft : kStoredBottomRight;
}

::testing::AssertionResult showsUprightQuadrants(const Picture& picture, int orientation, int left, int top, int width,
                                                 int height, int tolerance) {
    // The middle of each quadrant, far from the borders a JPEG blurs.
    for (const double fy : {0.25, 0.75})
        for (const double fx : {0.25, 0.75}) {
            const int x = left + static_cast<int>(fx * width);
            const int y = top + static_cast<int>(fy * height);
            if (x >= picture.width || y >= picture.height)
                return ::testing::AssertionFailure() << "(" << x << ", " << y << ") outside the picture";
            const std::uint32_t expected = uprightColourAt(orientation, fx, fy);
            if (colourDistance(picture.at(x, y), expected) > tolerance)
                return ::testing::AssertionFailure()
                       << "orientation " << orientation << ": at (" << x << ", " << y << ") " << std::hex
                       << picture.at(x, y) << " instead of " << expected;
        }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult isUpright(const Picture& picture, int orientation, int tolerance) {
    if (picture.width != uprightWidth(orientation) || picture.height != uprightHeight(orientation))
        return ::testing::AssertionFailure()
               << "orientation " << orientation << ": " << picture.width << " x " << picture.height << " instead of "
               << uprightWidth(orientation) << " x " << uprightHeight(orientation);
    return showsUprightQuadrants(picture, orientation, 0, 0, picture.width, picture.height, tolerance);
}

}  // namespace pixmora::testing
