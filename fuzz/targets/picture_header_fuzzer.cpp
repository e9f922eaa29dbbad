// Reading a file's signature and the picture size its header gives.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "formats/picture_header.h"
#include "fuzz/targets/fuzz_oracles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace pixmora::formats;
    using pixmora::jpeg::fuzzing::check;
    const PictureHeader header = readPictureHeader({data, size});
    check(header.format != PictureFormat::unknown || !header.size, "a size read for no known format");
    check(!header.size || (header.size->width > 0 && header.size->height > 0), "a size of nothing");
    check((header.format == PictureFormat::unknown) == formatName(header.format).empty(), "a format without a name");
    // Only a JPEG can lack a frame header.
    check(!isJpegWithoutFrame({data, size}) || header.format == PictureFormat::jpeg,
          "a frame header missed in no JPEG");
    // A size once read stays the same whatever follows the bytes it came from.
    std::vector<std::uint8_t> longer(data, data + size);
    longer.resize(size + 64, 0xFF);
    const PictureHeader again = readPictureHeader(longer);
    if (header.size && again.format == header.format)
        check(again.size && again.size->width == header.size->width && again.size->height == header.size->height,
              "a size changed by the bytes after it");
    return 0;
}
