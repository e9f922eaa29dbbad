#pragma once
// Clipboard bitmap blocks (CF_DIB, CF_DIBV5) made byte by byte for the tests,
// as other programs put them: 32 bits per pixel, plain or with masks, headers
// of 40, 108 or 124 bytes, rows top-down or bottom-up, with or without a
// colour table before the pixels. The C++ standard library only, so the
// native tests of formats/ use it as well as the window's tests.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace pixmora::testing {

struct ArgbPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // ARGB, alpha not multiplied in, the top row first
    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

inline constexpr std::uint32_t kBandBackground = 0xFF2040C0;  // opaque blue
inline constexpr std::uint32_t kBandColour = 0x8000C060;      // half-transparent green
inline constexpr std::uint32_t kBandMarker = 0xFFFF0000;      // opaque red, top left

// A width x height picture: opaque blue, a half-transparent green band across
// rows 2 and 3 (from 0, the top), and a red marker pixel in the top left corner.
inline ArgbPicture bandedPicture(int width = 7, int height = 6) {
    ArgbPicture picture{width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width * height))};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.pixels[static_cast<std::size_t>(y * width + x)] = y == 2 || y == 3 ? kBandColour : kBandBackground;
    picture.pixels[0] = kBandMarker;
    return picture;
}

// The picture as it shows without its alpha: every pixel opaque.
inline ArgbPicture opaqueOf(ArgbPicture picture) {
    for (std::uint32_t& pixel : picture.pixels) pixel |= 0xFF000000u;
    return picture;
}

inline void putLittle(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value, int count = 4) {
    for (int i = 0; i < count; ++i)
        bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
}

struct BlockShape {
    std::uint32_t headerSize = 40;         // 40, 108 (BITMAPV4HEADER) or 124 (BITMAPV5HEADER)
    std::uint32_t compression = 0;         // 0 plain, 3 masks (BI_BITFIELDS), 6 masks with alpha (BI_ALPHABITFIELDS)
    bool topDown = false;                  // negative height
    std::uint32_t coloursUsed = 0;         // biClrUsed: colour table entries between the masks and the pixels
    std::uint32_t alphaMask = 0xFF000000;  // with masks: in a larger header, or the fourth mask after 40 bytes
    bool alphaBytes = true;                // the pixels' fourth bytes hold alpha (else zero)
    bool masksRepeated = false;            // a larger header's masks written again after it (three of them)
};

// The picture as a 32-bit block: red, green and blue in the usual bytes
// (masks 0x00FF0000, 0x0000FF00, 0x000000FF where masks are given), then the
// colour table of coloursUsed entries, then the pixels.
inline std::vector<std::uint8_t> block32(const ArgbPicture& picture, const BlockShape& shape) {
    const bool masked = shape.compression == 3 || shape.compression == 6;
    // Masks between the header and the colour table.
    std::size_t maskBytes = 0;
    if (shape.headerSize == 40 && masked)
        maskBytes = shape.compression == 6 ? 16 : 12;
    else if (shape.masksRepeated)
        maskBytes = 12;
    const std::size_t pixelOffset = shape.headerSize + maskBytes + 4 * std::size_t{shape.coloursUsed};
    const std::size_t rowBytes = 4 * static_cast<std::size_t>(picture.width);
    std::vector<std::uint8_t> bytes(pixelOffset + rowBytes * static_cast<std::size_t>(picture.height));
    putLittle(bytes, 0, shape.headerSize);
    putLittle(bytes, 4, static_cast<std::uint32_t>(picture.width));
    putLittle(bytes, 8, static_cast<std::uint32_t>(shape.topDown ? -picture.height : picture.height));
    putLittle(bytes, 12, 1, 2);   // planes
    putLittle(bytes, 14, 32, 2);  // bits per pixel
    putLittle(bytes, 16, shape.compression);
    putLittle(bytes, 20, static_cast<std::uint32_t>(rowBytes * static_cast<std::size_t>(picture.height)));
    putLittle(bytes, 32, shape.coloursUsed);
    if (masked || shape.headerSize > 40) {
        // Masks after a 40-byte header, or in the larger header's own fields.
        putLittle(bytes, 40, 0x00FF0000);
        putLittle(bytes, 44, 0x0000FF00);
        putLittle(bytes, 48, 0x000000FF);
        if (shape.headerSize > 40 || shape.compression == 6) putLittle(bytes, 52, shape.alphaMask);
    }
    if (shape.headerSize > 40) putLittle(bytes, 56, 0x73524742);  // sRGB
    if (shape.headerSize > 40 && shape.masksRepeated)
        for (std::size_t i = 0; i < 3; ++i) putLittle(bytes, shape.headerSize + 4 * i, 0x00FF0000u >> (8 * i));
    // A colour table of grey entries that must not be taken for pixels.
    for (std::uint32_t i = 0; i < shape.coloursUsed; ++i)
        putLittle(bytes, shape.headerSize + maskBytes + 4 * i, 0x00777777 + i);
    for (int y = 0; y < picture.height; ++y) {
        const int row = shape.topDown ? y : picture.height - 1 - y;
        for (int x = 0; x < picture.width; ++x) {
            std::uint32_t pixel = picture.at(x, y);
            if (!shape.alphaBytes) pixel &= 0x00FFFFFF;
            putLittle(bytes, pixelOffset + rowBytes * static_cast<std::size_t>(row) + 4 * static_cast<std::size_t>(x),
                      pixel);
        }
    }
    return bytes;
}

}  // namespace pixmora::testing
