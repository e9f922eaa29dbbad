#include "imaging/decoded_picture.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <map>
#include <thread>

#include "base/text_conversion.h"
#include "imaging/guid_text.h"
#include "imaging/jpeg_scan.h"

namespace pixmora {
namespace {

// Larger files are no pictures the program reads.
constexpr ULONGLONG kLargestPictureFile = 1ull << 30;

class OpenFile {
public:
    explicit OpenFile(std::string_view path)
        : handle_(CreateFileW(toWideText(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr)) {}
    ~OpenFile() {
        if (valid()) CloseHandle(handle_);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
    HANDLE get() const { return handle_; }

    std::optional<PictureFileStamp> stamp() const {
        BY_HANDLE_FILE_INFORMATION information{};
        if (!valid() || !GetFileInformationByHandle(handle_, &information)) return std::nullopt;
        if (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return std::nullopt;
        PictureFileStamp stamp;
        stamp.size = (std::uint64_t{information.nFileSizeHigh} << 32) | information.nFileSizeLow;
        stamp.lastWrite = (std::uint64_t{information.ftLastWriteTime.dwHighDateTime} << 32) |
                          information.ftLastWriteTime.dwLowDateTime;
        stamp.volume = information.dwVolumeSerialNumber;
        stamp.index = (std::uint64_t{information.nFileIndexHigh} << 32) | information.nFileIndexLow;
        return stamp;
    }

private:
    HANDLE handle_;
};

bool readAll(HANDLE file, std::uint64_t size, ByteArray& bytes) {
    if (size > kLargestPictureFile) return false;
    bytes.resize(static_cast<std::size_t>(size));
    std::size_t done = 0;
    while (done < bytes.size()) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 24));
        DWORD read = 0;
        if (!ReadFile(file, bytes.data() + done, chunk, &read, nullptr)) return false;
        if (read == 0) break;
        done += read;
    }
    bytes.resize(done);
    return true;
}

// Bits per pixel of a GDI+ pixel format.
std::size_t bitsPerPixel(std::int32_t format) { return static_cast<std::size_t>((format >> 8) & 0xFF); }

// A piece of a JPEG file: the rows from one MCU row to another (the headers
// with that height, the data of those MCUs, each component's first DC written
// against 0), decoded by GDI+ like a file of its own.
struct JpegPiece {
    std::int32_t top = 0;
    std::int32_t rows = 0;
    ByteArray bytes;
    BitmapObject bitmap;
};

ByteArray jpegPiece(const jpeg::JpegScan& scan, std::int32_t rows, std::uint64_t from, std::uint64_t to,
                    const std::vector<jpeg::JpegScan::FirstDc>& firstDc, const std::vector<int>& dcBefore) {
    ByteArray out(scan.bytes.begin(), scan.bytes.begin() + static_cast<std::ptrdiff_t>(scan.scanStart));
    out[scan.heightField] = static_cast<std::uint8_t>(rows >> 8);
    out[scan.heightField + 1] = static_cast<std::uint8_t>(rows & 0xFF);
    out.reserve(out.size() + static_cast<std::size_t>((to - from) / 8) + 64);
    jpeg::BitWriter writer(out);
    const jpeg::BitReader reader(scan.data);
    std::uint64_t at = from;
    if (!firstDc.empty()) {
        for (std::size_t c = 0; c < scan.components.size(); ++c) {
            writer.copy(reader, at, firstDc[c].start);
            if (!jpeg::putDc(writer, scan.dc[scan.components[c].dcTable], dcBefore[c] + firstDc[c].value)) return {};
            at = firstDc[c].end;
        }
    }
    writer.copy(reader, at, to);
    writer.finish();
    out.push_back(0xFF);
    out.push_back(0xD9);
    return out;
}

// Decodes a large baseline JPEG in two pieces on two threads, overlapping by
// one MCU row: where the pieces meet, the decoder's upsampling of the colour
// samples looks one sample row across, so each piece gives the picture's own
// pixels only up to a row short of its cut, and the rows are taken where they
// are whole. False, with nothing made, for any other file.
bool decodeJpegInPieces(ByteArray& bytes, BitmapObject& picture, std::uint64_t fromPixels) {
    jpeg::JpegScan scan;
    scan.bytes = std::move(bytes);
    struct GiveBack {
        jpeg::JpegScan& scan;
        ByteArray& bytes;
        ~GiveBack() { bytes = std::move(scan.bytes); }
    } giveBack{scan, bytes};
    jpeg::McuLayout layout;
    if (!jpeg::readHeaders(scan) || scan.components.size() != 3 || !jpeg::mcuLayout(scan, layout) ||
        layout.rows < 4 || std::uint64_t(scan.width) * std::uint64_t(scan.height) < fromPixels || !jpeg::unstuff(scan))
        return false;
    const auto mcuHeight = static_cast<std::int32_t>(layout.height);
    // The cut: the top piece gives rows [0, cut), the bottom piece [cut, height).
    const std::int32_t cutRow = static_cast<std::int32_t>(layout.rows / 2);
    const std::uint64_t bottomStartMcu = static_cast<std::uint64_t>(cutRow - 1) * layout.perRow;
    const std::uint64_t topEndMcu = static_cast<std::uint64_t>(cutRow + 1) * layout.perRow;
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
        if (!reader.read(mcu == bottomStartMcu ? &firstDc : nullptr)) return false;
    }
    if (!reader.atPaddedEnd()) return false;
    const std::uint64_t end = reader.bits.position;

