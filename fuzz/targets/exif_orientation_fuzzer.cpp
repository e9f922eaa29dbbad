// Reading the EXIF orientation of a JPEG, TIFF or PNG.
//
// The input is read twice. As a file: the answer is always 1 to 8, and an
// orientation read from the first bytes of a file stays the same whatever
// follows them. As a recipe: its first byte chooses a value and a layout, its
// second the container and whether the next four bytes are the first
// directory's offset of the next one, the rest are bytes a camera puts before
// the first directory (a thumbnail or maker note); the block built around them
// must answer the chosen value.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "formats/exif_orientation.h"
#include "fuzz/targets/fuzz_oracles.h"
#include "tests/support/exif_blocks.h"

namespace {

using pixmora::jpeg::fuzzing::check;
using namespace pixmora;

void checkAsFile(const std::uint8_t* data, std::size_t size) {
    const int whole = formats::readExifOrientation({data, size});
    check(whole >= 1 && whole <= 8, "an orientation outside 1 to 8");
    for (const std::size_t cut : {size / 2, size * 3 / 4, size - size / 8}) {
        const int part = formats::readExifOrientation({data, cut});
        check(part >= 1 && part <= 8, "an orientation outside 1 to 8 from the first bytes");
        check(part == 1 || part == whole, "an orientation changed by the bytes after it");
    }
}

// A JPEG, a PNG and a TIFF file's start: enough for the reader.
const std::vector<std::uint8_t> kJpeg = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x04, 0x00, 0x00,
                                         0xFF, 0xDA, 0x00, 0x02, 0x00, 0xFF, 0xD9};
const std::vector<std::uint8_t> kPng = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0,   0,   0,   13, 'I', 'H', 'D',
                                        'R',  0,   0,   0,   1,    0,    0,    0,    1,   8,   2,   0,  0,   0,   0,
                                        0,    0,   0,   0,   0,    0,    0,    'I',  'E', 'N', 'D', 0,  0,   0,   0};

void checkAsRecipe(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return;
    const auto value = static_cast<std::uint16_t>(data[0] % 8 + 1);
    testing::ExifLayout layout;
    layout.bigEndian = data[0] & 0x08;
    layout.entriesBefore = (data[0] >> 4) * 3;
    layout.entriesAfter = data[1] >> 4;
    // A JPEG segment holds at most 65535 bytes.
    layout.before.assign(data + 2, data + std::min<std::size_t>(size, 60000));
    // The first directory's offset of the next one, never followed: any value
    // (past the block, as a tool that drops the thumbnail leaves it, or into it).
    if ((data[1] & 0x04) && size >= 6)
        layout.next = std::uint32_t{data[2]} | std::uint32_t{data[3]} << 8 | std::uint32_t{data[4]} << 16 |
                      std::uint32_t{data[5]} << 24;
    const testing::ExifBytes tiff = testing::exifTiff(value, layout);
    testing::ExifBytes file;
    switch (data[1] % 3) {
    case 0: file = testing::jpegWithExif(kJpeg, tiff, data[1] & 0x08 ? 1 : 0); break;
    case 1: file = testing::pngWithExif(kPng, tiff); break;
    default: file = tiff; break;
    }
    check(formats::orientationInTiff(tiff) == value, "a well-made block read wrong");
    check(formats::readExifOrientation(file) == value, "a well-made file read wrong");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    checkAsFile(data, size);
    checkAsRecipe(data, size);
    return 0;
}
