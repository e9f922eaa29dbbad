// Joining stripes. The input is the stripes' files one after the other: it
// is cut after every EOI that an SOI follows.
#include <cstddef>
#include <cstdint>

#include "fuzz/targets/fuzz_oracles.h"
#include "jpeg/stripe_splicing.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace pixmora::jpeg;
    std::vector<std::vector<std::uint8_t>> files;
    std::size_t begin = 0;
    for (std::size_t at = 0; at + 4 <= size; ++at)
        if (data[at] == 0xFF && data[at + 1] == 0xD9 && data[at + 2] == 0xFF && data[at + 3] == 0xD8) {
            files.emplace_back(data + begin, data + at + 2);
            begin = at + 2;
        }
    files.emplace_back(data + begin, data + size);
    if (files.size() > 16) return 0;
    std::vector<EncodedStripe> stripes(files.size());
    std::int64_t height = 0;
    std::optional<ReadScan> last;
    for (std::size_t s = 0; s < files.size(); ++s) {
        JpegHeaders headers;
        headers.bytes = files[s];
        if (!readHeaders(headers)) return 0;
        last = fuzzing::readAllMcus(files[s]);
        if (!stripes[s].read(files[s], headers.width, headers.height)) return 0;
        height += headers.height;
    }
    if (height > 65535) return 0;
    const std::optional<std::vector<std::uint8_t>> joined = joinStripes(stripes, static_cast<std::int32_t>(height));
    if (!joined) return 0;
    // The joined file reads through to its padded end, as tall as the
    // stripes, and ends with the last stripe's DC values.
    ReadScan scan;
    scan.headers.bytes = *joined;
    fuzzing::check(readThrough(scan), "the joined file does not read through");
    fuzzing::check(scan.headers.height == height, "the joined file's height");
    fuzzing::check(last && scan.lastDc == last->lastDc, "the joined file's DC values differ from the stripes'");
    return 0;
}
