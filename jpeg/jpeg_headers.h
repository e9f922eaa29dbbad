#pragma once
// The markers of a baseline JPEG file up to its one scan. Only what cutting
// and joining entropy-coded data needs is read, and only files it can handle
// are taken: baseline, Huffman-coded, 8-bit samples, one or three components,
// one interleaved scan of all of them, no restart intervals, and the file
// ending in EOI. Everything else is refused, and the caller takes the plain
// way instead.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "jpeg/huffman_table.h"

namespace pixmora::jpeg {

using Bytes = std::vector<std::uint8_t>;

struct ScanComponent {
    int horizontal = 1, vertical = 1;  // sampling factors
    int dcTable = 0, acTable = 0;
};

// A JPEG file with the headers of its one scan.
struct JpegHeaders {
    Bytes bytes;
    std::size_t heightField = 0;  // where the frame's height is
    std::size_t scanStart = 0;    // the first byte of entropy-coded data
    std::vector<ScanComponent> components;
    std::array<HuffmanTable, 4> dc, ac;
    int width = 0, height = 0;
};

// Reads the markers of `headers.bytes` up to the scan; false for a file that
// is not of the kind described above.
bool readHeaders(JpegHeaders& headers);

// Writes a picture height (1 to 65535) into the frame header at `heightField`.
void setHeight(Bytes& bytes, std::size_t heightField, std::int32_t height);

}  // namespace pixmora::jpeg
