#include "imaging/decoded_picture.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <thread>

#include "base/text_conversion.h"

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

}  // namespace

std::optional<PictureFileStamp> pictureFileStamp(std::string_view path) {
    if (path.empty()) return std::nullopt;
    return OpenFile(path).stamp();
}

std::shared_ptr<DecodedPicture> DecodedPicture::decode(std::string_view path) {
    if (path.empty()) return nullptr;
    auto picture = std::make_shared<DecodedPicture>();
    ByteArray bytes;
    {
        OpenFile file(path);
        const std::optional<PictureFileStamp> stamp = file.stamp();
        if (!stamp || !readAll(file.get(), stamp->size, bytes)) return nullptr;
        picture->stamp_ = *stamp;
    }
    // A bitmap where GDI+ makes one, so that its pixels can be read; any
    // other picture (a metafile) as a plain image.
    if (!picture->bitmap_.loadImageFromStream(bytes) || picture->bitmap_.getImageType() != 1) {
        picture->bitmap_.disposeImage();
        if (!picture->image_.loadImageFromStream(bytes)) return nullptr;
    }
    ImageObject& image = picture->image();
    picture->rawFormat_ = image.getImageRawFormat();
    picture->dimension_ = image.getImageDimension();
    picture->pixelWidth_ = static_cast<std::int32_t>(image.getImageWidth());
    picture->pixelHeight_ = static_cast<std::int32_t>(image.getImageHeight());
    picture->pixelFormat_ = image.getImagePixelFormat();
    const std::size_t stride =
        (static_cast<std::size_t>(std::max(picture->pixelWidth_, 0)) * bitsPerPixel(picture->pixelFormat_) + 31) / 32 *
        4;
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
    runInParallel(jobs.size(), pictureThreads(),
                  [&](std::size_t job) { jobs[job]->second = DecodedPicture::decode(jobs[job]->first); });
    DecodedPictures pictures;
    for (const auto& path : paths) pictures.push_back(path && !path->empty() ? distinct[*path] : nullptr);
    return pictures;
}

}  // namespace pixmora
