// Only the files the cutting and joining understand get through the headers;
// anything else is refused without reading past the file.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "jpeg/entropy_reader.h"
#include "jpeg/jpeg_headers.h"
#include "jpeg/jpeg_pieces.h"
#include "tests/jpeg/test_jpeg_writer.h"

namespace pixmora::jpeg {
namespace {

// Where the segment with the marker begins (its 0xFF).
std::size_t segmentAt(const Bytes& bytes, std::uint8_t marker) {
    // Walks segment by segment from just after SOI: each two-byte big-endian length counts itself
    // but not the marker, so the next segment begins 2 + length bytes on; a missing marker records
    // a failure and gives 0.
    for (std::size_t at = 2; at + 4 <= bytes.size();) {
        if (bytes[at + 1] == marker) return at;
        at += 2 + static_cast<std::size_t>(bytes[at + 2] << 8 | bytes[at + 3]);
    }
    ADD_FAILURE() << "no marker " << int{marker};
    return 0;
}

// SOI, one DHT segment whose first table declares three codes of one bit
// (255 symbols in all), EOI: 280 bytes.
Bytes overfullTableFile() {
    // The length 0x0112 = 274 is 2 length bytes, the class byte, 16 counts and 255 symbols; the
    // counts 3 and 252 add to 255.
    Bytes file = {0xFF, 0xD8, 0xFF, 0xC4, 0x01, 0x12, 0x00, 3};
    file.insert(file.end(), 14, 0);
    file.push_back(252);
    file.insert(file.end(), 255, 0x41);
    file.insert(file.end(), {0xFF, 0xD9});
    return file;
}

Bytes testFile() { return testing::writeTestJpeg(testing::noisePicture(40, 24, {{2, 2}, {1, 1}, {1, 1}}, 1)); }

TEST(JpegHeaders, ReadsTheFrameTablesAndScan) {
    JpegHeaders headers;
    headers.bytes = testFile();
    ASSERT_TRUE(readHeaders(headers));
    EXPECT_EQ(headers.width, 40);
    EXPECT_EQ(headers.height, 24);
    ASSERT_EQ(headers.components.size(), 3u);
    EXPECT_EQ(headers.components[0].horizontal, 2);
    EXPECT_EQ(headers.components[1].vertical, 1);
    EXPECT_TRUE(headers.dc[0].defined());
    EXPECT_TRUE(headers.ac[0].defined());
    // The byte after heightField holds the low byte of the height, 24.
    EXPECT_EQ(headers.bytes[headers.heightField + 1], 24);
    // The SOS header runs 12 bytes past its marker: the length, the component count, two bytes for
    // each of three components and three for the spectrum.
    EXPECT_EQ(headers.scanStart, segmentAt(headers.bytes, 0xDA) + 2 + 12);
}

TEST(JpegHeaders, RefusesWhatItDoesNotUnderstand) {
    struct Case {
        const char* name;
        std::function<void(Bytes&)> change;
    };
    const auto at = [](Bytes& b, std::uint8_t marker, std::size_t offset) -> std::uint8_t& {
        return b[segmentAt(b, marker) + offset];
    };
    // Offsets count from the segment's 0xFF: in SOF, 1 is the marker, 4 the precision and 11 the
    // first component's sampling byte (h in the high nibble, so 0x01 gives h 0 and 0x31 gives h
    // 3); in SOS, 5 is the first component, 6 its table selectors and 12 the spectrum's end; in
    // DHT, 4 is the class and id.
    const std::vector<Case> cases = {
        {"progressive", [&](Bytes& b) { at(b, 0xC0, 1) = 0xC2; }},
        {"12-bit samples", [&](Bytes& b) { at(b, 0xC0, 4) = 12; }},
        {"sampling factor 0", [&](Bytes& b) { at(b, 0xC0, 11) = 0x01; }},
        {"sampling factor 3", [&](Bytes& b) { at(b, 0xC0, 11) = 0x31; }},
        {"scan of another component", [&](Bytes& b) { at(b, 0xDA, 5) = 9; }},
        {"table 4 in the scan", [&](Bytes& b) { at(b, 0xDA, 6) = 0x40; }},
        {"only part of the spectrum", [&](Bytes& b) { at(b, 0xDA, 12) = 5; }},
        {"Huffman table class 2", [&](Bytes& b) { at(b, 0xC4, 4) = 0x20; }},
        {"a segment longer than the file", [&](Bytes& b) { at(b, 0xDB, 2) = 0x7F; }},
        {"a segment length of 1", [&](Bytes& b) { at(b, 0xDB, 2) = 0, at(b, 0xDB, 3) = 1; }},
        {"no EOI at the end", [](Bytes& b) { b.pop_back(); }},
        {"only SOI and EOI",
         [](Bytes& b) {
             b = {0xFF, 0xD8, 0xFF, 0xD9};
         }},
        {"three codes of one bit", [](Bytes& b) { b = overfullTableFile(); }},
        {"a Huffman segment ending the file",
         [](Bytes& b) {
             // The segment's 16 counts end in FF D9, the file's last two bytes.
             b = {0xFF, 0xD8, 0xFF, 0xC4, 0x00, 19, 0x00};
             // Length 19 covers the length, the class byte and 16 counts, so the symbols those
             // counts declare would lie past the file.
             b.insert(b.end(), 14, 0);
             b.insert(b.end(), {0xFF, 0xD9});
         }},
        {"a scan before the frame",
         [&](Bytes& b) {
             const std::size_t frame = segmentAt(b, 0xC0);
             b[frame + 1] = 0xFE;  // the frame becomes a comment
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JpegHeaders headers;
        headers.bytes = testFile();
        c.change(headers.bytes);
        McuLayout layout;
        // Either step may do the refusing; the case only needs one of them to fail.
        EXPECT_FALSE(readHeaders(headers) && mcuLayout(headers, layout));
        EXPECT_FALSE(JpegCut::read(headers.bytes, 0.5, 16));
    }
}

TEST(JpegHeaders, RefusesRestartIntervals) {
    testing::TestJpeg picture = testing::noisePicture(40, 48, {{1, 1}, {1, 1}, {1, 1}}, 2);
    // The writer then adds a DRI segment with an interval of 4 MCUs.
    picture.restartMarkerSegment = true;
    JpegHeaders headers;
    headers.bytes = testing::writeTestJpeg(picture);
    EXPECT_FALSE(readHeaders(headers));
}

TEST(JpegHeaders, EveryShortenedFileIsRefusedOrReadWithinIt) {
    const Bytes file = testFile();
    // Each prefix drops at least one byte before the EOI and gets an EOI back, so cuts through the
    // headers and the data are all tried, down to a file of EOI alone.
    for (std::size_t size = 0; size + 2 < file.size(); ++size) {
        ReadScan scan;
        scan.headers.bytes.assign(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(size));
        scan.headers.bytes.insert(scan.headers.bytes.end(), {0xFF, 0xD9});
        EXPECT_FALSE(readThrough(scan)) << size;
    }
}

}  // namespace
}  // namespace pixmora::jpeg
