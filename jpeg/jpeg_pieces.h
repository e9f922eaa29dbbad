#pragma once
// A baseline JPEG file cut into two files of its own kind, to be decoded on
// two threads at once. The top piece is the file itself with its height cut
// to one MCU row past the cut: the decoder reads no further, so making it
// costs a copy. The bottom piece holds the MCU rows from one row before the
// cut: the data is read through down to where those rows begin, and each
// component's first DC there is written again against 0, since it was written
// against the block before. Where a piece ends, the decoder's upsampling of
// the colour samples misses the sample row beyond, so each piece gives the
// picture's own pixels only short of its end: the rows are taken from the
// piece that holds them whole.
//
// Making the top piece takes no reading of the data, so one thread can decode
// it while another reads the data and makes the bottom piece.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace pixmora::jpeg {

struct JpegPiece {
    std::int32_t top = 0;             // the picture row the piece's first row is
    std::int32_t rows = 0;            // rows in the piece
    std::vector<std::uint8_t> bytes;  // the piece as a JPEG file
};

class JpegCut {
public:
    // Reads the file's headers and places the cut at `topShare` of the
    // height, down to a multiple of `step` rows (itself a multiple of the MCU
    // height). None for a file that is not a baseline, Huffman-coded,
    // three-component JPEG without restart intervals, or too small to cut.
    static std::optional<JpegCut> read(std::vector<std::uint8_t> file, double topShare, std::int32_t step);

    JpegCut(JpegCut&&) noexcept;
    JpegCut& operator=(JpegCut&&) noexcept;
    ~JpegCut();

    std::int32_t width() const;
    std::int32_t height() const;
    // Rows [0, cut) are taken from the top piece, [cut, height) from the bottom one.
    std::int32_t cut() const { return cut_; }

    JpegPiece topPiece() const;
    // None unless the data holds just the MCUs the headers say, to the end of
    // the file: a piece of a damaged or truncated file could decode
    // differently from the whole file.
    std::optional<JpegPiece> bottomPiece() const;

private:
    struct State;
    JpegCut();
    std::unique_ptr<State> state_;
    std::int32_t cut_ = 0;
};

}  // namespace pixmora::jpeg
