/*
 * Checks readPictureHeader, isJpegWithoutFrame, systemReads and formatName against headers built
 * in memory. Small builders write each format's leading bytes with the putBig and putLittle
 * helpers, which append to a std::string that bytesOf then turns into the byte vector the readers
 * take. A table pairs each header with the format and size it should give, where a zero width
 * means no size. Other tests cut a JPEG header at every length to check that the walk stays inside
 * the bytes it is given and reports a size only once both size fields are there.
 */
#include "formats/picture_header.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace pixmora::formats {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Headers are built up as text, then taken as bytes.
Bytes bytesOf(std::string_view text) { return Bytes(text.begin(), text.end()); }
// A literal whole, its zero bytes included.
template <std::size_t N>
Bytes bytesOf(const char (&text)[N]) {
    // N - 1 drops the literal's closing zero but keeps any zero bytes inside it, which a plain
    // const char* would stop at.
    return bytesOf(std::string_view(text, N - 1));
}

// Only the low eight bits of v are kept, so the wider writers can pass shifted values without
// masking them.
void putByte(std::string& b, std::uint32_t v) { b += static_cast<char>(v & 0xFF); }
void putBig16(std::string& b, std::uint32_t v) {
    putByte(b, v >> 8);
    putByte(b, v);
}
void putBig32(std::string& b, std::uint32_t v) {
    putBig16(b, v >> 16);
    putBig16(b, v);
}
void putLittle16(std::string& b, std::uint32_t v) {
    putByte(b, v);
    putByte(b, v >> 8);
}
void putLittle32(std::string& b, std::uint32_t v) {
    putLittle16(b, v);
    putLittle16(b, v >> 16);
}

Bytes pngHeader(std::uint32_t width, std::uint32_t height) {
    // The length 16 is passed because the literal holds zero bytes: the eight-byte PNG signature,
    // then the IHDR chunk's four-byte length and its type, so width and height follow at offsets
    // 16 and 20 as big-endian words.
    std::string b("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR", 16);
    putBig32(b, width);
    putBig32(b, height);
    return bytesOf(b);
}

// SOI, an APP1 segment of `appLength` bytes, a DQT, then a frame header
// (`frameMarker`) of the size.
Bytes jpegHeader(std::uint8_t frameMarker, std::uint32_t width, std::uint32_t height, std::size_t appLength = 16) {
    std::string b("\xFF\xD8\xFF\xE1");
    // A segment's length counts its own two length bytes, hence appLength + 2; with the default 16
    // the field holds 18.
    putBig16(b, static_cast<std::uint32_t>(appLength + 2));
    b.append(appLength, 'E');
    b += "\xFF\xFF\xDB";  // a fill byte before DQT
    putBig16(b, 67);
    b.append(65, '\1');
    putByte(b, 0xFF);
    putByte(b, frameMarker);
    // 17 = 2 length bytes + 1 precision byte + 2 height + 2 width + 10 further bytes; height is
    // written before width.
    putBig16(b, 17);
    putByte(b, 8);
    putBig16(b, height);
    putBig16(b, width);
    b.append(10, '\x11');
    return bytesOf(b);
}

Bytes bmpHeader(std::uint32_t headerSize, std::int32_t width, std::int32_t height) {
    std::string b("BM");
    // Pads to the 14-byte file header, so the info header's size field starts at offset 14.
    b.resize(14, '\0');
    putLittle32(b, headerSize);
    // A 12-byte core header stores 16-bit width and height; every other size here gets signed
    // 32-bit fields, which is how the negative width and height cases reach the reader.
    if (headerSize == 12) {
        putLittle16(b, static_cast<std::uint32_t>(width));
        putLittle16(b, static_cast<std::uint32_t>(height));
    } else {
        putLittle32(b, static_cast<std::uint32_t>(width));
        putLittle32(b, static_cast<std::uint32_t>(height));
    }
    b.append(24, '\0');
    return bytesOf(b);
}

Bytes gifHeader(std::uint32_t width, std::uint32_t height) {
    std::string b("GIF89a");
    putLittle16(b, width);
    putLittle16(b, height);
    // The six-byte signature and two 16-bit sizes make ten bytes, padded with zeros to 13.
    b.resize(13, '\0');
    return bytesOf(b);
}

Bytes isoMedia(std::string_view major, std::string_view compatible) {
    std::string b;
    // The box size covers the size field, the type, the four-byte major brand, four zero bytes and
    // the compatible list; for "mif1heic" it is 24. Only a four-character major keeps that count
    // right.
    putBig32(b, static_cast<std::uint32_t>(16 + compatible.size()));
    b += "ftyp";
    b += major;
    b.append(4, '\0');
    b += compatible;
    return bytesOf(b);
}

