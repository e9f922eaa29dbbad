#pragma once
// EXIF blocks made for the tests, and put into encoded pictures the way
// cameras and phones put them: an APP1 "Exif" segment in a JPEG, an eXIf
// chunk in a PNG, the Orientation entry in a TIFF's first directory. It uses
// the C++ standard library only, so the native sanitizer build (fuzz/) uses it
// as well.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace pixmora::testing {

using ExifBytes = std::vector<std::uint8_t>;

// How the TIFF structure of an EXIF block is laid out.
struct ExifLayout {
    bool bigEndian = false;  // "MM" (Motorola) instead of "II" (Intel)
    // Other entries of the first directory before the Orientation entry, and
    // after it; with a few after it the tag is not first.
    int entriesBefore = 0;
    int entriesAfter = 0;
    // Bytes between the header and the first directory: a large thumbnail or
    // maker note a camera puts before it.
    ExifBytes before = {};
    // The Orientation entry's type and count as written (SHORT, 1).
    std::uint16_t type = 3;
    std::uint32_t count = 1;
    // The first directory's offset of the next one as written, the block then
    // ending with it (as when a tool drops the thumbnail and leaves the
    // offset); none: it points on to an empty directory right after it.
    std::optional<std::uint32_t> next = std::nullopt;
};

// A TIFF structure whose first directory holds the Orientation entry with
// `value` (none: no such entry), and points on to a second, empty directory
// (or where layout.next says).
ExifBytes exifTiff(std::optional<std::uint16_t> value, const ExifLayout& layout = {});

// A JPEG with an APP1 "Exif\0\0" segment holding `tiff` put after the start
// of image and the segments of the first `afterSegments` markers (a JFIF APP0).
ExifBytes jpegWithExif(const ExifBytes& jpeg, const ExifBytes& tiff, int afterSegments = 1);
// A PNG with an eXIf chunk holding `tiff` put right after its header chunk.
ExifBytes pngWithExif(const ExifBytes& png, const ExifBytes& tiff);
// A TIFF file whose first directory is written anew at its end with the
// Orientation entry added in tag order (the old one left unused).
ExifBytes tiffWithOrientation(const ExifBytes& tiff, std::uint16_t value);

// The PNG chunk checksum (CRC-32) of the bytes.
std::uint32_t pngChecksum(const std::uint8_t* bytes, std::size_t size);

}  // namespace pixmora::testing
