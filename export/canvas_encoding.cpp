#include "export/canvas_encoding.h"

#include <utility>

#include "base/parallel.h"
#include "export/codec_checks.h"
#include "export/striped_jpeg.h"
#include "imaging/guid_text.h"

namespace pixmora::composing {
namespace {

// The widest and tallest picture a JPEG or GIF file holds.
constexpr std::int32_t kMostJpegOrGifSide = 65535;

// From this many pixels on a JPEG is worth encoding in stripes.
constexpr std::int64_t kStripedJpegPixels = 1 << 20;

}  // namespace

bool holdsPictureOfSize(const ByteArray& bytes, std::int32_t width, std::int32_t height) {
    ImageObject image;
    if (!image.loadImageFromStream(bytes)) return false;
    const SizeF size = image.getImageDimension();
    return wholePixels(size.width) == width && wholePixels(size.height) == height;
}

ComposedPicture encodeCanvas(BitmapObject& canvas, const std::string& format, std::int32_t width, std::int32_t height) {
    ComposedPicture picture;
    picture.format = format;
    picture.width = width;
    picture.height = height;
    // A JPEG or GIF file gives its size in 16 bits: a long picture of many
    // screenshots can be taller than either can hold.
    if ((format == kJpegFormatText || format == kGifFormatText) &&
        (width > kMostJpegOrGifSide || height > kMostJpegOrGifSide)) {
        picture.problem = ComposeProblem::tooLargeForFormat;
        return picture;
    }
    // A large JPEG is encoded in stripes on all processors, joined into the
    // bytes of the whole canvas's encoding.
    std::optional<ByteArray> striped;
    if (format == kJpegFormatText && std::int64_t{width} * height >= kStripedJpegPixels && pictureThreads() > 1 &&
        codecChecks().stripesEncodeAsWhole)
        striped = encodeJpegInStripes(canvas, width, height, pictureThreads());
    picture.bytes = striped ? std::move(*striped) : canvas.saveImageToStream(format);
    if (format == kGifFormatText && !holdsPictureOfSize(picture.bytes, width, height)) {
        // This GIF encoder takes only indexed pictures: hand it the canvas in
        // 8 bits per pixel, GDI+ mapping each colour to its palette.
        BitmapObject indexed;
        picture.bytes.clear();
        if (canvas.cloneBitmapAreaI(RectI{0, 0, width, height}, kPixelFormat8bppIndexed, indexed)) {
            picture.bytes = indexed.saveImageToStream(format);
            if (!holdsPictureOfSize(picture.bytes, width, height)) picture.bytes.clear();
        }
    }
    if (picture.bytes.empty()) picture.problem = ComposeProblem::encodingFailed;
    return picture;
}

void encodeComposed(ComposedPicture& picture) {
    if (picture.problem != ComposeProblem::none || !picture.canvas || !picture.bytes.empty()) return;
    ComposedPicture encoded = encodeCanvas(*picture.canvas, picture.format, picture.width, picture.height);
    picture.bytes = std::move(encoded.bytes);
    picture.problem = encoded.problem;
}

DecodedPictures loadPictures(const PictureLoader& loader, const std::vector<std::optional<std::string>>& paths,
                             PictureOrientation orientation) {
    // The codec's checks run beside the first decoding, so that their
    // answers are there by the time a picture is encoded.
    startCodecChecks();
    DecodedPictures pictures = loader ? loader(paths) : decodePictures(paths, orientation);
    pictures.resize(paths.size());
    return pictures;
}

}  // namespace pixmora::composing
