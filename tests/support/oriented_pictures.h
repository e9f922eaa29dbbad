#pragma once
// Pictures as phones store them: the pixels turned or mirrored and an EXIF
// Orientation tag saying how to show them upright. The stored picture is four
// coloured quadrants, wider than tall, so that every turn and mirror shows.
#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>

#include "base/shared_types.h"
#include "tests/support/test_pictures.h"

namespace pixmora::testing {

// The stored picture's size and quadrant colours.
inline constexpr int kStoredWidth = 60;
inline constexpr int kStoredHeight = 40;
inline constexpr std::uint32_t kStoredTopLeft = 0xFFFF0000;      // red
inline constexpr std::uint32_t kStoredTopRight = 0xFF00C000;     // green
inline constexpr std::uint32_t kStoredBottomLeft = 0xFF0000FF;   // blue
inline constexpr std::uint32_t kStoredBottomRight = 0xFFFFFF00;  // yellow
// How far a JPEG's colours may stray from the quadrants' (well inside them).
inline constexpr int kOrientedJpegTolerance = 40;

// The stored quadrant picture, at the resolution given (0: the encoder's).
Picture storedQuadrants(float dpi = 0);

// The stored picture encoded as JPEG, TIFF or PNG (format GUID text) by GDI+,
// with the Orientation tag written into its bytes: an APP1 Exif segment, the
// first directory's entry, an eXIf chunk.
ByteArray orientedPicture(int orientation, std::string_view formatText, float dpi = 0);

// The upright picture's size for an orientation (5 to 8 swap the sides).
int uprightWidth(int orientation);
int uprightHeight(int orientation);

// The colour the upright picture shows at a point given as fractions of its
// width and height, worked out from the EXIF definition of each orientation.
std::uint32_t uprightColourAt(int orientation, double fx, double fy);

// The stored picture turned upright pixel by pixel as the EXIF definition of
// the orientation says, without GDI+.
Picture uprightOf(const Picture& stored, int orientation);

// Whether the area of `picture` at (left, top) of size width x height shows
// the upright quadrants of the orientation (with `tolerance` per channel),
// looked at well inside each quadrant.
::testing::AssertionResult showsUprightQuadrants(const Picture& picture, int orientation, int left, int top, int width,
                                                 int height, int tolerance = kOrientedJpegTolerance);
// The same for the whole picture, its size checked too.
::testing::AssertionResult isUpright(const Picture& picture, int orientation, int tolerance = kOrientedJpegTolerance);

}  // namespace pixmora::testing
