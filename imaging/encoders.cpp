/*
 * Reads the GDI+ encoder list into EncoderInfo records and finds an encoder's clsid by format. It
 * also converts encoder parameter lists both ways. readEncoderParameterList copies a list GDI+
 * wrote into owned bytes, once each record and value is found to lie inside its buffer.
 * EncoderParameterBytes lays a caller's set out as the flat structure GDI+ reads. Both directions
 * size values with bytesPerEncoderValue and check counts with encoderValuesFit, so a count that
 * would wrap or overrun is refused.
 */
#include "imaging/encoders.h"

#include <cstddef>
#include <cstring>
#include <utility>

#include "imaging/gdiplus_call.h"
#include "imaging/guid_text.h"
#include "base/text_conversion.h"

namespace pixmora {
namespace {

// Empty for a null pointer or a zero count, so a codec with no signatures gets an empty pattern
// and mask.
ByteArray copyBytes(const BYTE* from, std::size_t count) {
    return from && count ? ByteArray(from, from + count) : ByteArray();
}

}  // namespace

// Follows GDI+'s value type numbering; a range holds two values, so a long range is 2 x 4 bytes
// and a rational range 2 x 8, a rational being two 4-byte longs.
std::size_t bytesPerEncoderValue(std::int32_t type) {
    switch (type) {
    case 1:
    case 2:
    case 7: return 1;  // byte, ASCII, undefined
    case 3: return 2;  // short
    case 4: return 4;  // long
    case 5:
    case 6: return 8;   // rational, long range
    case 8: return 16;  // rational range
    default: return 0;
    }
}

int getImageEncoders(std::vector<EncoderInfo>& list) {
    UINT count = 0;
    UINT size = 0;
    // The first call gives the count and the total bytes of the records plus the strings and
    // signatures they point to; on failure 0 is returned before the list is touched.
    if (!callGdiplus(gdiplus::GdipGetImageEncodersSize, &count, &size)) return 0;
    list.assign(count, EncoderInfo{});
    // A size too small even for the records gives `count` default records rather than a read past
    // the buffer.
    if (count == 0 || size < count * sizeof(Gdiplus::ImageCodecInfo)) return static_cast<int>(list.size());
    // Records first, then the strings and signatures they point to.
    std::vector<std::uint64_t> buffer((size + 7) / 8, 0);
    // The 64-bit words keep the records 8-byte aligned; (size + 7) / 8 rounds up, so 1001 bytes
    // take 126 words.
    auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
    // If the fetch fails, the list keeps `count` empty records and that count is returned.
    if (!callGdiplus(gdiplus::GdipGetImageEncoders, count, size, codecs)) return static_cast<int>(list.size());
    for (UINT i = 0; i < count; ++i) {
        const Gdiplus::ImageCodecInfo& codec = codecs[i];
        EncoderInfo& info = list[i];
        info.clsid = guidToText(codec.Clsid);
        info.formatId = guidToText(codec.FormatID);
        info.codecName = wideToText(codec.CodecName);
        info.dllName = wideToText(codec.DllName);
        info.formatDescription = wideToText(codec.FormatDescription);
        info.filenameExtension = wideToText(codec.FilenameExtension);
        info.mimeType = wideToText(codec.MimeType);
        info.flags = static_cast<std::int32_t>(codec.Flags);
        info.version = static_cast<std::int32_t>(codec.Version);
        info.sigCount = static_cast<std::int32_t>(codec.SigCount);
        info.sigSize = static_cast<std::int32_t>(codec.SigSize);
        // SigCount signatures of SigSize bytes each, the same length for pattern and mask: 2
        // signatures of 8 bytes copy 16 bytes of each.
        const std::size_t signatureBytes = static_cast<std::size_t>(codec.SigCount) * codec.SigSize;
        info.sigPattern = copyBytes(codec.SigPattern, signatureBytes);
        info.sigMask = copyBytes(codec.SigMask, signatureBytes);
    }
    return static_cast<int>(count);
}

// Each call lists the encoders afresh; when listing fails or finds none, the loop matches nothing
// and "" comes back.
std::string encoderClsidForFormat(std::string_view format) {
    std::vector<EncoderInfo> encoders;
    getImageEncoders(encoders);
    for (const EncoderInfo& encoder : encoders)
        if (encoder.formatId == format) return encoder.clsid;
    return {};
}

bool readEncoderParameterList(const void* list, std::size_t size, EncoderParameterSet& set) {
    // The bytes before the first record: the Count field and any padding after it.
    constexpr std::size_t header = offsetof(Gdiplus::EncoderParameters, Parameter);
    if (!list || size < header) return false;
    const auto* parameters = static_cast<const Gdiplus::EncoderParameters*>(list);
    const std::size_t count = parameters->Count;
    // The records must fit in what follows the header; the check divides, so a huge Count cannot
    // wrap the product.
    if (!encoderValuesFit(sizeof(Gdiplus::EncoderParameter), count, size - header)) return false;
    const auto start = reinterpret_cast<std::uintptr_t>(list);
    const std::uintptr_t end = start + size;
    // Built aside and moved in only after every check passes, so a failed check returns with the
    // caller's set unchanged.
    EncoderParameterSet read;
    read.count = static_cast<std::int32_t>(parameters->Count);
    read.items.assign(count, EncoderParameterItem{});
    for (std::size_t i = 0; i < count; ++i) {
        const Gdiplus::EncoderParameter& parameter = parameters->Parameter[i];
        EncoderParameterItem& item = read.items[i];
        item.guid = guidToText(parameter.Guid);
        item.numberOfValues = static_cast<std::int32_t>(parameter.NumberOfValues);
        item.type = static_cast<std::int32_t>(parameter.Type);
        // A null value pointer leaves the item's bytes empty, with its count and type still kept.
        if (!parameter.Value) continue;
        // GDI+ puts the values behind the records in the same buffer; they
        // must end inside it.
        const auto at = reinterpret_cast<std::uintptr_t>(parameter.Value);
        // A pointer outside the buffer gets 0 available bytes, which any positive count of a known
        // type fails.
        const std::size_t available = at >= start && at < end ? end - at : 0;
        const std::size_t perValue = bytesPerEncoderValue(item.type);
        if (!encoderValuesFit(perValue, static_cast<std::size_t>(parameter.NumberOfValues), available)) return false;
        // The product cannot wrap here: the check above bounds it by the bytes available.
        item.value = copyBytes(static_cast<const BYTE*>(parameter.Value), perValue * parameter.NumberOfValues);
    }
    set = std::move(read);
    return true;
}

EncoderParameterBytes::EncoderParameterBytes(const EncoderParameterSet& set) {
    // GDI+ reads `count` records, so a count beyond the items held makes the set invalid.
    valid_ = set.count >= 0 && static_cast<std::size_t>(set.count) <= set.items.size();
    // GDI+ reads numberOfValues values from each declared item.
    for (std::size_t i = 0; valid_ && i < static_cast<std::size_t>(set.count); ++i) {
        const EncoderParameterItem& item = set.items[i];
        valid_ = item.numberOfValues >= 0 &&
                 encoderValuesFit(bytesPerEncoderValue(item.type), static_cast<std::size_t>(item.numberOfValues),
                                  item.value.size());
    }
    // One record is laid out per item, even past `count`. The structure is built even when the set
    // is invalid, so valid() is what decides whether it may be used.
    const std::size_t size =
        offsetof(Gdiplus::EncoderParameters, Parameter) + set.items.size() * sizeof(Gdiplus::EncoderParameter);
    bytes_.assign((size + 7) / 8, 0);
    auto* parameters = reinterpret_cast<Gdiplus::EncoderParameters*>(bytes_.data());
    parameters->Count = static_cast<UINT>(set.count);
    for (std::size_t i = 0; i < set.items.size(); ++i) {
        const EncoderParameterItem& item = set.items[i];
        Gdiplus::EncoderParameter& parameter = parameters->Parameter[i];
        parameter.Guid = textToGuid(item.guid);
        parameter.NumberOfValues = static_cast<ULONG>(item.numberOfValues);
        parameter.Type = static_cast<ULONG>(item.type);
        parameter.Value = const_cast<std::uint8_t*>(item.value.data());
    }
}

}  // namespace pixmora
