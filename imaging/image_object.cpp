#include "imaging/image_object.h"

#include "imaging/gdiplus_forward.h"
#include "imaging/guid_text.h"
#include "base/text_conversion.h"
#include "base/unique_handle.h"

namespace pixmora {
namespace {

// Encodes with the encoder installed for `format`. `save` gets the CLSID and
// the parameters (or null) and gives the GDI+ status. A format without an
// encoder fails as GDI+ fails it, with UnknownImageFormat, but without calling
// GDI+: some versions create (or empty) the target file before they look for
// the encoder, and a failed save must leave any existing file as it was.
template <typename Save>
bool saveWithEncoder(std::string_view format, const EncoderParameterSet* parameters, Save&& save) {
    const std::string encoder = encoderClsidForFormat(format);
    if (encoder.empty()) return storeStatus(Gdiplus::UnknownImageFormat);
    const CLSID clsid = textToGuid(encoder);
    if (!parameters) return storeStatus(save(&clsid, static_cast<const Gdiplus::EncoderParameters*>(nullptr)));
    const EncoderParameterBytes bytes(*parameters);
    if (!bytes.valid()) return storeStatus(kStatusInvalidParameter);
    return storeStatus(save(&clsid, static_cast<const Gdiplus::EncoderParameters*>(bytes.data())));
}

}  // namespace

ImageObject::~ImageObject() { ImageObject::disposeImage(); }

void ImageObject::onHandleSet(void* handle) {
    imageHandle = static_cast<Gdiplus::GpImage*>(handle);
    onSubclassHandleSet(handle);
}

void ImageObject::onSubclassHandleSet(void*) {}

bool ImageObject::disposeImage() {
    const bool ok = runReleaseOperation(*this, imageHandle, [](Gdiplus::GpImage* image) {
        return callGdiplusQuietly(gdiplus::GdipDisposeImage, image);
    });
    sourceStream.release();
    return ok;
}

bool ImageObject::loadImageFromFile(std::string_view path, bool useIcm) {
    const std::wstring widePath = toWideText(path);
    return loadImageFromFileW(widePath.c_str(), useIcm);
}

bool ImageObject::loadImageFromFileW(const wchar_t* path, bool useIcm) {
    return forwardCreatingIcm(
        *this, imageHandle, [this] { disposeImage(); }, useIcm, gdiplus::GdipLoadImageFromFile,
        gdiplus::GdipLoadImageFromFileICM, [&] { return path; });
}

bool ImageObject::loadImageFromStream(const ByteArray& bytes, bool useIcm) {
    return forwardCreatingIcm(
        *this, imageHandle, [this] { disposeImage(); }, useIcm, gdiplus::GdipLoadImageFromStream,
        gdiplus::GdipLoadImageFromStreamICM, [&] { return sourceStream.createFromBytes(bytes); });
}

bool ImageObject::cloneImage(ImageObject& target) {
    return runHandingOverOperation<Gdiplus::GpImage>(
        *this, target, [this] { disposeImage(); },
        [&](Gdiplus::GpImage** copy) { return forwardGdiplus(gdiplus::GdipCloneImage, imageHandle, copy); });
}

bool ImageObject::saveImageToFile(std::string_view fileName, const std::optional<std::string>& format,
                                  const EncoderParameterSet* parameters) {
    const std::wstring wideName = toWideText(fileName);
    return saveImageToFileW(wideName.c_str(), format ? format : std::optional<std::string>(getImageRawFormat()),
                            parameters);
}

bool ImageObject::saveImageToFileW(const wchar_t* fileName, const std::optional<std::string>& format,
                                   const EncoderParameterSet* parameters) {
    return saveWithEncoder(format.value_or(kBmpFormatText), parameters, [&](const CLSID* clsid, auto* bytes) {
        return callGdiplusQuietly(gdiplus::GdipSaveImageToFile, imageHandle, fileName, clsid, bytes);
    });
}

ByteArray ImageObject::saveImageToStream(const std::optional<std::string>& format,
                                         const EncoderParameterSet* parameters) {
    const std::string chosen = format ? *format : getImageRawFormat();
    MemoryStreamObject output;
    // The encoder writes through a stream that grows the block ahead in large
    // steps; trimmed afterwards, the block holds exactly the encoded file.
    ComPointer<GrowAheadStream> stream(GrowAheadStream::create(output.createFromBytes()));
    const bool saved = saveWithEncoder(chosen, parameters, [&](const CLSID* clsid, auto* bytes) {
        return callGdiplusQuietly(gdiplus::GdipSaveImageToStream, imageHandle, stream.get(), clsid, bytes);
    });
    const bool trimmed = stream && stream->finish();
    // After a save that wrote nothing the block is still empty; a failed save
    // gives no bytes rather than a part of a file.
    if (!saved || !trimmed) return {};
    return output.toBytes();
}

bool ImageObject::saveAdd(const EncoderParameterSet& parameters) {
    const EncoderParameterBytes bytes(parameters);
    if (!bytes.valid()) return storeStatus(kStatusInvalidParameter);
    return callGdiplus(gdiplus::GdipSaveAdd, imageHandle, static_cast<const Gdiplus::EncoderParameters*>(bytes.data()));
}

bool ImageObject::saveAddImage(ImageObject& image, const EncoderParameterSet& parameters) {
    const EncoderParameterBytes bytes(parameters);
    if (!bytes.valid()) return storeStatus(kStatusInvalidParameter);
    return callGdiplus(gdiplus::GdipSaveAddImage, imageHandle, image.nativeImage(),
                       static_cast<const Gdiplus::EncoderParameters*>(bytes.data()));
}

bool ImageObject::getEncoderParameterList(std::string_view format, EncoderParameterSet& parameters) {
    const CLSID clsid = textToGuid(encoderClsidForFormat(format));
    UINT size = 0;
    if (!callGdiplus(gdiplus::GdipGetEncoderParameterListSize, imageHandle, &clsid, &size)) return false;
    if (size < sizeof(Gdiplus::EncoderParameters)) return storeStatus(kStatusGenericError);
    std::vector<std::uint64_t> buffer((size + 7) / 8, 0);
    auto* list = reinterpret_cast<Gdiplus::EncoderParameters*>(buffer.data());
    if (!callGdiplus(gdiplus::GdipGetEncoderParameterList, imageHandle, &clsid, size, list)) return false;
    // A list that does not fit the buffer GDI+ was given is not read.
    if (!readEncoderParameterList(list, size, parameters)) return storeStatus(kStatusGenericError);
    return true;
}

std::string ImageObject::getImageRawFormat() {
    return guidToText(queryGdiplus<GUID>(gdiplus::GdipGetImageRawFormat, imageHandle));
}

RectF ImageObject::getImageBounds(int& unit) {
    Gdiplus::RectF bounds{};
    Gdiplus::Unit gdiplusUnit = static_cast<Gdiplus::Unit>(unit);
    callGdiplus(gdiplus::GdipGetImageBounds, imageHandle, &bounds, &gdiplusUnit);
    unit = static_cast<int>(gdiplusUnit);
    return {bounds.X, bounds.Y, bounds.Width, bounds.Height};
}

SizeF ImageObject::getImageDimension() {
    SizeF size;
    callGdiplus(gdiplus::GdipGetImageDimension, imageHandle, &size.width, &size.height);
    return size;
}

std::uint32_t ImageObject::getImageWidth() { return queryGdiplus<UINT>(gdiplus::GdipGetImageWidth, imageHandle); }

std::uint32_t ImageObject::getImageHeight() { return queryGdiplus<UINT>(gdiplus::GdipGetImageHeight, imageHandle); }

}  // namespace pixmora
