#include "formats/picture_header.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string_view>

#include "formats/byte_reading.h"

namespace pixmora::formats {
namespace {

std::optional<PictureSize> sizeOf(std::uint32_t width, std::uint32_t height) {
    if (width == 0 || height == 0) return std::nullopt;
    return PictureSize{width, height};
}

// Where the first frame header's segment begins (at its length field): the
// markers are walked segment by segment up to the first start-of-frame (SOF0
// to SOF15, except DHT, JPG and DAC that share the range); the scan or the
// end of the bytes ends the walk with nothing. The length field is there.
std::optional<std::size_t> jpegFrameAt(Bytes b) {
    std::size_t at = 2;
    while (at + 1 < b.size()) {
        if (b[at] != 0xFF) return std::nullopt;
        const std::uint8_t marker = b[at + 1];
        at += 2;
        if (marker == 0xFF) {  // a fill byte before the marker
            --at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) continue;  // no length follows
        if (marker == 0xD9 || marker == 0xDA || at + 2 > b.size()) return std::nullopt;
        const std::uint32_t length = big16(b, at);
        if (length < 2) return std::nullopt;
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) return at;
        at += length;
    }
    return std::nullopt;
}

// The frame header's size.
std::optional<PictureSize> jpegSize(Bytes b) {
    const std::optional<std::size_t> at = jpegFrameAt(b);
    if (!at || big16(b, *at) < 7 || *at + 7 > b.size()) return std::nullopt;
    return sizeOf(big16(b, *at + 5), big16(b, *at + 3));
}

std::optional<PictureSize> pngSize(Bytes b) {
    if (b.size() < 24 || !startsWith(b, 12, "IHDR")) return std::nullopt;
    const std::uint32_t width = big32(b, 16), height = big32(b, 20);
    // The format allows at most 2^31 - 1 in either direction.
    if (width > 0x7FFFFFFF || height > 0x7FFFFFFF) return std::nullopt;
    return sizeOf(width, height);
}

std::optional<PictureSize> gifSize(Bytes b) {
    if (b.size() < 10) return std::nullopt;
    return sizeOf(little16(b, 6), little16(b, 8));
}

// The info header's size: a 12-byte core header holds 16-bit sizes, the
// larger ones 32-bit sizes, the height negative for rows stored top down.
std::optional<PictureSize> bmpSize(Bytes b) {
    if (b.size() < 18) return std::nullopt;
    const std::uint32_t headerSize = little32(b, 14);
    if (headerSize == 12) {
        if (b.size() < 22) return std::nullopt;
        return sizeOf(little16(b, 18), little16(b, 20));
    }
    if (headerSize < 40 || b.size() < 26) return std::nullopt;
    const auto width = static_cast<std::int32_t>(little32(b, 18));
    const auto height = static_cast<std::int32_t>(little32(b, 22));
    if (width <= 0 || height == 0 || height == INT32_MIN) return std::nullopt;
    return sizeOf(static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height < 0 ? -height : height));
}

// An ISO media file ("ftyp" box): HEIF (HEIC) or AVIF by its brands.
PictureFormat isoMediaFormat(Bytes b) {
    if (!startsWith(b, 4, "ftyp") || b.size() < 12) return PictureFormat::unknown;
    const std::size_t boxEnd = std::min<std::size_t>(big32(b, 0), b.size());
    bool heif = false;
    // The major brand at 8, then the compatible brands from 16 to the box's end.
    for (std::size_t at = 8; at + 4 <= boxEnd; at += at == 8 ? 8 : 4) {
        if (startsWith(b, at, "avif") || startsWith(b, at, "avis")) return PictureFormat::avif;
        for (std::string_view brand : {"heic", "heix", "hevc", "hevx", "heim", "heis", "mif1", "msf1"})
            if (startsWith(b, at, brand)) heif = true;
    }
    return heif ? PictureFormat::heif : PictureFormat::unknown;
}

// A text file whose first tag is an XML declaration or an <svg> element, with
// <svg in its first kilobytes.
bool looksLikeSvg(Bytes b) {
    std::size_t at = startsWith(b, 0, "\xEF\xBB\xBF") ? 3 : 0;
    while (at < b.size() && (b[at] == ' ' || b[at] == '\t' || b[at] == '\r' || b[at] == '\n')) ++at;
    if (!startsWith(b, at, "<svg") && !startsWith(b, at, "<?xml")) return false;
    const std::string_view text(reinterpret_cast<const char*>(b.data()), std::min<std::size_t>(b.size(), 4096));
    return text.find("<svg") != std::string_view::npos;
}

