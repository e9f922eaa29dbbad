#pragma once
// What a file's first bytes say it is: the picture format its signature
// names, and the picture's size where the header gives it. Used to tell the
// user why a file gave no picture (not a picture at all, a format the system
// cannot read, a picture too large for memory, or a broken file), so it reads
// bytes from any file the user drops; it uses the C++ standard library only
// and is fuzzed natively.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace pixmora::formats {

enum class PictureFormat {
    unknown,
    // Read by the system's picture codecs.
    jpeg,
    png,
    gif,
    bmp,
    tiff,
    icon,
    emf,
    wmf,
    // Pictures that the system's codecs do not read.
    webp,
    heif,
    avif,
    jpegXl,
    jpeg2000,
    psd,
    pdf,
    svg,
};

struct PictureSize {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

struct PictureHeader {
    PictureFormat format = PictureFormat::unknown;
    // Present when the header was read far enough and holds a size above 0.
    std::optional<PictureSize> size;
};

// How many leading bytes of a file readPictureHeader looks at: enough for a
// JPEG whose frame header follows a large EXIF block and a colour profile.
inline constexpr std::size_t kPictureHeaderBytes = std::size_t{1} << 20;

// Reads the signature and, for JPEG, PNG, GIF and BMP, the picture size from
// the first bytes of a file (at most kPictureHeaderBytes are looked at).
PictureHeader readPictureHeader(std::span<const std::uint8_t> bytes);

// True for bytes that begin as a JPEG but hold no frame header (the size and
// layout of the picture) before the scan or the end, however far in: a
// truncated or damaged file that no decoder can read, and on which some
// system codecs (Wine's) read past the end of the bytes they were given.
bool isJpegWithoutFrame(std::span<const std::uint8_t> bytes);

// Whether the system's own picture codecs read the format.
bool systemReads(PictureFormat format);

// The format's everyday name for messages ("WebP", "HEIC/HEIF"); empty for
// unknown.
std::string_view formatName(PictureFormat format);

}  // namespace pixmora::formats
