/*
 * Builds TIFF structures that carry an EXIF Orientation entry and splices them into encoded JPEG,
 * PNG and TIFF bytes. exifTiff lays out the header, the first directory and its next-directory
 * link through Writer, which puts every number in the block's own "II" or "MM" byte order.
 * jpegWithExif wraps such a block in an APP1 segment and pngWithExif wraps it in an eXIf chunk,
 * sealed by pngChecksum. tiffWithOrientation reads an existing TIFF's first directory with read16
 * and read32, then appends a rewritten copy and points the header at it.
 */
#include "tests/support/exif_blocks.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>

namespace pixmora::testing {
namespace {

constexpr std::uint16_t kOrientationTag = 0x0112;

// Writes numbers in one byte order.
struct Writer {
    // Bytes are only appended to out; bigEndian decides the order of every number written.
    ExifBytes& out;
    bool bigEndian;

    // Only the low 16 bits are written: 0x012A gives 01 2A big-endian and 2A 01 little-endian.
    void u16(std::uint32_t v) {
        if (bigEndian) {
            out.push_back(static_cast<std::uint8_t>(v >> 8));
            out.push_back(static_cast<std::uint8_t>(v));
        } else {
            out.push_back(static_cast<std::uint8_t>(v));
            out.push_back(static_cast<std::uint8_t>(v >> 8));
        }
    }
    // Built from two u16 halves, so 8 little-endian gives 08 00 00 00.
    void u32(std::uint32_t v) {
        if (bigEndian) {
            u16(v >> 16);
            u16(v & 0xFFFF);
        } else {
            u16(v & 0xFFFF);
            u16(v >> 16);
        }
    }
    // One directory entry: tag, type, count and the value field.
    void entry(std::uint16_t tag, std::uint16_t type, std::uint32_t count, std::uint32_t value) {
        u16(tag);
        u16(type);
        u32(count);
        // Any other type or count, including an Orientation entry written with a different
        // layout.type or layout.count, gets its value as one 32-bit word.
        if (type == 3 && count == 1) {
            u16(value);  // a SHORT sits at the start of the field
            u16(0);
        } else {
            u32(value);
        }
    }
};

// vector::at makes an offset past the end throw std::out_of_range instead of reading beyond the
// bytes.
std::uint32_t read16(const ExifBytes& b, std::size_t at, bool big) {
    return big ? (std::uint32_t{b.at(at)} << 8 | b.at(at + 1)) : (b.at(at) | std::uint32_t{b.at(at + 1)} << 8);
}
std::uint32_t read32(const ExifBytes& b, std::size_t at, bool big) {
    return big ? (read16(b, at, big) << 16 | read16(b, at + 2, big))
               : (read16(b, at, big) | read16(b, at + 2, big) << 16);
}

// Always big-endian, whatever the block's order, as PNG lengths and checksums are.
void putBig32(ExifBytes& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

}  // namespace

ExifBytes exifTiff(std::optional<std::uint16_t> value, const ExifLayout& layout) {
    ExifBytes out;
    Writer w{out, layout.bigEndian};
    out.push_back(layout.bigEndian ? 'M' : 'I');
    out.push_back(layout.bigEndian ? 'M' : 'I');
    w.u16(42);
    // 2 order bytes, the 42 and the 4-byte offset come first, so with 100 bytes before the
    // directory it sits at 108.
    const auto directory = static_cast<std::uint32_t>(8 + layout.before.size());
    w.u32(directory);
    out.insert(out.end(), layout.before.begin(), layout.before.end());
    // For example, 2 entries before, the Orientation entry and 3 after give a count of 6.
    const int count = layout.entriesBefore + (value ? 1 : 0) + layout.entriesAfter;
    w.u16(static_cast<std::uint32_t>(count));
    // Entries of other tags around the Orientation entry, in tag order:
    // ImageDescription-like tags before it (0x0100 up), and after it (0x0200 up).
    for (int i = 0; i < layout.entriesBefore; ++i) w.entry(static_cast<std::uint16_t>(0x0100 + i % 16), 4, 1, 7);
    if (value) w.entry(kOrientationTag, layout.type, layout.count, *value);
    for (int i = 0; i < layout.entriesAfter; ++i) w.entry(static_cast<std::uint16_t>(0x0200 + i), 4, 1, 9);
    // With layout.next set, the block ends right after that offset and no second directory is
    // written.
    if (layout.next) {
        w.u32(*layout.next);
        return out;
    }
    // The next directory: an empty one right after this.
    const auto next = static_cast<std::uint32_t>(out.size() + 4);
    // The 4-byte offset itself lies in between: header 8, count 2 and one entry of 12 end at 22,
    // so the empty directory starts at 26.
    w.u32(next);
    // Zero entries, then a zero next offset that ends the chain.
    w.u16(0);
    w.u32(0);
    return out;
}

ExifBytes jpegWithExif(const ExifBytes& jpeg, const ExifBytes& tiff, int afterSegments) {
    if (jpeg.size() < 4 || jpeg[0] != 0xFF || jpeg[1] != 0xD8) throw std::invalid_argument("not a JPEG");
    std::size_t at = 2;
    // Skips up to afterSegments APPn segments (markers E0 to EF). It stops early at any other
    // marker or near the end. The stored length counts its own two bytes but not the marker, hence
    // the 2 added.
    for (int i = 0; i < afterSegments && at + 4 <= jpeg.size() && jpeg[at + 1] >= 0xE0 && jpeg[at + 1] <= 0xEF; ++i)
        at += 2 + read16(jpeg, at + 2, true);
    // The length field counts itself, "Exif\0\0" and the TIFF: a 30-byte TIFF gives 38.
    const std::size_t length = 2 + 6 + tiff.size();
    if (length > 0xFFFF) throw std::invalid_argument("EXIF block too large for one segment");
    ExifBytes segment{0xFF, 0xE1, static_cast<std::uint8_t>(length >> 8), static_cast<std::uint8_t>(length)};
    // The explicit size keeps both zero bytes; without it the view would stop at the first one.
    for (const char c : std::string_view("Exif\0\0", 6)) segment.push_back(static_cast<std::uint8_t>(c));
    segment.insert(segment.end(), tiff.begin(), tiff.end());
    ExifBytes out = jpeg;
    out.insert(out.begin() + static_cast<std::ptrdiff_t>(at), segment.begin(), segment.end());
    return out;
}

ExifBytes pngWithExif(const ExifBytes& png, const ExifBytes& tiff) {
    // Signature (8) and the header chunk (4 length, 4 type, 13 data, 4 checksum).
    constexpr std::size_t kAfterHeader = 8 + 25;
    if (png.size() < kAfterHeader) throw std::invalid_argument("not a PNG");
    ExifBytes chunk;
    putBig32(chunk, static_cast<std::uint32_t>(tiff.size()));
    for (const char c : std::string_view("eXIf")) chunk.push_back(static_cast<std::uint8_t>(c));
    chunk.insert(chunk.end(), tiff.begin(), tiff.end());
    // The checksum covers the chunk type and data but not the length, hence the 4 skipped.
    putBig32(chunk, pngChecksum(chunk.data() + 4, chunk.size() - 4));
    ExifBytes out = png;
    out.insert(out.begin() + kAfterHeader, chunk.begin(), chunk.end());
    return out;
}

ExifBytes tiffWithOrientation(const ExifBytes& tiff, std::uint16_t value) {
    if (tiff.size() < 8 || (tiff[0] != 'I' && tiff[0] != 'M')) throw std::invalid_argument("not a TIFF");
    const bool big = tiff[0] == 'M';
    const std::uint32_t old = read32(tiff, 4, big);
    // The first directory starts with its 2-byte entry count, read at the offset the header gave.
    const std::uint32_t count = read16(tiff, old, big);
    struct Entry {
        std::uint32_t tag;
        std::size_t at;  // where the old entry is; 0 for the new one
    };
    std::vector<Entry> entries;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::size_t at = old + 2 + std::size_t{i} * 12;
        // Entries are 12 bytes each after the count; an existing Orientation entry is dropped so
        // the new one replaces it.
        if (read16(tiff, at, big) != kOrientationTag) entries.push_back({read16(tiff, at, big), at});
    }
    entries.push_back({kOrientationTag, 0});
    // TIFF directories list tags in ascending order; stable_sort keeps the old order among equal
    // tags.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.tag < b.tag; });
    ExifBytes out = tiff;
    if (out.size() % 2) out.push_back(0);  // directories start on a word boundary
    const auto directory = static_cast<std::uint32_t>(out.size());
    Writer w{out, big};
    w.u16(static_cast<std::uint32_t>(entries.size()));
    for (const Entry& e : entries) {
        // Old entries are copied byte for byte. Their offsets still point into the original bytes,
        // which stay where they were at the front of out.
        if (e.at == 0)
            w.entry(kOrientationTag, 3, 1, value);
        else
            out.insert(out.end(), tiff.begin() + static_cast<std::ptrdiff_t>(e.at),
                       tiff.begin() + static_cast<std::ptrdiff_t>(e.at + 12));
    }
    // The old directory's next offset is carried over, so any later directories stay linked.
    w.u32(read32(tiff, old + 2 + std::size_t{count} * 12, big));
    // The header points at the new directory.
    ExifBytes header;
    Writer{header, big}.u32(directory);
    // Overwrites header bytes 4 to 7, the first-directory offset.
    std::copy(header.begin(), header.end(), out.begin() + 4);
    return out;
}

// Bitwise reflected CRC-32 without a table: it starts from all ones and inverts the result at the
// end.
std::uint32_t pngChecksum(const std::uint8_t* bytes, std::size_t size) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        c ^= bytes[i];
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    }
    return c ^ 0xFFFFFFFFu;
}

}  // namespace pixmora::testing
