/*
 * Writes baseline JPEG files whose coefficient blocks come from a picture's blockAt, for tests
 * that need known coefficients. writeTestJpeg emits SOI, a quantization table of all 1s, an
 * optional DRI, the frame, one DHT segment holding a fixed DC and a fixed AC table, and the scan
 * header, then codes every block through BitWriter and ends with EOI. Asked for rows from firstRow
 * on, it starts at the MCU row holding firstRow with DC predictions at 0, so a stripe's file
 * carries the whole picture's blocks for those rows. noisePicture's blocks depend only on position
 * and seed.
 */
#include "tests/jpeg/test_jpeg_writer.h"

#include <algorithm>
#include <cstdlib>

#include "jpeg/entropy_writer.h"
#include "jpeg/huffman_table.h"

namespace pixmora::jpeg::testing {
namespace {

// DC sizes 0 to 11, all codes of 4 bits.
std::vector<std::uint8_t> dcCounts() {
    // Twelve codes of length 4 (index 3 is length 4) use 12/16 of the code space.
    std::vector<std::uint8_t> counts(16, 0);
    counts[3] = 12;
    return counts;
}
std::vector<std::uint8_t> dcSymbols() {
    std::vector<std::uint8_t> symbols;
    for (int size = 0; size <= 11; ++size) symbols.push_back(static_cast<std::uint8_t>(size));
    return symbols;
}
// End of block, a run of 16 zeros, and runs 0..3 before sizes 1..10: all codes of 6 bits.
std::vector<std::uint8_t> acSymbols() {
    // Sizes stop at 10 because noiseBlock's AC values stay within ±1023, and runs stop at 3 as its
    // runs do; 2 + 4 × 10 = 42 six-bit codes fit in 64.
    std::vector<std::uint8_t> symbols = {0x00, 0xF0};
    for (int run = 0; run <= 3; ++run)
        for (int size = 1; size <= 10; ++size) symbols.push_back(static_cast<std::uint8_t>(run << 4 | size));
    return symbols;
}
std::vector<std::uint8_t> acCounts() {
    std::vector<std::uint8_t> counts(16, 0);
    counts[5] = static_cast<std::uint8_t>(acSymbols().size());
    return counts;
}

// The length written counts its own two bytes and the body, big-endian, but not the marker.
void putSegment(std::vector<std::uint8_t>& out, std::uint8_t marker, const std::vector<std::uint8_t>& body) {
    out.push_back(0xFF);
    out.push_back(marker);
    const std::size_t length = body.size() + 2;
    out.push_back(static_cast<std::uint8_t>(length >> 8));
    out.push_back(static_cast<std::uint8_t>(length & 0xFF));
    out.insert(out.end(), body.begin(), body.end());
}

// Bits needed for the magnitude: 0 gives 0, 5 gives 3, -1023 gives 10.
int magnitudeSize(std::int64_t value) {
    int size = 0;
    for (std::uint64_t rest = static_cast<std::uint64_t>(std::llabs(value)); rest; rest >>= 1) ++size;
    return size;
}

// Negative values go out as value - 1, whose low bits complement the magnitude: -5 of size 3
// becomes -6, low bits 010; size 0 writes no bits.
void putValue(BitWriter& writer, std::int64_t value, int size) {
    if (size) writer.put(static_cast<std::uint32_t>(value < 0 ? value - 1 : value), size);
}

void putBlock(BitWriter& writer, const HuffmanTable& dc, const HuffmanTable& ac, const TestBlock& block,
              std::int64_t& previous) {
    // The DC is coded as a difference from the same component's previous block, which previous
    // carries between calls.
    const std::int64_t difference = block.dc - previous;
    previous = block.dc;
    const int dcSize = magnitudeSize(difference);
    writer.put(dc.code(static_cast<std::uint8_t>(dcSize)), dc.codeLength(static_cast<std::uint8_t>(dcSize)));
    putValue(writer, difference, dcSize);
    // k is the next coefficient position: pairs (0, x) and (2, y) move it from 1 to 2 to 5; a pair
    // reaching 64 ends the list, and end-of-block is written only while positions remain.
    int k = 1;
    for (const auto& [run, value] : block.ac) {
        if (k + run >= 64) break;
        const int size = magnitudeSize(value);
        const auto symbol = static_cast<std::uint8_t>(run << 4 | size);
        writer.put(ac.code(symbol), ac.codeLength(symbol));
        putValue(writer, value, size);
        k += run + 1;
    }
    if (k < 64) writer.put(ac.code(0), ac.codeLength(0));
}

}  // namespace

int mcuHeight(const TestJpeg& picture) {
    // A single component is coded one 8×8 block per MCU whatever its factors; otherwise 4:2:0
    // gives 16 and 4:2:2 gives 8.
    if (picture.sampling.size() == 1) return 8;
    int v = 1;
    for (const auto& s : picture.sampling) v = std::max(v, s.second);
    return 8 * v;
}

std::vector<std::uint8_t> writeTestJpeg(const TestJpeg& picture, int firstRow, int rows) {
    // rows 0 means through the last row; the frame records rows as the height, so a stripe's file
    // is a picture of its rows alone.
    if (rows == 0) rows = picture.height - firstRow;
    const bool single = picture.sampling.size() == 1;
    int maxH = 1;
    for (const auto& s : picture.sampling) maxH = std::max(maxH, s.first);
    const int mcuWidth = single ? 8 : 8 * maxH, mcuRows = mcuHeight(picture);
    const auto components = static_cast<int>(picture.sampling.size());

    std::vector<std::uint8_t> out = {0xFF, 0xD8};
    std::vector<std::uint8_t> quantization(65, 1);
    quantization[0] = 0;
    putSegment(out, 0xDB, quantization);
    if (picture.restartMarkerSegment) putSegment(out, 0xDD, {0, 4});
    std::vector<std::uint8_t> frame = {8,
                                       static_cast<std::uint8_t>(rows >> 8),
                                       static_cast<std::uint8_t>(rows),
                                       static_cast<std::uint8_t>(picture.width >> 8),
                                       static_cast<std::uint8_t>(picture.width),
                                       static_cast<std::uint8_t>(components)};
    for (int c = 0; c < components; ++c) {
        const auto& [h, v] = picture.sampling[static_cast<std::size_t>(c)];
        frame.insert(frame.end(), {static_cast<std::uint8_t>(c + 1), static_cast<std::uint8_t>(h << 4 | v), 0});
    }
    putSegment(out, 0xC0, frame);
    std::vector<std::uint8_t> tables = {0x00};
    for (const auto& part : {dcCounts(), dcSymbols()}) tables.insert(tables.end(), part.begin(), part.end());
    tables.push_back(0x10);
    for (const auto& part : {acCounts(), acSymbols()}) tables.insert(tables.end(), part.begin(), part.end());
    putSegment(out, 0xC4, tables);
    std::vector<std::uint8_t> scan = {static_cast<std::uint8_t>(components)};
    for (int c = 0; c < components; ++c) scan.insert(scan.end(), {static_cast<std::uint8_t>(c + 1), 0x00});
    scan.insert(scan.end(), {0, 63, 0});
    putSegment(out, 0xDA, scan);

    HuffmanTable dc, ac;
    dc.build(dcCounts().data(), dcSymbols().data(), dcSymbols().size());
    ac.build(acCounts().data(), acSymbols().data(), acSymbols().size());
    BitWriter writer(out);
    std::vector<std::int64_t> previous(static_cast<std::size_t>(components), 0);
    // The first MCU row is the one holding firstRow, and counts round up: 100 rows of 8-row MCUs
    // are 13 MCU rows, 33 pixels of 16-pixel MCUs are 3 per row.
    const std::uint64_t firstMcuRow = static_cast<std::uint64_t>(firstRow / mcuRows);
    const std::uint64_t mcuRowCount = static_cast<std::uint64_t>((rows + mcuRows - 1) / mcuRows);
    const std::uint64_t perRow = static_cast<std::uint64_t>((picture.width + mcuWidth - 1) / mcuWidth);
    for (std::uint64_t row = firstMcuRow; row < firstMcuRow + mcuRowCount; ++row)
        for (std::uint64_t column = 0; column < perRow; ++column)
            for (int c = 0; c < components; ++c) {
                const auto& [h, v] = picture.sampling[static_cast<std::size_t>(c)];
                // An interleaved MCU holds h × v blocks of each component in turn; a
                // single-component scan has one block per MCU.
                const int blocks = single ? 1 : h * v;
                for (int b = 0; b < blocks; ++b)
                    putBlock(writer, dc, ac, picture.blockAt(row, column, c, b), previous[static_cast<std::size_t>(c)]);
            }
    writer.finish();
    out.push_back(0xFF);
    out.push_back(0xD9);
    return out;
}

// Mixes position, component, block index and seed into the state, so equal arguments give equal
// blocks. DC lies in -1023..1023, then 0 to 11 AC pairs follow with runs 0 to 3 and odd values,
// never 0, within ±1023.
TestBlock noiseBlock(std::uint64_t row, std::uint64_t column, int component, int block, std::uint32_t seed) {
    std::uint64_t state = (row * 0x9E3779B97F4A7C15ull) ^ (column * 0xC2B2AE3D27D4EB4Full) ^
                          (static_cast<std::uint64_t>(component * 4 + block) << 56) ^ seed;
    const auto next = [&state] {
        state ^= state >> 33;
        state *= 0xFF51AFD7ED558CCDull;
        state ^= state >> 29;
        return static_cast<std::uint32_t>(state);
    };
    TestBlock result;
    result.dc = static_cast<std::int64_t>(next() % 2047) - 1023;
    const int count = static_cast<int>(next() % 12);
    for (int i = 0; i < count; ++i)
        result.ac.emplace_back(static_cast<int>(next() % 4), (static_cast<int>(next() % 2047) - 1023) | 1);
    return result;
}

TestJpeg noisePicture(int width, int height, std::vector<std::pair<int, int>> sampling, std::uint32_t seed) {
    TestJpeg picture;
    picture.width = width;
    picture.height = height;
    picture.sampling = std::move(sampling);
    picture.blockAt = [seed](std::uint64_t row, std::uint64_t column, int component, int block) {
        return noiseBlock(row, column, component, block, seed);
    };
    return picture;
}

}  // namespace pixmora::jpeg::testing
