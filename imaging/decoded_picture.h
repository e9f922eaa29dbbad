#pragma once
// A picture file read once and decoded once, kept in memory together with
// what identifies the version of the file it came from, so that a later
// composition can tell whether the file on disk is still that one (its
// stamp). The file is read into memory and decoded from there, so it is never
// held open.
#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "imaging/bitmap_object.h"
#include "imaging/image_object.h"
#include "base/file_stamp.h"
#include "base/shared_types.h"

namespace pixmora {

// Whether a decoded picture is turned as its EXIF orientation says (upright,
// as Explorer and browsers show it) or keeps its pixels as stored.
enum class PictureOrientation { upright, asStored };

class DecodedPicture {
public:
    DecodedPicture() = default;
    DecodedPicture(const DecodedPicture&) = delete;
    DecodedPicture& operator=(const DecodedPicture&) = delete;

    // Reads the file (whatever the length of its path) and decodes it as the
    // plain load from the file does, then turns a bitmap upright as the EXIF
    // orientation in the file's bytes says (unless asked to keep it as
    // stored), so that everything after sees the upright picture; null when
    // it cannot be read, GDI+ reads no picture in it, or it cannot be turned.
    static std::shared_ptr<DecodedPicture> decode(std::string_view path,
                                                  PictureOrientation orientation = PictureOrientation::upright);

    // A rectangle of the picture as a picture of its own, its pixels copied in
    // the picture's pixel format (in 32 bits ARGB for formats with a palette
    // or fewer bits); format, stamp and orientation as the picture has them.
    // Null when the picture is no bitmap or GDI+ cannot copy the area.
    std::shared_ptr<DecodedPicture> part(const RectI& area);

    const FileStamp& stamp() const { return stamp_; }
    // The picture for drawing and querying. A decoded picture is used by one
    // thread at a time.
    ImageObject& image() { return bitmap_.isValid() ? static_cast<ImageObject&>(bitmap_) : image_; }
    // The same picture as a bitmap; null for pictures that are not bitmaps
    // (metafiles).
    BitmapObject* bitmap() { return bitmap_.isValid() ? &bitmap_ : nullptr; }
    // Format identifier (GUID text), size as GDI+ gives them, and pixel format.
    const std::string& rawFormat() const { return rawFormat_; }
    SizeF dimension() const { return dimension_; }
    std::int32_t pixelWidth() const { return pixelWidth_; }
    std::int32_t pixelHeight() const { return pixelHeight_; }
    std::int32_t pixelFormat() const { return pixelFormat_; }
    // The EXIF orientation the file gives (1 to 8; 1 without one), whether
    // or not the picture was turned for it.
    int storedOrientation() const { return storedOrientation_; }
    // True when some pixel is not fully opaque (bitmapTransparency); a
    // picture that is no bitmap (a metafile) counts as opaque. Looked at once,
    // the first time it is asked, and kept with the picture. To be asked
    // before the picture's pixels are locked: while they are, the pixels
    // cannot be looked at, and the answer is then true and not kept.
    bool hasTransparentPixels();
    // Memory the picture holds: its pixels and the file's bytes.
    std::size_t memorySize() const { return memorySize_; }

private:
    FileStamp stamp_;
    BitmapObject bitmap_;
    ImageObject image_;
    std::string rawFormat_;
    SizeF dimension_;
    std::int32_t pixelWidth_ = 0;
    std::int32_t pixelHeight_ = 0;
    std::int32_t pixelFormat_ = 0;
    int storedOrientation_ = 1;
    std::optional<bool> transparent_;
    std::size_t memorySize_ = 0;
};

using DecodedPictures = std::vector<std::shared_ptr<DecodedPicture>>;

// Decodes the pictures at the paths, several at a time on worker threads (as
// many as there are processors, and the calling thread among them); a path
// given twice is decoded once. Null where there is no path or no picture.
DecodedPictures decodePictures(const std::vector<std::optional<std::string>>& paths,
                               PictureOrientation orientation = PictureOrientation::upright);

}  // namespace pixmora
