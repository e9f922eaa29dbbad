/*
 * Turns clipboard picture data into a PNG file's bytes, or an empty PNG with a reason for the
 * user. Both entry points end in encodedAsPng, except for a bitmap whose alpha carries
 * transparency, which becomes a PNG straight from its pixels; input already in PNG format is
 * handed back as given.
 */
#include "intake/pasted_picture.h"

#include <optional>

#include "formats/bitmap_block.h"
#include "imaging/clipboard_bitmap.h"
#include "imaging/guid_text.h"
#include "imaging/image_object.h"

namespace pixmora {
namespace {

constexpr const char* kNotAPicture = "剪贴板中的图片数据无法读取。";

const char* bitmapProblemText(formats::BitmapBlockProblem problem) {
    using P = formats::BitmapBlockProblem;
    switch (problem) {
    case P::none: return "";
    case P::truncated: return "剪贴板中的位图数据不完整。";
    case P::unknownHeader: return "剪贴板中的位图数据格式无法识别。";
    case P::unsupportedLayout: return "剪贴板中的位图使用了不支持的颜色格式或压缩方式。";
    case P::badMasks: return "剪贴板中的位图颜色掩码无效。";
    case P::tooLarge: return "剪贴板中的图片太大。";
    }
    return "";
}

// The picture file's bytes decoded and encoded again as PNG.
PastedPicture encodedAsPng(const ByteArray& file) {
    ImageObject picture;
    // Empty bytes, a failed decode, or a zero width or height all give the same reason.
    if (file.empty() || !picture.loadImageFromStream(file) || picture.getImageWidth() == 0 ||
        picture.getImageHeight() == 0)
        return {{}, kNotAPicture};
    // A picture already in PNG format is returned as the bytes given, without being encoded again.
    if (picture.getImageRawFormat() == kPngFormatText) return {file, {}};
    ByteArray png = picture.saveImageToStream(std::string(kPngFormatText));
    if (png.empty()) return {{}, kNotAPicture};
    return {std::move(png), {}};
}

}  // namespace

PastedPicture pictureFromPngFormat(const ByteArray& bytes) { return encodedAsPng(bytes); }

PastedPicture pictureFromBitmapBlock(const ByteArray& block) {
    const formats::BitmapBlock read = formats::readBitmapBlock(block);
    // A block that fails its check never reaches the decoder, and its problem picks the reason
    // shown.
    if (read.problem != formats::BitmapBlockProblem::none) return {{}, bitmapProblemText(read.problem)};
    // GDI+'s BMP decoder leaves alpha out, so a bitmap with transparency is
    // made into a PNG from its pixels here.
    if (const std::optional<formats::ArgbPixels> pixels = formats::transparentPixels(block, read.layout)) {
        ByteArray png = pngFromArgbPixels(pixels->width, pixels->height, pixels->pixels);
        // An encoding that yields no bytes is reported as unreadable data.
        if (png.empty()) return {{}, kNotAPicture};
        return {std::move(png), {}};
    }
    // An opaque bitmap is made into a bitmap file and goes through the same decode and PNG encode
    // as the PNG format's bytes.
    return encodedAsPng(formats::bitmapFileFromBlock(block).bytes);
}

}  // namespace pixmora