struct Case {
    const char* name;
    Bytes bytes;
    PictureFormat format;
    std::uint32_t width = 0, height = 0;  // 0: no size read
};

TEST(PictureHeader, TellsFormatsAndSizesApart) {
    // A 44-byte header record with type 1 in its first byte and the four signature bytes at
    // offsets 40 to 43; the rest stays zero.
    Bytes emf(44, 0);
    emf[0] = 1;
    emf[40] = ' ', emf[41] = 'E', emf[42] = 'M', emf[43] = 'F';
    Bytes truncatedJpeg = jpegHeader(0xC0, 640, 480);
    // With appLength 16 the header is 111 bytes; 97 remain, which ends just after the precision
    // byte and before the height.
    truncatedJpeg.resize(truncatedJpeg.size() - 14);  // cut inside the frame header
    const Case cases[] = {
        {"baseline JPEG", jpegHeader(0xC0, 6000, 4000), PictureFormat::jpeg, 6000, 4000},
        {"progressive JPEG behind a 60000-byte EXIF block", jpegHeader(0xC2, 123, 45, 60000), PictureFormat::jpeg, 123,
         45},
        {"JPEG cut in its frame header", truncatedJpeg, PictureFormat::jpeg},
        {"JPEG with its height left to a DNL marker", jpegHeader(0xC0, 640, 0), PictureFormat::jpeg},
        {"PNG", pngHeader(100000, 100000), PictureFormat::png, 100000, 100000},
        {"PNG whose width is past the format's limit", pngHeader(0x80000000, 2), PictureFormat::png},
        {"PNG of the signature alone", bytesOf("\x89PNG\r\n\x1A\n"), PictureFormat::png},
        {"GIF", gifHeader(320, 200), PictureFormat::gif, 320, 200},
        {"BMP, bottom-up", bmpHeader(40, 31, 17), PictureFormat::bmp, 31, 17},
        {"BMP, top-down", bmpHeader(124, 31, -17), PictureFormat::bmp, 31, 17},
        {"BMP, core header", bmpHeader(12, 9, 8), PictureFormat::bmp, 9, 8},
        {"BMP of a negative width", bmpHeader(40, -5, 5), PictureFormat::bmp},
        {"BMP of the lowest height", bmpHeader(40, 5, INT32_MIN), PictureFormat::bmp},
        {"TIFF, Intel order", bytesOf(std::string_view("II*\0\x08\0\0\0", 8)), PictureFormat::tiff},
        {"TIFF, Motorola order", bytesOf(std::string_view("MM\0*\0\0\0\x08", 8)), PictureFormat::tiff},
        {"icon", bytesOf(std::string_view("\0\0\1\0\1\0", 6)), PictureFormat::icon},
        {"EMF", emf, PictureFormat::emf},
        {"placeable WMF", bytesOf("\xD7\xCD\xC6\x9A\0\0"), PictureFormat::wmf},
        {"WebP", bytesOf("RIFF\x10\0\0\0WEBPVP8 "), PictureFormat::webp},
        {"RIFF that is not WebP (a WAVE file)", bytesOf("RIFF\x10\0\0\0WAVEfmt "), PictureFormat::unknown},
        {"HEIC", isoMedia("heic", "mif1heic"), PictureFormat::heif},
        {"AVIF named as a compatible brand", isoMedia("mif1", "miafavif"), PictureFormat::avif},
        {"MP4 video", isoMedia("isom", "isomavc1"), PictureFormat::unknown},
        {"JPEG XL codestream", bytesOf("\xFF\x0A\xFA"), PictureFormat::jpegXl},
        {"JPEG 2000", bytesOf(std::string_view("\0\0\0\x0CjP  \r\n\x87\n", 12)), PictureFormat::jpeg2000},
        {"Photoshop", bytesOf("8BPS\0\1"), PictureFormat::psd},
        {"PDF", bytesOf("%PDF-1.7\n"), PictureFormat::pdf},
        {"SVG behind an XML declaration", bytesOf("\xEF\xBB\xBF <?xml version=\"1.0\"?>\n<svg width=\"4\"/>"),
         PictureFormat::svg},
        {"other XML", bytesOf("<?xml version=\"1.0\"?><note/>"), PictureFormat::unknown},
        {"plain text", bytesOf("hello, world\n"), PictureFormat::unknown},
        {"an empty file", Bytes{}, PictureFormat::unknown},
        {"a single 0xFF", Bytes{0xFF}, PictureFormat::unknown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PictureHeader header = readPictureHeader(c.bytes);
        EXPECT_EQ(header.format, c.format);
        const PictureSize none{};
        const PictureSize size = header.size.value_or(none);
        // A case with width 0 expects no size at all, and value_or then lets the width and height
        // checks compare zeros.
        EXPECT_EQ(header.size.has_value(), c.width != 0);
        EXPECT_EQ(size.width, c.width);
        EXPECT_EQ(size.height, c.height);
    }
}

TEST(PictureHeader, EveryShortenedJpegHeaderIsReadWithinItsBytes) {
    // Cut at every length, the walk never reads past the end and finds the
    // size only once the whole frame header's size fields are there.
    const Bytes whole = jpegHeader(0xC1, 77, 66);
    // For this 111-byte header the size fields end at 101, so lengths 101 to 111 give a size and 0
    // to 100 do not.
    const std::size_t sizeFieldsEnd = whole.size() - 10;  // ten bytes of components follow them
    for (std::size_t length = 0; length <= whole.size(); ++length) {
        const Bytes part(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
        const PictureHeader header = readPictureHeader(part);
        EXPECT_EQ(header.size.has_value(), length >= sizeFieldsEnd) << length;
    }
}

TEST(PictureHeader, AJpegWithoutAWholeFrameHeaderIsToldApart) {
    const Bytes whole = jpegHeader(0xC0, 77, 66);
    // Cut anywhere before the frame header's last byte, it is no picture.
    for (std::size_t length = 3; length < whole.size(); ++length)
        EXPECT_TRUE(isJpegWithoutFrame(Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length))))
            << length;
    // Only the whole header, frame header included, counts as having a frame.
    EXPECT_FALSE(isJpegWithoutFrame(whole));
    // An EXIF block that claims more bytes than the file has (a codec that
    // believes it reads past the end); the scan before any frame header;
    // a frame header past the first megabyte, behind many large blocks.
    EXPECT_TRUE(
        isJpegWithoutFrame(bytesOf("\xFF\xD8\xFF\xE1\xFF\xFF"
                                   "Exif\0\0II*\0")));
    // A scan header follows the start marker here with no frame header before it.
    EXPECT_TRUE(isJpegWithoutFrame(bytesOf("\xFF\xD8\xFF\xDA\x00\x08\x01\x01\x00\x00\x3F\x00")));
    Bytes far;
    // Each pass takes one APP1 segment of 65000 bytes plus its marker and length; only the first
    // keeps the leading SOI, so twenty 65004-byte segments follow a single start marker.
    for (int block = 0; block < 20; ++block) {
        const Bytes app = jpegHeader(0xC0, 1, 1, 65000);
        far.insert(far.end(), block == 0 ? app.begin() : app.begin() + 2, app.begin() + 2 + 4 + 65000);
    }
    const Bytes frame = jpegHeader(0xC2, 30, 20);
    // Appends the second header minus its start marker, so its frame header begins about 1.3 MB
    // in.
    far.insert(far.end(), frame.begin() + 2, frame.end());
    // Guards the premise: the frame header must lie past kPictureHeaderBytes, and
    // isJpegWithoutFrame must still find it there.
    EXPECT_GT(far.size(), kPictureHeaderBytes);
    EXPECT_FALSE(isJpegWithoutFrame(far));
    // Other formats are not looked at.
    EXPECT_FALSE(isJpegWithoutFrame(bytesOf("\x89PNG\r\n\x1A\n")));
}

TEST(PictureHeader, SystemReadsOnlyItsOwnFormats) {
    // The first list expects true and the second false; between them they name every format the
    // cases above produce.
    for (PictureFormat f : {PictureFormat::jpeg, PictureFormat::png, PictureFormat::gif, PictureFormat::bmp,
                            PictureFormat::tiff, PictureFormat::icon, PictureFormat::emf, PictureFormat::wmf})
        EXPECT_TRUE(systemReads(f)) << formatName(f);
    for (PictureFormat f :
         {PictureFormat::unknown, PictureFormat::webp, PictureFormat::heif, PictureFormat::avif, PictureFormat::jpegXl,
          PictureFormat::jpeg2000, PictureFormat::psd, PictureFormat::pdf, PictureFormat::svg})
        EXPECT_FALSE(systemReads(f)) << formatName(f);
    EXPECT_EQ(formatName(PictureFormat::webp), "WebP");
    // unknown has no name, so it maps to an empty string.
    EXPECT_TRUE(formatName(PictureFormat::unknown).empty());
}

}  // namespace
}  // namespace pixmora::formats
