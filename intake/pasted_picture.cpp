#include "intake/pasted_picture.h"

#include "imaging/clipboard_bitmap.h"
#include "imaging/guid_text.h"
#include "imaging/image_object.h"

namespace pixmora {
namespace {

constexpr const char* kNotAPicture = "剪贴板中的图片数据无法读取。";

const char* bitmapProblemText(ClipboardBitmapProblem problem) {
    switch (problem) {
    case ClipboardBitmapProblem::none: return "";
    case ClipboardBitmapProblem::truncated: return "剪贴板中的位图数据不完整。";
    case ClipboardBitmapProblem::unknownHeader: return "剪贴板中的位图数据格式无法识别。";
    case ClipboardBitmapProblem::unsupportedLayout: return "剪贴板中的位图使用了不支持的颜色格式或压缩方式。";
    case ClipboardBitmapProblem::tooLarge: return "剪贴板中的图片太大。";
    }
    return "";
}

// The picture file's bytes decoded and encoded again as PNG.
PastedPicture encodedAsPng(const ByteArray& file) {
    ImageObject picture;
    if (file.empty() || !picture.loadImageFromStream(file) || picture.getImageWidth() == 0 ||
        picture.getImageHeight() == 0)
        return {{}, kNotAPicture};
    if (picture.getImageRawFormat() == kPngFormatText) return {file, {}};
    ByteArray png = picture.saveImageToStream(std::string(kPngFormatText));
    if (png.empty()) return {{}, kNotAPicture};
    return {std::move(png), {}};
}

}  // namespace

PastedPicture pictureFromPngFormat(const ByteArray& bytes) { return encodedAsPng(bytes); }

PastedPicture pictureFromBitmapBlock(const ByteArray& block) {
    const BitmapFile file = bitmapFileFromClipboard(block);
    if (file.problem != ClipboardBitmapProblem::none) return {{}, bitmapProblemText(file.problem)};
    return encodedAsPng(file.bytes);
}

}  // namespace pixmora
