#pragma once
// What floats over a page, as shapes: the floating pixels that touch each
// other (along a line, across, or corner to corner) are one thing, a button
// or a badge, taken off or kept whole.
#include <cstdint>
#include <vector>

namespace pixmora {

struct FloatingShapes {
    std::vector<std::int32_t> shape;  // for each pixel, its shape's number, or -1
    std::int32_t count = 0;
};

// The shapes of `floating` (one byte a pixel, `across` pixels a line, 1
// where something floats).
FloatingShapes shapesOf(const std::vector<std::uint8_t>& floating, std::int32_t across);

}  // namespace pixmora