    std::array<JpegPiece, 2> pieces;
    pieces[0].rows = (cutRow + 1) * mcuHeight;
    pieces[0].bytes = jpegPiece(scan, pieces[0].rows, 0, topEnd, {}, {});
    pieces[1].top = (cutRow - 1) * mcuHeight;
    pieces[1].rows = scan.height - pieces[1].top;
    pieces[1].bytes = jpegPiece(scan, pieces[1].rows, bottomStart, end, firstDc, dcBefore);
    std::array<bool, 2> decoded{};
    runInParallel(2, 2, [&](std::size_t i) {
        JpegPiece& piece = pieces[i];
        decoded[i] = !piece.bytes.empty() && piece.bitmap.loadImageFromStream(piece.bytes) &&
                     piece.bitmap.getImagePixelFormat() == kPixelFormat24bppRGB &&
                     static_cast<std::int32_t>(piece.bitmap.getImageWidth()) == scan.width &&
                     static_cast<std::int32_t>(piece.bitmap.getImageHeight()) == piece.rows;
    });
    if (!decoded[0] || !decoded[1]) return false;

    const std::int32_t cut = cutRow * mcuHeight;
    if (!picture.createBitmapFromScan0(scan.width, scan.height, kPixelFormat24bppRGB)) return false;
    picture.bitmapSetResolution(pieces[0].bitmap.getImageHorizontalResolution(),
                                pieces[0].bitmap.getImageVerticalResolution());
    Gdiplus::BitmapData whole{};
    if (!picture.bitmapLockBits(RectI{0, 0, scan.width, scan.height}, Gdiplus::ImageLockModeWrite,
                                kPixelFormat24bppRGB, whole))
        return false;
    bool copied = true;
    for (JpegPiece& piece : pieces) {
        const std::int32_t first = piece.top == 0 ? 0 : cut;
        const std::int32_t last = piece.top == 0 ? cut : scan.height;
        Gdiplus::BitmapData part{};
        if (!piece.bitmap.bitmapLockBits(RectI{0, first - piece.top, scan.width, last - first},
                                         Gdiplus::ImageLockModeRead, kPixelFormat24bppRGB, part)) {
            copied = false;
            continue;
        }
        for (std::int32_t y = first; y < last; ++y)
            std::memcpy(static_cast<std::uint8_t*>(whole.Scan0) + static_cast<std::ptrdiff_t>(y) * whole.Stride,
                        static_cast<const std::uint8_t*>(part.Scan0) + static_cast<std::ptrdiff_t>(y - first) * part.Stride,
                        static_cast<std::size_t>(scan.width) * 3);
        piece.bitmap.bitmapUnlockBits(part);
        piece.bitmap.disposeImage();
    }
    picture.bitmapUnlockBits(whole);
    if (!copied) picture.disposeImage();
    return copied;
}

}  // namespace

