#pragma once
// How a picture's stored pixels are to be turned to be seen upright, as the
// EXIF Orientation tag (0x0112 in the first image directory) says: a phone
// stores a portrait photo as a landscape picture and the tag 6 or 8. Read from
// the file's own bytes, because the system's codecs do not apply it (and some
// do not even report it). It reads bytes from any file the user drops, so it
// uses the C++ standard library only and is fuzzed natively.
#include <cstdint>
#include <span>

namespace pixmora::formats {

// The values of the tag, as EXIF names them: where the stored first row and
// first column are to be seen.
enum ExifOrientation : int {
    kOrientationUpright = 1,      // as stored
    kOrientationMirrored = 2,     // mirrored left to right
    kOrientationUpsideDown = 3,   // turned half way round
    kOrientationFlipped = 4,      // mirrored top to bottom
    kOrientationTransposed = 5,   // mirrored along the diagonal from the top left
    kOrientationTurnedLeft = 6,   // stored turned a quarter to the left: turn it right to see it
    kOrientationTransversed = 7,  // mirrored along the diagonal from the top right
    kOrientationTurnedRight = 8,  // stored turned a quarter to the right: turn it left to see it
};

// The orientation a JPEG (its APP1 "Exif" segment before the scan), a TIFF
// (its first image directory) or a PNG (its eXIf chunk before the image data)
// gives; 1 for any other file, for a file without the tag, and for a block
// that is malformed anywhere it is read: an offset past its end, an absurd
// number of entries, the tag twice, of the wrong type or count, or a value
// outside 1 to 8. Only the first directory is read: its offset of the next
// directory is never followed, so it may point anywhere.
int readExifOrientation(std::span<const std::uint8_t> file);

// The same from a TIFF structure alone (the body of an Exif segment or eXIf
// chunk, or a whole TIFF file).
int orientationInTiff(std::span<const std::uint8_t> tiff);

// Whether the width and height of the picture seen differ from the stored
// picture's (5 to 8 turn it a quarter).
constexpr bool swapsWidthAndHeight(int orientation) { return orientation >= 5 && orientation <= 8; }

}  // namespace pixmora::formats
