#include "formats/exif_orientation.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

#include "formats/byte_reading.h"

namespace pixmora::formats {
namespace {

constexpr std::uint32_t kOrientationTag = 0x0112;
constexpr std::uint32_t kShortType = 3;
constexpr std::size_t kTiffHeaderBytes = 8;
constexpr std::size_t kEntryBytes = 12;
// No real first directory holds this many entries; more is taken as damage.
constexpr std::uint32_t kMostEntries = 1000;

// Numbers in the TIFF structure's own byte order; the caller has checked the
// bytes are there.
struct TiffReader {
    Bytes bytes;
    bool bigEndian = false;

    std::uint32_t u16(std::size_t at) const { return bigEndian ? big16(bytes, at) : little16(bytes, at); }
    std::uint32_t u32(std::size_t at) const { return bigEndian ? big32(bytes, at) : little32(bytes, at); }
};

// Whether `length` bytes from `at` lie inside `size` bytes.
bool fits(std::size_t at, std::size_t length, std::size_t size) { return at <= size && length <= size - at; }

// The value of the one Orientation entry of the directory at `offset`; none
// when the directory or any entry of that tag is malformed; 1 without one.
std::optional<int> orientationInDirectory(const TiffReader& tiff, std::size_t offset) {
    const std::size_t size = tiff.bytes.size();
    if (offset < kTiffHeaderBytes || !fits(offset, 2, size)) return std::nullopt;
    const std::uint32_t count = tiff.u16(offset);
    const std::size_t entries = offset + 2;
    // The entries and the next directory's offset after them. That offset is
    // never followed, so whatever it says does not spoil this directory: a
    // tool that drops the thumbnail (the second directory) may leave it
    // pointing past the block, or anywhere.
    if (count > kMostEntries || !fits(entries, std::size_t{count} * kEntryBytes + 4, size)) return std::nullopt;
    std::optional<int> found;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::size_t entry = entries + std::size_t{i} * kEntryBytes;
        if (tiff.u16(entry) != kOrientationTag) continue;
        if (found || tiff.u16(entry + 2) != kShortType || tiff.u32(entry + 4) != 1) return std::nullopt;
        // A single SHORT lies in the first two bytes of the value field.
        const std::uint32_t value = tiff.u16(entry + 8);
        if (value < 1 || value > 8) return std::nullopt;
        found = static_cast<int>(value);
    }
    return found ? found : std::optional<int>(kOrientationUpright);
}

// The body of the first APP1 "Exif\0\0" segment before the scan; none when
// there is none or the segments before it are malformed.
std::optional<Bytes> jpegExifBlock(Bytes b) {
    std::size_t at = 2;
    while (fits(at, 2, b.size())) {
        if (b[at] != 0xFF) return std::nullopt;
        const std::uint8_t marker = b[at + 1];
        if (marker == 0xFF) {  // a fill byte before the marker
            ++at;
            continue;
        }
        at += 2;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no length follows
        if (marker == 0xD8 || marker == 0xD9 || marker == 0xDA || !fits(at, 2, b.size())) return std::nullopt;
        const std::uint32_t length = big16(b, at);
        if (length < 2 || !fits(at, length, b.size())) return std::nullopt;
        const Bytes body = b.subspan(at + 2, length - 2);
        if (marker == 0xE1 && startsWith(body, 0, std::string_view("Exif\0\0", 6))) return body.subspan(6);
        at += length;
    }
    return std::nullopt;
}

std::uint32_t crc32(Bytes bytes) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::uint8_t byte : bytes) c = table[(c ^ byte) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// The data of the eXIf chunk before the image data, its checksum right; none
// when there is none or the chunks before it are malformed.
std::optional<Bytes> pngExifBlock(Bytes b) {
    std::size_t at = 8;
    while (fits(at, 12, b.size())) {
        const std::uint32_t length = big32(b, at);
        if (length > 0x7FFFFFFF || !fits(at + 8, std::size_t{length} + 4, b.size())) return std::nullopt;
        if (startsWith(b, at + 4, "IDAT") || startsWith(b, at + 4, "IEND")) return std::nullopt;
        if (startsWith(b, at + 4, "eXIf")) {
            // The checksum covers the chunk's type and data.
            if (crc32(b.subspan(at + 4, std::size_t{length} + 4)) != big32(b, at + 8 + length)) return std::nullopt;
            return b.subspan(at + 8, length);
        }
        at += std::size_t{length} + 12;
    }
    return std::nullopt;
}

}  // namespace

int orientationInTiff(std::span<const std::uint8_t> tiff) {
    if (tiff.size() < kTiffHeaderBytes) return kOrientationUpright;
    TiffReader reader{tiff, false};
    if (startsWith(tiff, 0, "MM"))
        reader.bigEndian = true;
    else if (!startsWith(tiff, 0, "II"))
        return kOrientationUpright;
    if (reader.u16(2) != 42) return kOrientationUpright;
    return orientationInDirectory(reader, reader.u32(4)).value_or(kOrientationUpright);
}

int readExifOrientation(std::span<const std::uint8_t> file) {
    std::optional<Bytes> block;
    if (startsWith(file, 0, "\xFF\xD8"))
        block = jpegExifBlock(file);
    else if (startsWith(file, 0, "\x89PNG\r\n\x1A\n"))
        block = pngExifBlock(file);
    else if (startsWith(file, 0, std::string_view("II*\0", 4)) || startsWith(file, 0, std::string_view("MM\0*", 4)))
        block = file;
    return block ? orientationInTiff(*block) : kOrientationUpright;
}

}  // namespace pixmora::formats
