#pragma once
// What the fuzz targets check of what the library makes, beyond not reading
// or writing astray: every file it makes reads through as a file of its kind.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <vector>

#include "jpeg/entropy_reader.h"

namespace pixmora::jpeg::fuzzing {

// Stops the run with a message: libFuzzer keeps the input.
[[noreturn]] inline void fail(const char* what) {
    __builtin_printf("fuzz check failed: %s\n", what);
    std::abort();
}

inline void check(bool condition, const char* what) {
    if (!condition) fail(what);
}

// Every MCU of a file read; its height, width and last DC values, or none.
struct ReadOut {
    int width = 0, height = 0;
    std::vector<std::int64_t> lastDc;
};
inline std::optional<ReadOut> readAllMcus(const std::vector<std::uint8_t>& file) {
    ReadScan scan;
    scan.headers.bytes = file;
    if (!readHeaders(scan.headers) || !mcuLayout(scan.headers, scan.layout) ||
        !unstuff(scan.headers.bytes, scan.headers.scanStart, scan.data))
        return std::nullopt;
    McuReader reader(scan.headers, scan.layout, scan.data);
    if (!reader.skip(scan.layout.perRow * scan.layout.rows) || reader.position() > reader.bits().bits())
        return std::nullopt;
    return ReadOut{scan.headers.width, scan.headers.height, reader.dc()};
}

}  // namespace pixmora::jpeg::fuzzing
