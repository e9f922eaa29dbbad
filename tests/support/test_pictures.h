#pragma once
// Pictures made and read back for the tests. Encoding and decoding go straight
// to GDI+, not through the toolkit under test.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "base/shared_types.h"

namespace pixmora::testing {

// 32-bit ARGB pixels, row by row, and the resolution its file is to have.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    float dpi = 0;  // dots per inch, both ways; 0 leaves the encoder's own

    std::uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    std::uint32_t& at(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
};

Picture solidPicture(int width, int height, std::uint32_t argb);
// Four quadrants of different colours, so that stretching and placement show.
Picture quadrantPicture(int width, int height, std::uint32_t topLeft, std::uint32_t topRight, std::uint32_t bottomLeft,
                        std::uint32_t bottomRight);

// A logo as designers export it: a transparent background (alpha 0, black
// underneath), an opaque block of `rgb` in the middle and around it a soft
// edge of that colour, half transparent (alpha 128). The margin and the edge
// are each a sixth of the shorter side wide.
Picture logoPicture(int width, int height, std::uint32_t rgb);
// Points of a logo of that size well inside each of its three parts.
struct LogoPoints {
    int clearX, clearY;  // transparent
    int halfX, halfY;    // in the soft edge
    int solidX, solidY;  // opaque
};
LogoPoints logoPoints(int width, int height);
// The alpha of the logo's soft edge.
inline constexpr std::uint32_t kLogoEdgeAlpha = 128;
// A colour of alpha `alpha` over opaque white, channel by channel, as Explorer
// and browsers show it.
std::uint32_t overWhite(std::uint32_t rgb, std::uint32_t alpha);

// The picture encoded in a format named by its GUID text (the kXxxFormatText
// constants); empty when GDI+ has no encoder for it. GIF is written by hand.
ByteArray encodePicture(const Picture& picture, std::string_view formatText);
// A GIF written by hand (the GIF encoders of some GDI+ versions write broken
// files): one frame per picture, at most 256 colours in all, each frame shown
// for its delay in hundredths of a second when there are several.
ByteArray gifPicture(const std::vector<Picture>& frames, const std::vector<int>& delays = {});
// A one-frame GIF whose pixels of alpha 0 take the palette's transparent
// colour (a GIF keeps nothing in between: every other pixel is opaque).
ByteArray transparentGifPicture(const Picture& picture);

// Encodes and writes the picture to a file; the path is UTF-8.
void writePicture(const std::filesystem::path& path, const Picture& picture, std::string_view formatText);

struct DecodedPicture {
    bool loaded = false;
    std::string format;  // raw format GUID text
    Picture picture;     // converted to 32-bit ARGB; its dpi is the horizontal resolution
    float verticalDpi = 0;
};

// The picture with its file's resolution set to `dpi` both ways.
Picture withDpi(Picture picture, float dpi);
DecodedPicture decodePicture(const ByteArray& bytes);
DecodedPicture decodePictureFile(const std::filesystem::path& path);

// Colour distance for lossy formats: the largest difference of the R, G, B channels.
int colourDistance(std::uint32_t a, std::uint32_t b);

}  // namespace pixmora::testing
