// Reading a file's headers and its scan through.
#include <cstddef>
#include <cstdint>

#include "fuzz/targets/fuzz_oracles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace pixmora::jpeg;
    ReadScan scan;
    scan.headers.bytes.assign(data, data + size);
    if (!readThrough(scan)) return 0;
    // endBit counts bits, so the byte count is widened to 64 bits before it is multiplied by 8; a
    // scan of 10 bytes may end at bit 80 at most.
    fuzzing::check(scan.endBit <= std::uint64_t{scan.data.size()} * 8, "the scan ends past its data");
    fuzzing::check(scan.firstDc.size() == scan.headers.components.size(), "a first DC for every component");
    fuzzing::check(scan.headers.scanStart <= size, "the scan starts past the file");
    return 0;
}