bool isWmf(Bytes b) {
    if (startsWith(b, 0, "\xD7\xCD\xC6\x9A")) return true;  // with the placeable header
    if (b.size() < 6) return false;
    const std::uint32_t type = little16(b, 0), headerWords = little16(b, 2), version = little16(b, 4);
    return (type == 1 || type == 2) && headerWords == 9 && (version == 0x0100 || version == 0x0300);
}

PictureFormat formatOf(Bytes b) {
    if (startsWith(b, 0, "\xFF\xD8\xFF")) return PictureFormat::jpeg;
    if (startsWith(b, 0, "\x89PNG\r\n\x1A\n")) return PictureFormat::png;
    if (startsWith(b, 0, "GIF87a") || startsWith(b, 0, "GIF89a")) return PictureFormat::gif;
    if (startsWith(b, 0, "BM") && b.size() >= 18) return PictureFormat::bmp;
    if (startsWith(b, 0, std::string_view("II*\0", 4)) || startsWith(b, 0, std::string_view("MM\0*", 4)))
        return PictureFormat::tiff;
    if (startsWith(b, 0, std::string_view("\0\0\1\0", 4)) && b.size() >= 6 && little16(b, 4) > 0)
        return PictureFormat::icon;
    if (b.size() >= 44 && little32(b, 0) == 1 && startsWith(b, 40, " EMF")) return PictureFormat::emf;
    if (isWmf(b)) return PictureFormat::wmf;
    if (startsWith(b, 0, "RIFF") && startsWith(b, 8, "WEBP")) return PictureFormat::webp;
    if (const PictureFormat iso = isoMediaFormat(b); iso != PictureFormat::unknown) return iso;
    if (startsWith(b, 0, "\xFF\x0A") || startsWith(b, 0, std::string_view("\0\0\0\x0CJXL \r\n\x87\n", 12)))
        return PictureFormat::jpegXl;
    if (startsWith(b, 0, std::string_view("\0\0\0\x0CjP  \r\n\x87\n", 12)) || startsWith(b, 0, "\xFF\x4F\xFF\x51"))
        return PictureFormat::jpeg2000;
    if (startsWith(b, 0, "8BPS")) return PictureFormat::psd;
    if (startsWith(b, 0, "%PDF-")) return PictureFormat::pdf;
    if (looksLikeSvg(b)) return PictureFormat::svg;
    return PictureFormat::unknown;
}

}  // namespace

PictureHeader readPictureHeader(std::span<const std::uint8_t> bytes) {
    const Bytes b = bytes.first(std::min(bytes.size(), kPictureHeaderBytes));
    PictureHeader header{.format = formatOf(b), .size = std::nullopt};
    switch (header.format) {
    case PictureFormat::jpeg: header.size = jpegSize(b); break;
    case PictureFormat::png: header.size = pngSize(b); break;
    case PictureFormat::gif: header.size = gifSize(b); break;
    case PictureFormat::bmp: header.size = bmpSize(b); break;
    default: break;
    }
    return header;
}

bool isJpegWithoutFrame(Bytes bytes) {
    if (!startsWith(bytes, 0, "\xFF\xD8\xFF")) return false;
    const std::optional<std::size_t> at = jpegFrameAt(bytes);
    return !at || *at + big16(bytes, *at) > bytes.size();
}

bool systemReads(PictureFormat format) {
    switch (format) {
    case PictureFormat::jpeg:
    case PictureFormat::png:
    case PictureFormat::gif:
    case PictureFormat::bmp:
    case PictureFormat::tiff:
    case PictureFormat::icon:
    case PictureFormat::emf:
    case PictureFormat::wmf: return true;
    default: return false;
    }
}

std::string_view formatName(PictureFormat format) {
    switch (format) {
    case PictureFormat::unknown: return {};
    case PictureFormat::jpeg: return "JPEG";
    case PictureFormat::png: return "PNG";
    case PictureFormat::gif: return "GIF";
    case PictureFormat::bmp: return "BMP";
    case PictureFormat::tiff: return "TIFF";
    case PictureFormat::icon: return "ICO";
    case PictureFormat::emf: return "EMF";
    case PictureFormat::wmf: return "WMF";
    case PictureFormat::webp: return "WebP";
    case PictureFormat::heif: return "HEIC/HEIF";
    case PictureFormat::avif: return "AVIF";
    case PictureFormat::jpegXl: return "JPEG XL";
    case PictureFormat::jpeg2000: return "JPEG 2000";
    case PictureFormat::psd: return "Photoshop（PSD）";
    case PictureFormat::pdf: return "PDF";
    case PictureFormat::svg: return "SVG";
    }
    return {};
}

}  // namespace pixmora::formats
