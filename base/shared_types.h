#pragma once
// Value types shared by the toolkit and its callers.
#include <cstdint>
#include <vector>

namespace pixmora {

// A counted byte buffer owned by whoever holds it: whole files and encoded pictures.
using ByteArray = std::vector<std::uint8_t>;

struct SizeF {
    float width = 0;
    float height = 0;
};

struct RectF {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
};

struct PointF {
    float x = 0;
    float y = 0;
};

struct PointI {
    std::int32_t x = 0;
    std::int32_t y = 0;
};

struct RectI {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// Whether a float truncated toward zero is a signed 32-bit integer. Converting
// NaN, an infinity or a number out of that range to an integer is undefined,
// so such numbers from callers are refused before any use.
constexpr bool truncatesToInt32(float value) {
    return value > -2147483649.0 && value < 2147483648.0;  // false for NaN
}

// GDI+ status values the toolkit sets itself.
inline constexpr int kStatusOk = 0;
inline constexpr int kStatusGenericError = 1;
inline constexpr int kStatusInvalidParameter = 2;

}  // namespace pixmora
