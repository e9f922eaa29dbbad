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

// Every MCU of a file read (the padding after them is not looked at); its
// headers and last DC values, or none.
inline std::optional<ReadScan> readAllMcus(const std::vector<std::uint8_t>& file) {
    ReadScan scan;
    scan.headers.bytes = file;
    if (!readThrough(scan, false)) return std::nullopt;
    return scan;
}

}  // namespace pixmora::jpeg::fuzzing
