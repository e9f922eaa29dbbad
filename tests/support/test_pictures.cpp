/*
 * Builds test pictures pixel by pixel, encodes them as file bytes and decodes bytes back, calling
 * GDI+'s flat functions through functions bound by name at run time. Pictures are ARGB vectors row
 * by row. encodePicture sends GIF to a hand-written writer (gifFile with putImageData's LZW
 * stream) and every other format to a GDI+ encoder found by its format GUID. decodePicture turns
 * any bytes GDI+ can open into ARGB, with the file's resolution and raw format GUID. GDI+ must be
 * started before any encode or decode.
 */
#include "tests/support/test_pictures.h"

#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "imaging/guid_text.h"
#include "base/runtime_binding.h"
#include "base/text_conversion.h"
#include "tests/support/temporary_folder.h"

namespace pixmora::testing {
namespace {

// Each GDI+ flat function is bound by name from gdiplus.dll with the type of its declaration in
// Gdiplus::DllExports, so the calls below go through these objects.
#define TEST_GDIPLUS(name) \
    inline constinit ::pixmora::BoundFunction<decltype(&::Gdiplus::DllExports::name)> name { L"gdiplus.dll", #name }
TEST_GDIPLUS(GdipCreateBitmapFromScan0);
TEST_GDIPLUS(GdipCreateBitmapFromStream);
TEST_GDIPLUS(GdipGetImageRawFormat);
TEST_GDIPLUS(GdipGetImageWidth);
TEST_GDIPLUS(GdipGetImageHeight);
TEST_GDIPLUS(GdipBitmapLockBits);
TEST_GDIPLUS(GdipBitmapUnlockBits);
TEST_GDIPLUS(GdipDisposeImage);
TEST_GDIPLUS(GdipSaveImageToStream);
TEST_GDIPLUS(GdipGetImageEncodersSize);
TEST_GDIPLUS(GdipGetImageEncoders);
TEST_GDIPLUS(GdipBitmapSetResolution);
TEST_GDIPLUS(GdipGetImageHorizontalResolution);
TEST_GDIPLUS(GdipGetImageVerticalResolution);
#undef TEST_GDIPLUS
PIXMORA_BIND(L"ole32.dll", CreateStreamOnHGlobal);

// GDI+ fills one block of `size` bytes with the ImageCodecInfo array followed by the strings it
// points to; a buffer of 64-bit words rounded up (size 1000 gives 125 words) keeps the array
// aligned. False when GDI+ fails or no encoder has the format.
bool encoderFor(const GUID& format, CLSID& clsid) {
    UINT count = 0, size = 0;
    if (GdipGetImageEncodersSize(&count, &size) != Gdiplus::Ok || size == 0) return false;
    std::vector<std::uint64_t> buffer((size + 7) / 8);
    auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
    if (GdipGetImageEncoders(count, size, codecs) != Gdiplus::Ok) return false;
    for (UINT i = 0; i < count; ++i)
        if (IsEqualGUID(codecs[i].FormatID, format)) {
            clsid = codecs[i].Clsid;
            return true;
        }
    return false;
}

ByteArray streamBytes(IStream* stream) {
    STATSTG status{};
    // The size comes from Stat and the read starts from the beginning whatever the stream's
    // position; the array is then cut to the bytes Read really gave.
    stream->Stat(&status, STATFLAG_NONAME);
    ByteArray bytes(static_cast<size_t>(status.cbSize.QuadPart));
    LARGE_INTEGER start{};
    stream->Seek(start, STREAM_SEEK_SET, nullptr);
    ULONG read = 0;
    if (!bytes.empty()) stream->Read(bytes.data(), static_cast<ULONG>(bytes.size()), &read);
    bytes.resize(read);
    return bytes;
}

}  // namespace

Picture solidPicture(int width, int height, std::uint32_t argb) {
    return Picture{width, height, std::vector<std::uint32_t>(static_cast<size_t>(width) * height, argb)};
}

Picture withDpi(Picture picture, float dpi) {
    picture.dpi = dpi;
    return picture;
}

Picture quadrantPicture(int width, int height, std::uint32_t topLeft, std::uint32_t topRight, std::uint32_t bottomLeft,
                        std::uint32_t bottomRight) {
    Picture picture = solidPicture(width, height, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The split is at width / 2 and height / 2: with width 5, columns 0 and 1 are left and
            // 2 to 4 right.
            const bool right = x >= width / 2, bottom = y >= height / 2;
            picture.at(x, y) = bottom ? (right ? bottomRight : bottomLeft) : (right ? topRight : topLeft);
        }
    return picture;
}

Picture logoPicture(int width, int height, std::uint32_t rgb) {
    const int margin = std::min(width, height) / 6;
    Picture picture = solidPicture(width, height, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // How deep inside the picture the pixel lies, counted from the nearest side.
            const int depth = std::min({x, y, width - 1 - x, height - 1 - y});
            // With 60 by 60, margin is 10: depth 0 to 9 stays 0 (transparent black), 10 to 19 is
            // the half-transparent edge and 20 on is opaque.
            if (depth >= 2 * margin)
                picture.at(x, y) = 0xFF000000u | rgb;
            else if (depth >= margin)
                picture.at(x, y) = (kLogoEdgeAlpha << 24) | rgb;
        }
    return picture;
}

LogoPoints logoPoints(int width, int height) {
    const int margin = std::min(width, height) / 6;
    // For 60 by 60 with margin 10: (5, 5) at depth 5 is clear, (15, 30) at depth 15 is in the
    // edge, and the centre (30, 30) is solid.
    return LogoPoints{margin / 2, margin / 2, margin + margin / 2, height / 2, width / 2, height / 2};
}

std::uint32_t overWhite(std::uint32_t rgb, std::uint32_t alpha) {
    std::uint32_t result = 0xFF000000u;
    for (int shift : {0, 8, 16}) {
        const std::uint32_t channel = (rgb >> shift) & 0xFF;
        // Each channel blends with 255 and rounds to nearest through the +127: channel 0 at alpha
        // 128 gives (0 + 255 * 127 + 127) / 255 = 127.
        result |= ((channel * alpha + 255 * (255 - alpha) + 127) / 255) << shift;
    }
    return result;
}

namespace {

void putWord(ByteArray& out, int value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

// LZW data with 9-bit codes only: a clear code every 250 codes keeps the
// decoder's table from growing past 512 entries.
void putImageData(ByteArray& out, const std::vector<std::uint8_t>& indices) {
    // Minimum code size 8 makes 256 the clear code and 257 the end code, with new entries from
    // 258; the 249 entries made between two clears end at 506.
    out.push_back(8);  // minimum code size
    std::vector<std::uint8_t> packed;
    std::uint32_t buffer = 0;
    int bits = 0;
    // Codes are packed least significant bit first: each adds 9 bits, and whole bytes are moved
    // out as soon as 8 are waiting.
    auto emit = [&](int code) {
        buffer |= static_cast<std::uint32_t>(code) << bits;
        bits += 9;
        while (bits >= 8) {
            packed.push_back(static_cast<std::uint8_t>(buffer & 0xFF));
            buffer >>= 8;
            bits -= 8;
        }
    };
    for (size_t i = 0; i < indices.size(); ++i) {
        if (i % 250 == 0) emit(256);
        emit(indices[i]);
    }
    emit(257);
    if (bits > 0) packed.push_back(static_cast<std::uint8_t>(buffer & 0xFF));
    // The packed bytes go in sub-blocks of at most 255, each after its length: 600 bytes give
    // blocks of 255, 255 and 90, then a zero length ends the data.
    for (size_t at = 0; at < packed.size(); at += 255) {
        const size_t count = std::min<size_t>(255, packed.size() - at);
        out.push_back(static_cast<std::uint8_t>(count));
        out.insert(out.end(), packed.begin() + static_cast<std::ptrdiff_t>(at),
                   packed.begin() + static_cast<std::ptrdiff_t>(at + count));
    }
    out.push_back(0);
}

}  // namespace

namespace {

// The GIF of the frames; with `transparency`, pixels of alpha 0 take a palette
// entry of their own that the frames' graphic control extensions name as
// transparent.
ByteArray gifFile(const std::vector<Picture>& frames, const std::vector<int>& delays, bool transparency) {
    if (frames.empty()) return {};
    auto isTransparent = [&](std::uint32_t pixel) { return transparency && (pixel >> 24) == 0; };
    // The transparent entry is palette index 0, a colour no opaque pixel has.
    constexpr std::uint32_t kTransparentEntry = 0x00FF00FFu;
    std::vector<std::uint32_t> palette;
    if (transparency) palette.push_back(kTransparentEntry);
    // Alpha is forced to 255 before the lookup, so colours differing only in alpha share one
    // entry; with transparency the search skips entry 0.
    for (const Picture& frame : frames)
        for (std::uint32_t pixel : frame.pixels)
            if (!isTransparent(pixel) && std::find(palette.begin() + (transparency ? 1 : 0), palette.end(),
                                                   pixel | 0xFF000000u) == palette.end())
                palette.push_back(pixel | 0xFF000000u);
    // More than 256 colours can't be indexed by one byte, so no file is made.
    if (palette.size() > 256) return {};
    palette.resize(256, 0xFF000000u);
    ByteArray out = {'G', 'I', 'F', '8', '9', 'a'};
    putWord(out, frames[0].width);
    putWord(out, frames[0].height);
    out.push_back(0xF7);  // global colour table of 256 entries
    out.push_back(0);
    out.push_back(0);
    for (std::uint32_t colour : palette) {
        out.push_back(static_cast<std::uint8_t>(colour >> 16));
        out.push_back(static_cast<std::uint8_t>(colour >> 8));
        out.push_back(static_cast<std::uint8_t>(colour));
    }
    if (frames.size() > 1) {  // loop for ever
        const std::uint8_t loop[] = {0x21, 0xFF, 0x0B, 'N', 'E',  'T',  'S',  'C',  'A', 'P',
                                     'E',  '2',  '.',  '0', 0x03, 0x01, 0x00, 0x00, 0x00};
        out.insert(out.end(), std::begin(loop), std::end(loop));
    }
    for (size_t f = 0; f < frames.size(); ++f) {
        const Picture& frame = frames[f];
        // A single frame without transparency gets no graphic control extension; otherwise each
        // frame gets one, with a delay of 10 hundredths when none is given for it.
        if (frames.size() > 1 || transparency) {
            // Graphic control extension: the delay, and index 0 transparent.
            out.insert(out.end(), {0x21, 0xF9, 0x04, static_cast<std::uint8_t>(transparency ? 0x01 : 0x00)});
            putWord(out, f < delays.size() ? delays[f] : 10);
            out.insert(out.end(), {0x00, 0x00});
        }
        // The frame's descriptor places it at 0, 0 at its full size, with no colour table of its
        // own.
        out.push_back(0x2C);
        putWord(out, 0);
        putWord(out, 0);
        putWord(out, frame.width);
        putWord(out, frame.height);
        out.push_back(0);
        std::vector<std::uint8_t> indices;
        indices.reserve(frame.pixels.size());
        // Each index is the colour's place in the palette, found the same way it was added, so it
        // is below 256.
        for (std::uint32_t pixel : frame.pixels)
            indices.push_back(isTransparent(pixel)
                                  ? 0
                                  : static_cast<std::uint8_t>(std::find(palette.begin() + (transparency ? 1 : 0),
                                                                        palette.end(), pixel | 0xFF000000u) -
                                                              palette.begin()));
        putImageData(out, indices);
    }
    out.push_back(0x3B);
    return out;
}

}  // namespace

ByteArray gifPicture(const std::vector<Picture>& frames, const std::vector<int>& delays) {
    return gifFile(frames, delays, false);
}

ByteArray transparentGifPicture(const Picture& picture) { return gifFile({picture}, {}, true); }

ByteArray encodePicture(const Picture& picture, std::string_view formatText) {
    // GIF goes to the hand-written file; any other format needs a GDI+ encoder for its GUID or
    // gives empty bytes.
    if (formatText == kGifFormatText) return gifPicture({picture});
    CLSID clsid{};
    if (!encoderFor(textToGuid(formatText), clsid)) return {};
    // The bitmap is made over a copy's pixels, since GDI+ takes them as writable bytes; the stride
    // is four bytes per pixel.
    Picture copy = picture;
    Gdiplus::GpBitmap* bitmap = nullptr;
    if (GdipCreateBitmapFromScan0(copy.width, copy.height, copy.width * 4, PixelFormat32bppARGB,
                                  reinterpret_cast<BYTE*>(copy.pixels.data()), &bitmap) != Gdiplus::Ok)
        return {};
    if (picture.dpi > 0) GdipBitmapSetResolution(bitmap, picture.dpi, picture.dpi);
    IStream* stream = nullptr;
    ByteArray bytes;
    // A stream made with no memory of its own allocates it and frees it on Release; a failed save
    // leaves `bytes` empty.
    if (SUCCEEDED(CreateStreamOnHGlobal(nullptr, TRUE, &stream)) && stream) {
        if (GdipSaveImageToStream(bitmap, stream, &clsid, nullptr) == Gdiplus::Ok) bytes = streamBytes(stream);
        stream->Release();
    }
    GdipDisposeImage(bitmap);
    return bytes;
}

void writePicture(const std::filesystem::path& path, const Picture& picture, std::string_view formatText) {
    writeWholeFile(path, encodePicture(picture, formatText));
}

DecodedPicture decodePicture(const ByteArray& bytes) {
    DecodedPicture decoded;
    if (bytes.empty()) return decoded;
    // The bytes are copied into movable global memory that the stream is told to own and free on
    // Release; only when no stream is made is the block freed here.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    if (!block) return decoded;
    std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
    GlobalUnlock(block);
    IStream* stream = nullptr;
    if (FAILED(CreateStreamOnHGlobal(block, TRUE, &stream)) || !stream) {
        GlobalFree(block);
        return decoded;
    }
    Gdiplus::GpBitmap* bitmap = nullptr;
    if (GdipCreateBitmapFromStream(stream, &bitmap) == Gdiplus::Ok && bitmap) {
        GUID format{};
        GdipGetImageRawFormat(bitmap, &format);
        decoded.format = guidToText(format);
        UINT width = 0, height = 0;
        GdipGetImageWidth(bitmap, &width);
        GdipGetImageHeight(bitmap, &height);
        // The pixels are allocated first, and the lock with ImageLockModeUserInputBuf makes GDI+
        // write the image, converted to 32-bit ARGB, straight into them.
        decoded.picture = solidPicture(static_cast<int>(width), static_cast<int>(height), 0);
        GdipGetImageHorizontalResolution(bitmap, &decoded.picture.dpi);
        GdipGetImageVerticalResolution(bitmap, &decoded.verticalDpi);
        Gdiplus::Rect area(0, 0, static_cast<INT>(width), static_cast<INT>(height));
        Gdiplus::BitmapData data{};
        data.Width = width;
        data.Height = height;
        data.Stride = static_cast<INT>(width * 4);
        data.PixelFormat = PixelFormat32bppARGB;
        data.Scan0 = decoded.picture.pixels.data();
        if (GdipBitmapLockBits(bitmap, &area, Gdiplus::ImageLockModeRead | Gdiplus::ImageLockModeUserInputBuf,
                               PixelFormat32bppARGB, &data) == Gdiplus::Ok) {
            GdipBitmapUnlockBits(bitmap, &data);
            // Only a successful lock marks the picture loaded; otherwise its size is set but its
            // pixels stay 0.
            decoded.loaded = true;
        }
        GdipDisposeImage(bitmap);
    }
    stream->Release();
    return decoded;
}

DecodedPicture decodePictureFile(const std::filesystem::path& path) { return decodePicture(readWholeFile(path)); }

// Alpha is ignored: 0xFF102030 against 0xFF152A30 differs by 5, 10 and 0 in its channels, giving
// 10.
int colourDistance(std::uint32_t a, std::uint32_t b) {
    int distance = 0;
    for (int shift : {0, 8, 16})
        distance =
            std::max(distance, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
    return distance;
}

}  // namespace pixmora::testing
