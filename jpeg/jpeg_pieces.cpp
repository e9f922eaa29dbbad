#include "jpeg/jpeg_pieces.h"

#include <cmath>
#include <utility>

#include "jpeg/entropy_reader.h"
#include "jpeg/entropy_writer.h"

namespace pixmora::jpeg {

struct JpegCut::State {
    JpegHeaders headers;
    McuLayout layout;
};

JpegCut::JpegCut() : state_(std::make_unique<State>()) {}
JpegCut::JpegCut(JpegCut&&) noexcept = default;
JpegCut& JpegCut::operator=(JpegCut&&) noexcept = default;
JpegCut::~JpegCut() = default;

std::int32_t JpegCut::width() const { return state_->headers.width; }
std::int32_t JpegCut::height() const { return state_->headers.height; }

std::optional<JpegCut> JpegCut::read(std::vector<std::uint8_t> file, double topShare, std::int32_t step) {
    JpegCut cut;
    JpegHeaders& headers = cut.state_->headers;
    const McuLayout& layout = cut.state_->layout;
    headers.bytes = std::move(file);
    if (!readHeaders(headers) || headers.components.size() != 3 || !mcuLayout(headers, cut.state_->layout) ||
        step <= 0 || step % layout.height != 0 || !(topShare > 0 && topShare < 1))
        return std::nullopt;
    cut.cut_ = static_cast<std::int32_t>(std::floor(headers.height * topShare)) / step * step;
    if (cut.cut_ - layout.height <= 0 || cut.cut_ + layout.height >= headers.height) return std::nullopt;
    return cut;
}

JpegPiece JpegCut::topPiece() const {
    JpegPiece top;
    top.rows = cut_ + state_->layout.height;
    top.bytes = state_->headers.bytes;
    setHeight(top.bytes, state_->headers.heightField, top.rows);
    return top;
}

std::optional<JpegPiece> JpegCut::bottomPiece() const {
    const JpegHeaders& headers = state_->headers;
    const McuLayout& layout = state_->layout;
    std::vector<std::uint8_t> data;
    if (!unstuff(headers.bytes, headers.scanStart, data)) return std::nullopt;
    const auto startRow = static_cast<std::uint64_t>((cut_ - layout.height) / layout.height);
    McuReader reader(headers, layout, data);
    if (!reader.skip(startRow * layout.perRow)) return std::nullopt;
    const std::uint64_t start = reader.position();
    const std::vector<std::int64_t> dcBefore = reader.dc();
    std::vector<DcCode> firstDc;
    if (!reader.read(&firstDc)) return std::nullopt;
    // The rest must read through to the padded end, or the piece is refused.
    if (!reader.skip(layout.perRow * (layout.rows - startRow) - 1) || !reader.atPaddedEnd()) return std::nullopt;

    JpegPiece bottom;
    bottom.top = cut_ - layout.height;
    bottom.rows = headers.height - bottom.top;
    Bytes& out = bottom.bytes;
    out.assign(headers.bytes.begin(), headers.bytes.begin() + static_cast<std::ptrdiff_t>(headers.scanStart));
    setHeight(out, headers.heightField, bottom.rows);
    out.reserve(out.size() + data.size() - static_cast<std::size_t>(start / 8) + data.size() / 64 + 64);
    BitWriter writer(out);
    const BitReader& bits = reader.bits();
    std::uint64_t at = start;
    for (std::size_t c = 0; c < firstDc.size(); ++c) {
        writer.copy(bits, at, firstDc[c].start);
        if (!putDc(writer, headers.dc[static_cast<std::size_t>(headers.components[c].dcTable)],
                   dcBefore[c] + firstDc[c].difference))
            return std::nullopt;
        at = firstDc[c].end;
    }
    // The rest of the data as it is, to its end: the rows below are decoded
    // from the very bits the whole file holds. The last byte is filled with 0
    // bits, which is what the decoder reads past the end of the data in the
    // whole file too.
    writer.copy(bits, at, bits.bits());
    writer.finish(false);
    out.push_back(0xFF);
    out.push_back(0xD9);
    return bottom;
}

}  // namespace pixmora::jpeg
