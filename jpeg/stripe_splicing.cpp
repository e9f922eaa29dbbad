/*
 * Checks that stripe files can be joined and joins them. EncodedStripe::read keeps the file in its
 * State and reads it through into a ReadScan. The read flag is set only when the size matches the
 * width and rows it was given. joinStripes takes only stripes whose flag is set. It writes the
 * first stripe's headers with the summed height, then each stripe's data bits in order. After the
 * first stripe, it writes each stripe's first DC codes again, measured against the previous
 * stripe's last DC values. The file ends with EOI.
 */
#include "jpeg/stripe_splicing.h"

#include <utility>

#include "jpeg/entropy_reader.h"
#include "jpeg/entropy_writer.h"

namespace pixmora::jpeg {

struct EncodedStripe::State {
    bool read = false;
    ReadScan scan;
};

EncodedStripe::EncodedStripe() : state_(std::make_unique<State>()) {}
EncodedStripe::EncodedStripe(EncodedStripe&&) noexcept = default;
EncodedStripe& EncodedStripe::operator=(EncodedStripe&&) noexcept = default;
EncodedStripe::~EncodedStripe() = default;

bool EncodedStripe::read(std::vector<std::uint8_t> file, std::int32_t width, std::int32_t rows) {
    // A moved-from stripe has a null state_, so its State is made again here before it can be
    // read.
    if (!state_) state_ = std::make_unique<State>();
    state_->scan.headers.bytes = std::move(file);
    // The flag is stored on failure too, so a failed second read leaves the stripe unread and
    // joinStripes refuses it.
    state_->read =
        readThrough(state_->scan) && state_->scan.headers.width == width && state_->scan.headers.height == rows;
    return state_->read;
}

namespace {

// The headers before the data, with the height of `height`.
Bytes headersWithHeight(const JpegHeaders& headers, std::int32_t height) {
    Bytes own(headers.bytes.begin(), headers.bytes.begin() + static_cast<std::ptrdiff_t>(headers.scanStart));
    setHeight(own, headers.heightField, height);
    return own;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> joinStripes(const std::vector<EncodedStripe>& stripes, std::int32_t height) {
    if (stripes.empty() || height <= 0 || height > 65535) return std::nullopt;
    for (const EncodedStripe& stripe : stripes)
        if (!stripe.state_ || !stripe.state_->read) return std::nullopt;
    const ReadScan& first = stripes.front().state_->scan;
    // Every stripe must have been written with the same headers but its
    // height, and all but the last must end on a whole MCU row.
    Bytes out = headersWithHeight(first.headers, first.headers.height);
    std::int64_t rows = 0;
    for (std::size_t s = 0; s < stripes.size(); ++s) {
        const ReadScan& scan = stripes[s].state_->scan;
        if (scan.headers.scanStart != first.headers.scanStart ||
            scan.headers.heightField != first.headers.heightField ||
            headersWithHeight(scan.headers, first.headers.height) != out)
            return std::nullopt;
        // With an MCU height of 16, a stripe of 48 rows passes and one of 50 is refused, unless it
        // is the last.
        if (s + 1 < stripes.size() && scan.headers.height % scan.layout.height != 0) return std::nullopt;
        rows += scan.headers.height;
    }
    // Stripes of 48, 48 and 30 rows pass only for a height of 126.
    if (rows != height) return std::nullopt;
    setHeight(out, first.headers.heightField, height);
    std::size_t size = out.size() + 2;
    for (const EncodedStripe& stripe : stripes) size += stripe.state_->scan.data.size() + 16;
    out.reserve(size + size / 64);
    BitWriter writer(out);
    for (std::size_t s = 0; s < stripes.size(); ++s) {
        const ReadScan& scan = stripes[s].state_->scan;
        const BitReader reader(scan.data);
        std::uint64_t at = 0;
        // The first stripe's DC codes stay as they are, since at the start of the file the block
        // before counts as 0.
        if (s > 0) {
            const ReadScan& before = stripes[s - 1].state_->scan;
            for (std::size_t c = 0; c < scan.firstDc.size(); ++c) {
                const DcCode& dc = scan.firstDc[c];
                writer.copy(reader, at, dc.start);
                const HuffmanTable& table =
                    scan.headers.dc[static_cast<std::size_t>(scan.headers.components[c].dcTable)];
                // The stripe's difference was coded against 0, so it is the DC value itself. A
                // value of 40 after a last DC of 25 is written as 15. If putDc fails, the whole
                // join fails.
                if (!putDc(writer, table, std::int64_t{dc.difference} - before.lastDc[c])) return std::nullopt;
                at = dc.end;
            }
        }
        // Copying stops at endBit, so the stripe's own padding bits are not carried into the
        // joined data.
        writer.copy(reader, at, scan.endBit);
    }
    writer.finish();
    out.push_back(0xFF);
    out.push_back(0xD9);
    return out;
}

}  // namespace pixmora::jpeg
