#pragma once
// A baseline JPEG file cut into two files of its own kind, to be decoded on
// two threads: the top piece holds the MCU rows down to one row past the cut,
// the bottom piece those from one row before it (its data read through to
// find where those rows begin, each component's first DC there written again
// against 0, since it was written against the block before). Where a piece
// ends, the decoder's upsampling of the colour samples misses the sample row
// beyond, so each piece gives the picture's own pixels only short of its end:
// the rows are taken from the piece that holds them whole.
#include <array>
#include <cstdint>
#include <optional>

#include "base/shared_types.h"

namespace pixmora {

struct JpegPieces {
    struct Piece {
        std::int32_t top = 0;   // the picture row the piece's first row is
        std::int32_t rows = 0;  // rows in the piece
        ByteArray bytes;        // the piece as a JPEG file
    };
    std::int32_t width = 0;
    std::int32_t height = 0;
    // Rows [0, cut) are taken from the top piece, [cut, height) from the bottom one.
    std::int32_t cut = 0;
    std::array<Piece, 2> pieces;
};

// The file cut near its middle at a multiple of `step` rows (itself a
// multiple of the MCU height); none for a file that is not a baseline,
// Huffman-coded, three-component JPEG without restart intervals, or too
// small to cut.
std::optional<JpegPieces> cutJpegInTwo(const ByteArray& file, std::int32_t step);

}  // namespace pixmora
