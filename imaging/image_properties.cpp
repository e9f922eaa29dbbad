// ImageObject: property items and the colour palette, copied between GDI+'s
// variable-length records and the toolkit's.
#include <algorithm>
#include <cstring>

#include "imaging/gdiplus_forward.h"
#include "imaging/image_object.h"

namespace pixmora {
namespace {

// Zero-filled storage aligned for GDI+'s records, which hold pointers.
std::vector<std::uint64_t> recordBuffer(std::size_t bytes) { return std::vector<std::uint64_t>((bytes + 7) / 8, 0); }

}  // namespace

// Sizes the item with GDI+, fetches it into a zero-filled buffer, then copies the head's id,
// length and type and the value bytes into `item`; the copy happens whatever the fetch returned,
// and that result is returned.
bool ImageObject::getPropertyItem(std::int32_t id, PropertyRecord& item) {
    UINT size = 0;
    if (!callGdiplus(gdiplus::GdipGetPropertyItemSize, imageHandle, static_cast<PROPID>(id), &size)) return false;
    // The buffer always holds at least one item head, so the reads of native's fields below stay
    // inside it even when GDI+ reports a smaller size.
    const std::size_t bytes = std::max<std::size_t>(size, sizeof(Gdiplus::PropertyItem));
    auto buffer = recordBuffer(bytes);
    auto* native = reinterpret_cast<Gdiplus::PropertyItem*>(buffer.data());
    const bool ok = callGdiplus(gdiplus::GdipGetPropertyItem, imageHandle, static_cast<PROPID>(id), size, native);
    item.id = static_cast<std::int32_t>(native->id);
    item.length = static_cast<std::int32_t>(native->length);
    item.type = native->type;
    // The value follows the item head; never read beyond what GDI+ sized.
    const auto* value = reinterpret_cast<const std::uint8_t*>(native + 1);
    // Say GDI+ sized 40 bytes and the head takes 24: at most 16 value bytes are copied, even if
    // length claims 100.
    const std::size_t available = bytes - sizeof(Gdiplus::PropertyItem);
    item.value.assign(value, value + std::min<std::size_t>(native->length, available));
    return ok;
}

bool ImageObject::setPropertyItem(PropertyRecord& item) {
    // A length of 8 over a 4-byte value is refused, as GDI+ would read `length` bytes from value's
    // storage.
    if (item.length < 0 || static_cast<std::size_t>(item.length) > item.value.size())
        return storeStatus(Gdiplus::InvalidParameter);
    // The native item points into item.value instead of copying it, so the vector must not change
    // until the call returns.
    Gdiplus::PropertyItem native{static_cast<PROPID>(item.id), static_cast<ULONG>(item.length),
                                 static_cast<WORD>(item.type), item.value.data()};
    const bool ok = callGdiplus(gdiplus::GdipSetPropertyItem, imageHandle, &native);
    item.id = static_cast<std::int32_t>(native.id);
    item.length = static_cast<std::int32_t>(native.length);
    item.type = native.type;
    return ok;
}

bool ImageObject::removePropertyItem(std::int32_t id) {
    return forwardGdiplus(gdiplus::GdipRemovePropertyItem, imageHandle, id);
}

std::uint32_t ImageObject::getPropertyIdList(std::vector<std::int32_t>& ids) {
    UINT count = 0;
    // A return of 0 means no properties or a failure; after a successful count the array is
    // replaced, so a picture without properties empties it.
    if (!callGdiplus(gdiplus::GdipGetPropertyCount, imageHandle, &count)) return 0;
    std::vector<PROPID> list(count);
    // A picture without properties: nothing to ask for, and no empty block for GDI+.
    if (count > 0 && !callGdiplus(gdiplus::GdipGetPropertyIdList, imageHandle, count, list.data())) return 0;
    ids.assign(list.begin(), list.end());
    return count;
}

bool ImageObject::getImagePalette(PaletteRecord& palette) {
    INT size = 0;
    if (!callGdiplus(gdiplus::GdipGetImagePaletteSize, imageHandle, &size)) return false;
    // A negative size counts as zero, and at least one palette head is allocated so Flags and
    // Count can be read.
    const std::size_t bytes =
        std::max<std::size_t>(static_cast<std::size_t>(std::max(size, 0)), sizeof(Gdiplus::ColorPalette));
    auto buffer = recordBuffer(bytes);
    auto* native = reinterpret_cast<Gdiplus::ColorPalette*>(buffer.data());
    if (!callGdiplus(gdiplus::GdipGetImagePalette, imageHandle, native, size)) return false;
    // room is the number of ARGB entries that fit after the head; a larger Count is cut to it
    // rather than read past the buffer.
    const std::size_t room = (bytes - offsetof(Gdiplus::ColorPalette, Entries)) / sizeof(Gdiplus::ARGB);
    const std::size_t count = std::min<std::size_t>(native->Count, room);
    palette.flags = static_cast<std::int32_t>(native->Flags);
    palette.count = static_cast<std::int32_t>(count);
    palette.entries.assign(native->Entries, native->Entries + count);
    return true;
}

bool ImageObject::setImagePalette(PaletteRecord& palette) {
    if (palette.count < 0 || static_cast<std::size_t>(palette.count) > palette.entries.size())
        return storeStatus(Gdiplus::InvalidParameter);
    const std::size_t count = static_cast<std::size_t>(palette.count);
    // Room for one entry at least, as ColorPalette declares a one-element Entries array; count 0
    // still gives a whole record.
    auto buffer = recordBuffer(offsetof(Gdiplus::ColorPalette, Entries) +
                               std::max<std::size_t>(count, 1) * sizeof(Gdiplus::ARGB));
    auto* native = reinterpret_cast<Gdiplus::ColorPalette*>(buffer.data());
    native->Flags = static_cast<UINT>(palette.flags);
    native->Count = static_cast<UINT>(count);
    std::copy_n(palette.entries.begin(), count, native->Entries);
    const bool ok = callGdiplus(gdiplus::GdipSetImagePalette, imageHandle, native);
    palette.flags = static_cast<std::int32_t>(native->Flags);
    palette.count = static_cast<std::int32_t>(native->Count);
    // Only the first `count` entries are copied back; entries past count in the vector stay as
    // they were.
    std::copy_n(native->Entries, count, palette.entries.begin());
    return ok;
}

}  // namespace pixmora
