#include "export/jpeg_pieces.h"

#include <vector>

#include "export/jpeg_scan.h"

namespace pixmora {
namespace {

// The headers with the piece's height, the data from bit `from` to bit `to`,
// each component's first DC (when given) written again as its value.
ByteArray pieceFile(const jpeg::JpegScan& scan, std::int32_t rows, std::uint64_t from, std::uint64_t to,
                    const std::vector<jpeg::JpegScan::FirstDc>& firstDc, const std::vector<int>& dcBefore) {
    ByteArray out(scan.bytes.begin(), scan.bytes.begin() + static_cast<std::ptrdiff_t>(scan.scanStart));
    out[scan.heightField] = static_cast<std::uint8_t>(rows >> 8);
    out[scan.heightField + 1] = static_cast<std::uint8_t>(rows & 0xFF);
    out.reserve(out.size() + static_cast<std::size_t>((to - from) / 8) + 64);
    jpeg::BitWriter writer(out);
    const jpeg::BitReader reader(scan.data);
    std::uint64_t at = from;
    for (std::size_t c = 0; c < firstDc.size(); ++c) {
        writer.copy(reader, at, firstDc[c].start);
        if (!jpeg::putDc(writer, scan.dc[scan.components[c].dcTable], dcBefore[c] + firstDc[c].value)) return {};
        at = firstDc[c].end;
    }
    writer.copy(reader, at, to);
    writer.finish();
    out.push_back(0xFF);
    out.push_back(0xD9);
    return out;
}

}  // namespace

std::optional<JpegPieces> cutJpegInTwo(const ByteArray& file, std::int32_t step) {
    jpeg::JpegScan scan;
    scan.bytes = file;
    jpeg::McuLayout layout;
    if (!jpeg::readHeaders(scan) || scan.components.size() != 3 || !jpeg::mcuLayout(scan, layout) ||
        step % layout.height != 0 || !jpeg::unstuff(scan))
        return std::nullopt;
    const std::int32_t cut = scan.height / 2 / step * step;
    const std::int32_t mcuHeight = layout.height;
    if (cut - mcuHeight <= 0 || cut + mcuHeight >= scan.height) return std::nullopt;
    const std::uint64_t bottomStartMcu = static_cast<std::uint64_t>((cut - mcuHeight) / mcuHeight) * layout.perRow;
    const std::uint64_t topEndMcu = static_cast<std::uint64_t>((cut + mcuHeight) / mcuHeight) * layout.perRow;
    jpeg::McuReader reader(scan, layout);
    std::uint64_t bottomStart = 0, topEnd = 0;
    std::vector<int> dcBefore;
    std::vector<jpeg::JpegScan::FirstDc> firstDc;
    const std::uint64_t mcus = layout.perRow * layout.rows;
    for (std::uint64_t mcu = 0; mcu < mcus; ++mcu) {
        if (mcu == bottomStartMcu) {
            bottomStart = reader.bits.position;
            dcBefore = reader.dc;
        }
        if (mcu == topEndMcu) topEnd = reader.bits.position;
        if (!reader.read(mcu == bottomStartMcu ? &firstDc : nullptr)) return std::nullopt;
    }
    if (!reader.atPaddedEnd()) return std::nullopt;

    JpegPieces result;
    result.width = scan.width;
    result.height = scan.height;
    result.cut = cut;
    JpegPieces::Piece& top = result.pieces[0];
    top.rows = cut + mcuHeight;
    top.bytes = pieceFile(scan, top.rows, 0, topEnd, {}, {});
    JpegPieces::Piece& bottom = result.pieces[1];
    bottom.top = cut - mcuHeight;
    bottom.rows = scan.height - bottom.top;
    bottom.bytes = pieceFile(scan, bottom.rows, bottomStart, reader.bits.position, firstDc, dcBefore);
    if (top.bytes.empty() || bottom.bytes.empty()) return std::nullopt;
    return result;
}

}  // namespace pixmora
