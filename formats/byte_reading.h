#pragma once
// Reading numbers and signatures out of a file's bytes, for the readers in
// this folder. The caller has checked that the bytes read are there.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace pixmora::formats {

using Bytes = std::span<const std::uint8_t>;

// True when the bytes at `at` are `expected` (false when they run short).
inline bool startsWith(Bytes bytes, std::size_t at, std::string_view expected) {
    if (at > bytes.size() || bytes.size() - at < expected.size()) return false;
    return std::equal(expected.begin(), expected.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at),
                      [](char e, std::uint8_t b) { return static_cast<std::uint8_t>(e) == b; });
}

// Little- and big-endian numbers at `at` (an offset the caller may have
// formed in 64 bits; it lies within the bytes).
inline std::uint32_t little16(Bytes b, std::uint64_t at) {
    const auto i = static_cast<std::size_t>(at);
    return b[i] | std::uint32_t{b[i + 1]} << 8;
}
inline std::uint32_t little32(Bytes b, std::uint64_t at) { return little16(b, at) | little16(b, at + 2) << 16; }
inline std::uint32_t big16(Bytes b, std::uint64_t at) {
    const auto i = static_cast<std::size_t>(at);
    return std::uint32_t{b[i]} << 8 | b[i + 1];
}
inline std::uint32_t big32(Bytes b, std::uint64_t at) { return big16(b, at) << 16 | big16(b, at + 2); }

}  // namespace pixmora::formats
