#pragma once
// The GDI+ pixel formats the program names: the formats of its canvases and
// of the pictures whose pixels it reads or copies itself.
#include <cstdint>

namespace pixmora {

inline constexpr std::int32_t kPixelFormat8bppIndexed = 0x30803;
inline constexpr std::int32_t kPixelFormat24bppRGB = 0x21808;
inline constexpr std::int32_t kPixelFormat32bppRGB = 0x22009;
inline constexpr std::int32_t kPixelFormat32bppARGB = 0x26200A;
inline constexpr std::int32_t kPixelFormat32bppPARGB = 0xE200B;

}  // namespace pixmora
