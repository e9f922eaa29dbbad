// Cutting a file into a top and a bottom piece. The first byte of the input
// places the cut; the rest is the file.
#include <cstddef>
#include <cstdint>

#include "fuzz/targets/fuzz_oracles.h"
#include "jpeg/jpeg_pieces.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace pixmora::jpeg;
    if (size < 1) return 0;
    const double share = (data[0] + 1) / 257.0;
    const std::vector<std::uint8_t> file(data + 1, data + size);
    std::optional<JpegCut> cut = JpegCut::read(file, share, 16);
    if (!cut) return 0;
    const JpegPiece top = cut->topPiece();
    fuzzing::check(top.top == 0 && top.rows > cut->cut() && top.rows < cut->height(), "top piece rows");
    JpegHeaders topHeaders;
    topHeaders.bytes = top.bytes;
    fuzzing::check(readHeaders(topHeaders) && topHeaders.height == top.rows, "the top piece's headers");
    const std::optional<JpegPiece> bottom = cut->bottomPiece();
    if (!bottom) return 0;
    // A bottom piece is made only of a file that reads through, and holds
    // the same coefficients as the file's rows: so the same last DC values.
    const auto whole = fuzzing::readAllMcus(file);
    const auto piece = fuzzing::readAllMcus(bottom->bytes);
    fuzzing::check(whole.has_value(), "a bottom piece of a file that does not read through");
    fuzzing::check(piece.has_value(), "a bottom piece that does not read through");
    fuzzing::check(piece->headers.height == bottom->rows && bottom->top + bottom->rows == cut->height(),
                   "bottom piece rows");
    fuzzing::check(bottom->top < cut->cut(), "the bottom piece begins before the cut");
    fuzzing::check(piece->lastDc == whole->lastDc, "the bottom piece's DC values differ from the file's");
    return 0;
}
