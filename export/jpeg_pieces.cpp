/*
 * Cuts a three-component baseline JPEG at an MCU-row boundary into two JPEG files that decode
 * alone. read checks the file and fixes the cut row. topPiece is the whole file with a lower SOF
 * height. bottomPiece starts one MCU row above the cut, with each component's first DC rewritten
 * as an absolute value.
 */
#include "export/jpeg_pieces.h"

#include <cmath>
#include <utility>
#include <vector>

namespace pixmora {

std::optional<JpegCut> JpegCut::read(ByteArray file, double topShare, std::int32_t step) {
    JpegCut cut;
    cut.scan_.bytes = std::move(file);
    jpeg::JpegScan& scan = cut.scan_;
    if (!jpeg::readHeaders(scan) || scan.components.size() != 3 || !jpeg::mcuLayout(scan, cut.layout_) || step <= 0 ||
        step % cut.layout_.height != 0 || !(topShare > 0 && topShare < 1))
        return std::nullopt;
    // The cut is rounded down to a multiple of step: height 1000, topShare 0.5 and step 16 give
    // 500 / 16 * 16 = 496.
    cut.cut_ = static_cast<std::int32_t>(std::floor(scan.height * topShare)) / step * step;
    const std::int32_t mcuHeight = cut.layout_.height;
    // Each piece needs an MCU row past the cut: with 16-row MCUs and cut 496, the top holds 512
    // rows and the bottom starts at row 480.
    if (cut.cut_ - mcuHeight <= 0 || cut.cut_ + mcuHeight >= scan.height) return std::nullopt;
    return cut;
}

JpegPiece JpegCut::topPiece() const {
    JpegPiece top;
    top.rows = cut_ + layout_.height;
    top.bytes = scan_.bytes;
    jpeg::setHeight(top.bytes, scan_.heightField, top.rows);
    return top;
}

std::optional<JpegPiece> JpegCut::bottomPiece() const {
    std::vector<std::uint8_t> data;
    if (!jpeg::unstuff(scan_.bytes, scan_.scanStart, data)) return std::nullopt;
    const std::int32_t mcuHeight = layout_.height;
    // This counts the MCUs before row cut - mcuHeight: (496 - 16) / 16 = 30 MCU rows, times
    // perRow.
    const std::uint64_t startMcu = static_cast<std::uint64_t>((cut_ - mcuHeight) / mcuHeight) * layout_.perRow;
    jpeg::McuReader reader(scan_, data, layout_);
    for (std::uint64_t mcu = 0; mcu < startMcu; ++mcu)
        if (!reader.read()) return std::nullopt;
    const std::uint64_t start = reader.bits.position;
    // These are the DC predictors before the bottom piece's first MCU; adding each first
    // difference gives that component's absolute DC.
    const std::vector<int> dcBefore = reader.dc;
    std::vector<jpeg::JpegScan::FirstDc> firstDc;
    if (!reader.read(&firstDc)) return std::nullopt;

    JpegPiece bottom;
    bottom.top = cut_ - mcuHeight;
    bottom.rows = scan_.height - bottom.top;
    ByteArray& out = bottom.bytes;
    out.assign(scan_.bytes.begin(), scan_.bytes.begin() + static_cast<std::ptrdiff_t>(scan_.scanStart));
    jpeg::setHeight(out, scan_.heightField, bottom.rows);
    out.reserve(out.size() + data.size() - static_cast<std::size_t>(start / 8) + data.size() / 64 + 64);
    jpeg::BitWriter writer(out);
    const jpeg::BitReader bits(data);
    std::uint64_t at = start;
    // Only each component's first DC code is replaced; the bits between those codes are copied as
    // they are.
    for (std::size_t c = 0; c < firstDc.size(); ++c) {
        writer.copy(bits, at, firstDc[c].start);
        if (!jpeg::putDc(writer, scan_.dc[scan_.components[c].dcTable], dcBefore[c] + firstDc[c].value))
            return std::nullopt;
        at = firstDc[c].end;
    }
    // The rest of the data as it is, to its end: the rows below are decoded
    // from the very bits the whole file holds. The last byte is filled with 0
    // bits, which is what the decoder reads past the end of the data in the
    // whole file too.
    writer.copy(bits, at, bits.bits());
    writer.finish(0);
    out.push_back(0xFF);
    out.push_back(0xD9);
    return bottom;
}

}  // namespace pixmora
