#include "jpeg/jpeg_headers.h"

namespace pixmora::jpeg {
namespace {

constexpr std::uint8_t kSof0 = 0xC0, kDht = 0xC4, kSos = 0xDA;

std::uint16_t bigEndian(const Bytes& bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] << 8 | bytes[at + 1]);
}

// A marker this reader refuses: another frame type or coding (SOF1 to SOF15,
// DAC), restart intervals (DRI, RSTn), markers without a length (SOI, EOI,
// TEM) and fill bytes.
bool refused(std::uint8_t marker) {
    return (marker >= 0xC1 && marker <= 0xCF && marker != kDht) || marker == 0xDD ||
           (marker >= 0xD0 && marker <= 0xD9) || marker == 0x01 || marker == 0xFF;
}

// The frame header (SOF0) whose body is bytes [body, end).
bool readFrame(JpegHeaders& headers, std::size_t body, std::size_t end) {
    const Bytes& b = headers.bytes;
    if (end - body < 6 || b[body] != 8) return false;
    const int count = b[body + 5];
    if ((count != 1 && count != 3) || end - body != 6u + 3u * static_cast<std::size_t>(count)) return false;
    headers.heightField = body + 1;
    headers.height = bigEndian(b, body + 1);
    headers.width = bigEndian(b, body + 3);
    headers.components.assign(static_cast<std::size_t>(count), {});
    for (std::size_t c = 0; c < headers.components.size(); ++c) {
        const std::uint8_t sampling = b[body + 7 + 3 * c];
        headers.components[c].horizontal = sampling >> 4;
        headers.components[c].vertical = sampling & 15;
    }
    return true;
}

// The Huffman tables (DHT) in bytes [body, end): each is a class and id byte,
// 16 counts and as many symbols as the counts add up to.
bool readTables(JpegHeaders& headers, std::size_t body, std::size_t end) {
    const Bytes& b = headers.bytes;
    for (std::size_t t = body; t < end;) {
        if (end - t < 17) return false;
        const int kind = b[t] >> 4, id = b[t] & 15;
        if (kind > 1 || id > 3) return false;
        HuffmanTable& table =
            kind == 0 ? headers.dc[static_cast<std::size_t>(id)] : headers.ac[static_cast<std::size_t>(id)];
        // The symbols begin 17 bytes in, which may be the segment's end.
        if (!table.build(b.data() + t + 1, b.data() + t + 17, end - (t + 17))) return false;
        t += 17 + table.symbolCount();
    }
    return true;
}

// The scan header (SOS) in bytes [body, end): every component of the frame,
// in the frame's order, with its tables, and the whole spectrum at once.
bool readScan(JpegHeaders& headers, std::size_t frameComponents, std::size_t body, std::size_t end) {
    const Bytes& b = headers.bytes;
    const std::size_t count = headers.components.size();
    if (end - body != 4 + 2 * count || b[body] != count) return false;
    for (std::size_t c = 0; c < count; ++c) {
        // The scan names its components by the ids the frame gave them.
        if (b[body + 1 + 2 * c] != b[frameComponents + 3 * c]) return false;
        ScanComponent& component = headers.components[c];
        component.dcTable = b[body + 2 + 2 * c] >> 4;
        component.acTable = b[body + 2 + 2 * c] & 15;
        if (component.dcTable > 3 || component.acTable > 3) return false;
    }
    const std::size_t spectral = body + 1 + 2 * count;
    return b[spectral] == 0 && b[spectral + 1] == 63 && b[spectral + 2] == 0;
}

}  // namespace

bool readHeaders(JpegHeaders& headers) {
    const Bytes& b = headers.bytes;
    if (b.size() < 4 || b[0] != 0xFF || b[1] != 0xD8 || b[b.size() - 2] != 0xFF || b[b.size() - 1] != 0xD9)
        return false;
    std::size_t frameComponents = 0;  // where the frame's component list begins; 0: no frame yet
    for (std::size_t at = 2; b.size() - at >= 4;) {
        if (b[at] != 0xFF) return false;
        const std::uint8_t marker = b[at + 1];
        const std::size_t length = bigEndian(b, at + 2);
        if (refused(marker) || length < 2 || length > b.size() - at - 2) return false;
        const std::size_t body = at + 4, end = at + 2 + length;
        if (marker == kSof0) {
            if (frameComponents || !readFrame(headers, body, end)) return false;
            frameComponents = body + 6;
        } else if (marker == kDht) {
            if (!readTables(headers, body, end)) return false;
        } else if (marker == kSos) {
            if (!frameComponents || !readScan(headers, frameComponents, body, end)) return false;
            headers.scanStart = end;
            return true;
        }
        at = end;
    }
    return false;
}

void setHeight(Bytes& bytes, std::size_t heightField, std::int32_t height) {
    bytes.at(heightField) = static_cast<std::uint8_t>(height >> 8);
    bytes.at(heightField + 1) = static_cast<std::uint8_t>(height & 0xFF);
}

}  // namespace pixmora::jpeg
