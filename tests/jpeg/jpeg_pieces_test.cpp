// A file cut into two pieces: the top piece is the file with a shorter
// height, the bottom piece holds the rows from one MCU row before the cut with
// the same coefficients as the whole file.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "jpeg/entropy_reader.h"
#include "jpeg/jpeg_pieces.h"
#include "tests/jpeg/test_jpeg_writer.h"

namespace pixmora::jpeg {
namespace {

using testing::noisePicture;
using testing::writeTestJpeg;

// Every MCU of the file read (the padding after them is not looked at): its
// DC values at the end, or none.
std::optional<std::vector<std::int64_t>> lastDcValues(const Bytes& file, int& height) {
    ReadScan scan;
    scan.headers.bytes = file;
    if (!readThrough(scan, false)) return std::nullopt;
    height = scan.headers.height;
    return scan.lastDc;
}

TEST(JpegPieces, BottomPieceHoldsTheRowsFromOneMcuRowBeforeTheCut) {
    struct Case {
        int width, height;
        std::vector<std::pair<int, int>> sampling;
        double share;
        int expectedCut;
    };
    const std::vector<Case> cases = {
        {64, 96, {{2, 2}, {1, 1}, {1, 1}}, 0.53, 48},  // 4:2:0
        {33, 100, {{2, 1}, {1, 1}, {1, 1}}, 0.5, 48},  // 4:2:2, odd width, last MCU row partial
        {40, 64, {{1, 2}, {1, 1}, {1, 1}}, 0.55, 32},  // 4:4:0
        {24, 70, {{1, 1}, {1, 1}, {1, 1}}, 0.8, 48},   // 4:4:4
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        const Bytes file = writeTestJpeg(noisePicture(c.width, c.height, c.sampling, 7));
        std::optional<JpegCut> cut = JpegCut::read(file, c.share, 16);
        ASSERT_TRUE(cut);
        EXPECT_EQ(cut->cut(), c.expectedCut);
        const JpegPiece top = cut->topPiece();
        EXPECT_EQ(top.top, 0);
        const int mcuHeight = testing::mcuHeight(noisePicture(1, 1, c.sampling, 0));
        EXPECT_EQ(top.rows, c.expectedCut + mcuHeight);
        const std::optional<JpegPiece> bottom = cut->bottomPiece();
        ASSERT_TRUE(bottom);
        EXPECT_EQ(bottom->top, c.expectedCut - mcuHeight);
        EXPECT_EQ(bottom->rows, c.height - bottom->top);
        // The bottom piece's coefficients are those of the same rows of the
        // whole file: written as a file of those rows alone, the same bytes
        // up to the padding of the last byte.
        const Bytes expected = writeTestJpeg(noisePicture(c.width, c.height, c.sampling, 7), bottom->top);
        int height = 0, wholeHeight = 0;
        EXPECT_EQ(lastDcValues(bottom->bytes, height), lastDcValues(file, wholeHeight));
        EXPECT_EQ(height, bottom->rows);
        // The padding may differ: the whole file's padding bits come along
        // and the last byte is filled with 0 bits.
        ASSERT_GE(bottom->bytes.size(), expected.size());
        ASSERT_LE(bottom->bytes.size(), expected.size() + 1);
        EXPECT_TRUE(std::equal(expected.begin(), expected.end() - 4, bottom->bytes.begin()));
    }
}

TEST(JpegPieces, RefusesWhatCannotBeCut) {
    const auto read = [](const Bytes& file) { return JpegCut::read(file, 0.5, 16); };
    EXPECT_FALSE(read(writeTestJpeg(noisePicture(64, 96, {{1, 1}}, 1))));                  // grey
    EXPECT_FALSE(read(writeTestJpeg(noisePicture(64, 40, {{2, 2}, {1, 1}, {1, 1}}, 1))));  // too short
    EXPECT_FALSE(JpegCut::read(writeTestJpeg(noisePicture(64, 96, {{2, 2}, {1, 1}, {1, 1}}, 1)), 0.5, 8));
    EXPECT_FALSE(JpegCut::read(writeTestJpeg(noisePicture(64, 96, {{2, 2}, {1, 1}, {1, 1}}, 1)), 1.0, 16));
}

TEST(JpegPieces, NoBottomPieceOfATruncatedFile) {
    // A file cut short anywhere in its data, with an EOI put back at the end:
    // the bottom piece could decode differently from the whole file, so it
    // is refused, wherever the file ends.
    const Bytes file = writeTestJpeg(noisePicture(48, 64, {{2, 2}, {1, 1}, {1, 1}}, 3));
    ReadScan whole;
    whole.headers.bytes = file;
    ASSERT_TRUE(readThrough(whole));
    ASSERT_TRUE(JpegCut::read(file, 0.5, 16)->bottomPiece());
    for (std::size_t end = whole.headers.scanStart; end + 2 < file.size(); ++end) {
        Bytes truncated(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(end));
        truncated.insert(truncated.end(), {0xFF, 0xD9});
        std::optional<JpegCut> cut = JpegCut::read(truncated, 0.5, 16);
        ASSERT_TRUE(cut) << end;
        EXPECT_FALSE(cut->bottomPiece()) << end;
    }
}

TEST(JpegPieces, DcValuesBeyondWhatAFileHoldsAreRefused) {
    // Every block steps the DC by the largest difference: past the cut, the
    // first DC of the bottom piece cannot be written against 0.
    testing::TestJpeg picture = noisePicture(64, 96, {{1, 1}, {1, 1}, {1, 1}}, 0);
    picture.blockAt = [](std::uint64_t row, std::uint64_t column, int, int) {
        return testing::TestBlock{static_cast<std::int64_t>((row * 8 + column) * 2047), {}};
    };
    std::optional<JpegCut> cut = JpegCut::read(writeTestJpeg(picture), 0.5, 16);
    ASSERT_TRUE(cut);
    EXPECT_FALSE(cut->bottomPiece());
}

TEST(JpegPieces, DcSumsOfAHugePictureDoNotOverflow) {
    // 65528 × 2000 grey pixels, every block 2047 above the one before: the
    // running sum passes 2^31 long before the end.
    testing::TestJpeg picture = noisePicture(65528, 2000, {{1, 1}}, 0);
    picture.blockAt = [](std::uint64_t row, std::uint64_t column, int, int) {
        return testing::TestBlock{static_cast<std::int64_t>((row * 8191 + column + 1) * 2047), {}};
    };
    ReadScan scan;
    scan.headers.bytes = writeTestJpeg(picture);
    ASSERT_TRUE(readThrough(scan));
    ASSERT_EQ(scan.lastDc.size(), 1u);
    EXPECT_EQ(scan.lastDc[0], std::int64_t{8191} * 250 * 2047);
}

}  // namespace
}  // namespace pixmora::jpeg