std::optional<PictureFileStamp> pictureFileStamp(std::string_view path) {
    if (path.empty()) return std::nullopt;
    return OpenFile(path).stamp();
}

std::shared_ptr<DecodedPicture> DecodedPicture::decode(std::string_view path, std::uint64_t piecesFrom) {
    if (path.empty()) return nullptr;
    auto picture = std::make_shared<DecodedPicture>();
    ByteArray bytes;
    {
        OpenFile file(path);
        const std::optional<PictureFileStamp> stamp = file.stamp();
        if (!stamp || !readAll(file.get(), stamp->size, bytes)) return nullptr;
        picture->stamp_ = *stamp;
    }
    // A large JPEG on two threads when asked, with the raw format the whole
    // file has; else a bitmap where GDI+ makes one, so that its pixels can be
    // read; any other picture (a metafile) as a plain image.
    if (piecesFrom != kWhole && bytes.size() > 2 && bytes[0] == 0xFF && bytes[1] == 0xD8 &&
        decodeJpegInPieces(bytes, picture->bitmap_, piecesFrom)) {
        picture->rawFormat_ = kJpegFormatText;
    } else if (!picture->bitmap_.loadImageFromStream(bytes) || picture->bitmap_.getImageType() != 1) {
        picture->bitmap_.disposeImage();
        if (!picture->image_.loadImageFromStream(bytes)) return nullptr;
    }
    ImageObject& image = picture->image();
    if (picture->rawFormat_.empty()) picture->rawFormat_ = image.getImageRawFormat();
    picture->dimension_ = image.getImageDimension();
    picture->pixelWidth_ = static_cast<std::int32_t>(image.getImageWidth());
    picture->pixelHeight_ = static_cast<std::int32_t>(image.getImageHeight());
    picture->pixelFormat_ = image.getImagePixelFormat();
    const std::size_t stride = (static_cast<std::size_t>(std::max(picture->pixelWidth_, 0)) *
                                    bitsPerPixel(picture->pixelFormat_) + 31) / 32 * 4;
    picture->memorySize_ = bytes.size() + stride * static_cast<std::size_t>(std::max(picture->pixelHeight_, 0));
    return picture;
}

std::size_t pictureThreads() { return std::max(1u, std::thread::hardware_concurrency()); }

void runInParallel(std::size_t count, std::size_t threads, const std::function<void(std::size_t)>& work) {
    std::atomic<std::size_t> next{0};
    const auto worker = [&] {
        for (std::size_t item = next++; item < count; item = next++) work(item);
    };
    std::vector<std::thread> helpers;
    for (std::size_t i = 1; i < std::min(threads, count); ++i) {
        try {
            helpers.emplace_back(worker);
        } catch (const std::system_error&) {
            break;  // no more threads to be had: the others do the work
        }
    }
    worker();
    for (std::thread& helper : helpers) helper.join();
}

DecodedPictures decodePictures(const std::vector<std::optional<std::string>>& paths) {
    std::map<std::string, std::shared_ptr<DecodedPicture>> distinct;
    for (const auto& path : paths)
        if (path && !path->empty()) distinct.emplace(*path, nullptr);
    std::vector<std::pair<const std::string, std::shared_ptr<DecodedPicture>>*> jobs;
    for (auto& entry : distinct) jobs.push_back(&entry);
    const std::uint64_t piecesFrom = jobs.size() < pictureThreads() ? kPiecewiseJpegPixels : DecodedPicture::kWhole;
    runInParallel(jobs.size(), pictureThreads(),
                  [&](std::size_t job) { jobs[job]->second = DecodedPicture::decode(jobs[job]->first, piecesFrom); });
    DecodedPictures pictures;
    for (const auto& path : paths) pictures.push_back(path && !path->empty() ? distinct[*path] : nullptr);
    return pictures;
}

}  // namespace pixmora
