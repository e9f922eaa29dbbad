#pragma once
// Writes baseline JPEG files of made-up coefficients, for testing the JPEG
// library without an encoder: fixed quantization and Huffman tables, every
// sampling of 1 and 2, and blocks given by a function of where they are, so
// that a picture and any band of its MCU rows are written alike.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace pixmora::jpeg::testing {

struct TestBlock {
    std::int64_t dc = 0;                  // the DC value itself, not the difference
    std::vector<std::pair<int, int>> ac;  // (zero run 0..3, value -1023..1023), in order
};

struct TestJpeg {
    int width = 16, height = 16;
    std::vector<std::pair<int, int>> sampling = {{2, 2}, {1, 1}, {1, 1}};  // (h, v) per component
    // The block `block` of component `component` in the MCU at (row, column).
    std::function<TestBlock(std::uint64_t row, std::uint64_t column, int component, int block)> blockAt;
    bool restartMarkerSegment = false;  // writes a DRI segment before the frame
};

// Pixel rows of one MCU.
int mcuHeight(const TestJpeg& picture);

// The file of rows [firstRow, firstRow + rows) of the picture (firstRow a
// multiple of the MCU height); rows 0: the whole picture.
std::vector<std::uint8_t> writeTestJpeg(const TestJpeg& picture, int firstRow = 0, int rows = 0);

// Blocks of pseudo-random coefficients, the same for the same seed.
TestBlock noiseBlock(std::uint64_t row, std::uint64_t column, int component, int block, std::uint32_t seed);

// A picture of noise blocks of the given size and sampling.
TestJpeg noisePicture(int width, int height, std::vector<std::pair<int, int>> sampling, std::uint32_t seed);

}  // namespace pixmora::jpeg::testing
