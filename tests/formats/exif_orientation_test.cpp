#include "formats/exif_orientation.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/exif_blocks.h"

namespace pixmora::formats {
namespace {

using testing::ExifBytes;
using testing::ExifLayout;
using testing::exifTiff;

ExifBytes bytesOf(std::string_view text) { return ExifBytes(text.begin(), text.end()); }

// A JPEG's segments up to the start of its scan, as an encoder writes them:
// JFIF APP0, a quantisation table, a frame header, a scan header; the
// scan's data does not matter to the reader.
ExifBytes plainJpeg() {
    std::string b("\xFF\xD8", 2);
    b += std::string("\xFF\xE0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00", 18);
    b += std::string("\xFF\xDB\x00\x43\x00", 5) + std::string(64, '\x01');
    b += std::string("\xFF\xC0\x00\x0B\x08\x00\x28\x00\x3C\x01\x01\x11\x00", 13);
    b += std::string("\xFF\xDA\x00\x08\x01\x01\x00\x00\x3F\x00", 10) + std::string(40, '\x55');
    b += "\xFF\xD9";
    return bytesOf(b);
}

// A PNG's signature, header chunk (60 x 40), one image data chunk and the end.
ExifBytes plainPng() {
    ExifBytes b = bytesOf(std::string_view("\x89PNG\r\n\x1A\n", 8));
    auto chunk = [&b](std::string_view type, const ExifBytes& data) {
        for (int shift = 24; shift >= 0; shift -= 8) b.push_back(static_cast<std::uint8_t>(data.size() >> shift));
        const std::size_t from = b.size();
        b.insert(b.end(), type.begin(), type.end());
        b.insert(b.end(), data.begin(), data.end());
        const std::uint32_t crc = testing::pngChecksum(b.data() + from, b.size() - from);
        for (int shift = 24; shift >= 0; shift -= 8) b.push_back(static_cast<std::uint8_t>(crc >> shift));
    };
    chunk("IHDR", {0, 0, 0, 60, 0, 0, 0, 40, 8, 2, 0, 0, 0});
    chunk("IDAT", ExifBytes(20, 0x78));
    chunk("IEND", {});
    return b;
}

// A TIFF file's bytes: the structure itself, with pixel data after it.
ExifBytes tiffFile(std::optional<std::uint16_t> value, const ExifLayout& layout = {}) {
    ExifBytes b = exifTiff(value, layout);
    b.resize(b.size() + 64, 0x80);
    return b;
}

std::string describe(const ExifLayout& layout) {
    return std::string(layout.bigEndian ? "MM" : "II") + ", " + std::to_string(layout.entriesBefore) +
           " entries before, " + std::to_string(layout.before.size()) + " bytes before the directory";
}

TEST(ExifOrientation, ReadsEveryValueInEveryContainerAndByteOrder) {
    const ExifLayout layouts[] = {
        {},
        {.bigEndian = true},
        {.entriesBefore = 11, .entriesAfter = 3},
        {.bigEndian = true, .entriesBefore = 2, .entriesAfter = 20, .before = ExifBytes(40000, 0xD8)},
        // A maker note or thumbnail before the directory that looks like markers and chunks.
        {.before = bytesOf("\xFF\xD9\xFF\xDAIDATIEND")},
    };
    for (const ExifLayout& layout : layouts)
        for (std::uint16_t value = 1; value <= 8; ++value) {
            SCOPED_TRACE(describe(layout) + ", value " + std::to_string(value));
            const ExifBytes tiff = exifTiff(value, layout);
            EXPECT_EQ(orientationInTiff(tiff), value);
            EXPECT_EQ(readExifOrientation(testing::jpegWithExif(plainJpeg(), tiff)), value);
            EXPECT_EQ(readExifOrientation(testing::jpegWithExif(plainJpeg(), tiff, 0)), value);
            EXPECT_EQ(readExifOrientation(testing::pngWithExif(plainPng(), tiff)), value);
            EXPECT_EQ(readExifOrientation(tiffFile(value, layout)), value);
        }
}

TEST(ExifOrientation, FilesWithoutTheTagAreUpright) {
    EXPECT_EQ(readExifOrientation({}), 1);
    EXPECT_EQ(readExifOrientation(plainJpeg()), 1);
    EXPECT_EQ(readExifOrientation(plainPng()), 1);
    EXPECT_EQ(readExifOrientation(tiffFile(std::nullopt, {.entriesBefore = 5})), 1);
    EXPECT_EQ(readExifOrientation(testing::jpegWithExif(plainJpeg(), exifTiff(std::nullopt, {.entriesBefore = 4}))), 1);
    // The same TIFF structure in a file of another kind is not read.
    ExifBytes gif = bytesOf("GIF89a");
    const ExifBytes tiff = exifTiff(6);
    gif.insert(gif.end(), tiff.begin(), tiff.end());
    EXPECT_EQ(readExifOrientation(gif), 1);
}

TEST(ExifOrientation, ASegmentBeforeTheExifOneAndFillBytesAreWalkedOver) {
    ExifBytes jpeg = testing::jpegWithExif(plainJpeg(), exifTiff(8));
    // An ICC profile segment before the Exif one, and fill bytes before its marker.
    ExifBytes icc{0xFF, 0xFF, 0xFF, 0xE2, 0x01, 0x02};
    icc.resize(icc.size() + 0x100, 0x33);
    jpeg.insert(jpeg.begin() + 2, icc.begin(), icc.end());
    EXPECT_EQ(readExifOrientation(jpeg), 8);
}

// Puts `value` at `at`, 16 bits in the structure's order.
ExifBytes patched16(ExifBytes b, std::size_t at, std::uint16_t value, bool big = false) {
    b.at(at) = static_cast<std::uint8_t>(big ? value >> 8 : value);
    b.at(at + 1) = static_cast<std::uint8_t>(big ? value : value >> 8);
    return b;
}
ExifBytes patched32(ExifBytes b, std::size_t at, std::uint32_t value) {
    return patched16(patched16(std::move(b), at, value & 0xFFFF), at + 2, value >> 16);
}

struct Malformed {
    const char* what;
    ExifBytes tiff;
};

TEST(ExifOrientation, MalformedBlocksAreUpright) {
    // The layout of exifTiff(6): header (8), count (2) at 8, the entry at 10
    // (value at 18), the next directory's offset at 22, that directory at 26.
    const ExifBytes good = exifTiff(6);
    ASSERT_EQ(orientationInTiff(good), 6);
    ExifBytes twice = exifTiff(6, {.entriesAfter = 1});
    std::copy(twice.begin() + 10, twice.begin() + 22, twice.begin() + 22);  // the second entry made the same
    ExifBytes twiceDifferent = twice;
    twiceDifferent.at(30) = 3;
    // A big-endian SHORT put where a LONG's low half would be: the field's
    // first two bytes, where the value belongs, hold 0.
    const ExifBytes lowHalf = patched16(patched16(exifTiff(6, {.bigEndian = true}), 18, 0, true), 20, 6, true);
    const Malformed cases[] = {
        {"directory offset past the end", patched32(good, 4, 5000)},
        {"directory offset inside the header", patched32(good, 4, 4)},
        {"directory offset of 0xFFFFFFFF", patched32(good, 4, 0xFFFFFFFF)},
        {"absurd entry count", patched16(good, 8, 0xFFFF)},
        {"entries running past the end", patched16(good, 8, 3)},
        {"tag of type LONG", exifTiff(6, {.type = 4})},
        {"tag of type SHORT, count 2", exifTiff(6, {.count = 2})},
        {"tag of type SHORT, count 0", exifTiff(6, {.count = 0})},
        {"value 0", exifTiff(0)},
        {"value 9", exifTiff(9)},
        {"value 0xFFFF", exifTiff(0xFFFF)},
        {"SHORT written in the field's last two bytes", lowHalf},
        {"the tag twice", twice},
        {"the tag twice, of two values", twiceDifferent},
        {"byte order IM", patched16(good, 0, 'I' | 'M' << 8)},
        {"TIFF's number not 42 (BigTIFF)", patched16(good, 2, 43)},
        {"cut inside the entry", ExifBytes(good.begin(), good.begin() + 16)},
        {"cut before the next directory's offset", ExifBytes(good.begin(), good.begin() + 23)},
        {"header alone", ExifBytes(good.begin(), good.begin() + 8)},
    };
    for (const Malformed& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(orientationInTiff(c.tiff), 1);
        EXPECT_EQ(readExifOrientation(testing::jpegWithExif(plainJpeg(), c.tiff)), 1);
        EXPECT_EQ(readExifOrientation(testing::pngWithExif(plainPng(), c.tiff)), 1);
    }
}

// The first directory's offset of the next one is never followed: a tool
// that drops the thumbnail may leave it pointing past the block, or anywhere.
TEST(ExifOrientation, AWholeFirstDirectoryIsReadWhateverItsNextOffsetSays) {
    // The layout of exifTiff(6, {.next = n}): header (8), count (2) at 8, the
    // entry at 10, the next offset at 22, the end at 26.
    const struct {
        const char* what;
        std::uint32_t next;
    } offsets[] = {
        {"none", 0},
        {"just past the block", 26},
        {"far past the block", 100000},
        {"0xFFFFFFFF", 0xFFFFFFFF},
        {"to the directory itself", 8},
        {"into the header", 4},
        {"into the directory's entry", 12},
    };
    for (const auto& o : offsets)
        for (const bool big : {false, true})
            for (const std::uint16_t value : {std::uint16_t{5}, std::uint16_t{6}}) {
                SCOPED_TRACE(std::string(o.what) + (big ? ", MM" : ", II") + ", value " + std::to_string(value));
                const ExifBytes tiff = exifTiff(value, {.bigEndian = big, .next = o.next});
                ASSERT_EQ(tiff.size(), 26u);
                EXPECT_EQ(orientationInTiff(tiff), value);
                EXPECT_EQ(readExifOrientation(testing::jpegWithExif(plainJpeg(), tiff)), value);
                EXPECT_EQ(readExifOrientation(testing::pngWithExif(plainPng(), tiff)), value);
                EXPECT_EQ(readExifOrientation(tiffFile(value, {.bigEndian = big, .next = o.next})), value);
            }
    // The offset itself must be there: a directory cut before it is not whole.
    const ExifBytes tiff = exifTiff(6, {.next = 100000});
    EXPECT_EQ(orientationInTiff(ExifBytes(tiff.begin(), tiff.end() - 1)), 1);
}

TEST(ExifOrientation, MalformedJpegAndPngContainersAreUpright) {
    const ExifBytes tiff = exifTiff(6);
    const ExifBytes jpeg = testing::jpegWithExif(plainJpeg(), tiff);
    const std::size_t app1 = 20;  // after SOI and the JFIF segment
    ASSERT_EQ(jpeg.at(app1 + 1), 0xE1);
    // The Exif segment moved after the scan header: not read.
    const ExifBytes afterScan = testing::jpegWithExif(plainJpeg(), tiff, 0);
    ExifBytes sosFirst = plainJpeg();
    const std::size_t scan = sosFirst.size() - 2 - 40 - 10;
    ASSERT_EQ(sosFirst.at(scan + 1), 0xDA);
    ExifBytes segment(afterScan.begin() + 2, afterScan.begin() + 2 + 10 + static_cast<std::ptrdiff_t>(tiff.size()));
    sosFirst.insert(sosFirst.begin() + static_cast<std::ptrdiff_t>(scan + 10), segment.begin(), segment.end());
    ExifBytes noZeros = jpeg;
    noZeros.at(app1 + 9) = 'X';  // "Exif\0X"
    ExifBytes lengthPastEnd = jpeg;
    lengthPastEnd.resize(app1 + 30);
    ExifBytes lengthOne = jpeg;
    lengthOne.at(app1 + 2) = 0;
    lengthOne.at(app1 + 3) = 1;
    ExifBytes garbageBefore = jpeg;
    garbageBefore.at(2) = 0x00;  // the JFIF segment's marker broken
    ExifBytes secondStart = jpeg;
    secondStart.insert(secondStart.begin() + 2, {0xFF, 0xD8});

    const ExifBytes png = testing::pngWithExif(plainPng(), tiff);
    const std::size_t exifChunk = 33;
    ExifBytes badChecksum = png;
    badChecksum.at(exifChunk + 8 + tiff.size()) ^= 1;
    ExifBytes chunkPastEnd = png;
    chunkPastEnd.at(exifChunk) = 0x10;  // a length of 256 MiB
    ExifBytes chunkTooLong = png;
    chunkTooLong.at(exifChunk) = 0x80;
    // The eXIf chunk after the image data: not read.
    ExifBytes afterData = plainPng();
    const ExifBytes withChunk = testing::pngWithExif(plainPng(), tiff);
    const ExifBytes chunk(withChunk.begin() + 33,
                          withChunk.begin() + 33 + 12 + static_cast<std::ptrdiff_t>(tiff.size()));
    afterData.insert(afterData.end() - 12, chunk.begin(), chunk.end());

    const Malformed cases[] = {
        {"Exif segment after the scan header", sosFirst},
        {"APP1 without Exif's two zero bytes", noZeros},
        {"segment length past the end", lengthPastEnd},
        {"segment length below 2", lengthOne},
        {"a byte that is no marker before the Exif segment", garbageBefore},
        {"a second start of image", secondStart},
        {"eXIf chunk with a wrong checksum", badChecksum},
        {"chunk length past the end", chunkPastEnd},
        {"chunk length past the format's limit", chunkTooLong},
        {"eXIf chunk after the image data", afterData},
    };
    ASSERT_EQ(readExifOrientation(jpeg), 6);
    ASSERT_EQ(readExifOrientation(png), 6);
    for (const Malformed& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(readExifOrientation(c.tiff), 1);
    }
}

TEST(ExifOrientation, EveryTruncationAnswersUprightOrTheValue) {
    const ExifLayout layout{.bigEndian = true, .entriesBefore = 3, .entriesAfter = 2, .before = ExifBytes(30, 7)};
    const ExifBytes files[] = {testing::jpegWithExif(plainJpeg(), exifTiff(5, layout)),
                               testing::pngWithExif(plainPng(), exifTiff(5, layout)), tiffFile(5, layout)};
    for (const ExifBytes& file : files) {
        bool reachedValue = false;
        for (std::size_t size = 0; size <= file.size(); ++size) {
            const int orientation = readExifOrientation(std::span(file.data(), size));
            // Once the block is whole, the value; before, upright.
            EXPECT_TRUE(orientation == 1 || orientation == 5) << size;
            if (reachedValue) {
                EXPECT_EQ(orientation, 5) << size;
            }
            reachedValue = orientation == 5;
        }
        EXPECT_TRUE(reachedValue);
    }
}

}  // namespace
}  // namespace pixmora::formats
