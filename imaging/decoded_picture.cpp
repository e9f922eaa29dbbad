#include "imaging/decoded_picture.h"

#include <algorithm>
#include <map>

#include "base/parallel.h"
#include "base/whole_file.h"
#include "formats/exif_orientation.h"
#include "formats/picture_header.h"
#include "imaging/bitmap_transparency.h"
#include "imaging/upright_picture.h"
#include "imaging/pixel_formats.h"

namespace pixmora {
namespace {

// Bits per pixel of a GDI+ pixel format.
std::size_t bitsPerPixel(std::int32_t format) { return static_cast<std::size_t>((format >> 8) & 0xFF); }

}  // namespace

std::shared_ptr<DecodedPicture> DecodedPicture::decode(std::string_view path, PictureOrientation orientation) {
    if (path.empty()) return nullptr;
    auto picture = std::make_shared<DecodedPicture>();
    const std::optional<StampedFile> file = readStampedFile(path);
    if (!file) return nullptr;
    picture->stamp_ = file->stamp;
    const ByteArray& bytes = file->bytes;
    // A JPEG cut off before its frame header is no picture; it never reaches
    // the codec, which may read past the end of such a file.
    if (formats::isJpegWithoutFrame(bytes)) return nullptr;
    // A bitmap where GDI+ makes one, so that its pixels can be read; any
    // other picture (a metafile) as a plain image.
    if (!picture->bitmap_.loadImageFromStream(bytes) || picture->bitmap_.getImageType() != 1) {
        picture->bitmap_.disposeImage();
        if (!picture->image_.loadImageFromStream(bytes)) return nullptr;
    }
    ImageObject& image = picture->image();
    // The format as decoded: a turned bitmap is no longer the codec's own.
    picture->rawFormat_ = image.getImageRawFormat();
    picture->storedOrientation_ = formats::readExifOrientation(bytes);
    // A picture that cannot be turned upright is no picture, as one that
    // cannot be decoded: shown as stored it would be plausibly wrong.
    if (orientation == PictureOrientation::upright && picture->bitmap_.isValid() &&
        !turnUpright(picture->bitmap_, picture->storedOrientation_))
        return nullptr;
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

std::shared_ptr<DecodedPicture> DecodedPicture::part(const RectI& area) {
    if (!bitmap_.isValid() || area.width <= 0 || area.height <= 0) return nullptr;
    const bool copiedAsIs = pixelFormat_ == kPixelFormat24bppRGB || pixelFormat_ == kPixelFormat32bppRGB ||
                            pixelFormat_ == kPixelFormat32bppARGB;
    const std::int32_t format = copiedAsIs ? pixelFormat_ : kPixelFormat32bppARGB;
    auto piece = std::make_shared<DecodedPicture>();
    if (!bitmap_.cloneBitmapAreaI(area, format, piece->bitmap_)) return nullptr;
    piece->stamp_ = stamp_;
    piece->rawFormat_ = rawFormat_;
    piece->storedOrientation_ = storedOrientation_;
    piece->dimension_ = SizeF{static_cast<float>(area.width), static_cast<float>(area.height)};
    piece->pixelWidth_ = area.width;
    piece->pixelHeight_ = area.height;
    piece->pixelFormat_ = format;
    piece->memorySize_ =
        static_cast<std::size_t>(area.width) * static_cast<std::size_t>(area.height) * (bitsPerPixel(format) / 8);
    return piece;
}

bool DecodedPicture::hasTransparentPixels() {
    if (transparent_) return *transparent_;
    // Kept only once the pixels were read: asked while their lock is taken,
    // the look fails and tells nothing, and the picture is then taken as
    // having transparency this once (handled so, an opaque one comes out the same).
    const std::optional<bool> found = bitmap_.isValid() ? bitmapTransparency(bitmap_) : std::optional<bool>(false);
    if (found) transparent_ = found;
    return found.value_or(true);
}

DecodedPictures decodePictures(const std::vector<std::optional<std::string>>& paths, PictureOrientation orientation) {
    std::map<std::string, std::shared_ptr<DecodedPicture>> distinct;
    for (const auto& path : paths)
        if (path && !path->empty()) distinct.emplace(*path, nullptr);
    std::vector<std::pair<const std::string, std::shared_ptr<DecodedPicture>>*> jobs;
    for (auto& entry : distinct) jobs.push_back(&entry);
    runInParallel(jobs.size(), pictureThreads(),
                  [&](std::size_t job) { jobs[job]->second = DecodedPicture::decode(jobs[job]->first, orientation); });
    DecodedPictures pictures;
    for (const auto& path : paths) pictures.push_back(path && !path->empty() ? distinct[*path] : nullptr);
    return pictures;
}

}  // namespace pixmora
