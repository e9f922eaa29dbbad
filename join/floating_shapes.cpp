/*
 * Numbers the groups of floating pixels that touch, corners included. A scan in pixel order starts
 * a new shape at each floating pixel not yet numbered. A stack of pending pixels then spreads that
 * number to every unnumbered floating neighbour. Shapes are therefore numbered in the order their
 * first pixel appears, top line first.
 */
#include "join/floating_shapes.h"

#include <cstddef>

namespace pixmora {

FloatingShapes shapesOf(const std::vector<std::uint8_t>& floating, std::int32_t across) {
    FloatingShapes shapes;
    shapes.shape.assign(floating.size(), -1);
    // With no width, every pixel stays -1 and the count stays 0.
    if (across <= 0) return shapes;
    const auto lines = static_cast<std::int32_t>(floating.size() / static_cast<std::size_t>(across));
    const auto at = [across](std::int32_t line, std::int32_t x) {
        return static_cast<std::size_t>(line) * static_cast<std::size_t>(across) + static_cast<std::size_t>(x);
    };
    std::vector<std::size_t> pending;
    for (std::size_t start = 0; start < floating.size(); ++start) {
        if (!floating[start] || shapes.shape[start] >= 0) continue;
        // A new shape: every floating pixel reached from `start`.
        const std::int32_t number = shapes.count++;
        // A pixel is numbered when it is pushed, not when it is popped, so it is never pushed
        // twice and the stack holds each pixel at most once.
        shapes.shape[start] = number;
        pending.push_back(start);
        while (!pending.empty()) {
            const std::size_t here = pending.back();
            pending.pop_back();
            const auto line = static_cast<std::int32_t>(here / static_cast<std::size_t>(across));
            const auto x = static_cast<std::int32_t>(here % static_cast<std::size_t>(across));
            // The 3 x 3 block includes `here` itself, which is already numbered and so skipped by
            // the check below.
            for (std::int32_t l = line - 1; l <= line + 1; ++l)
                for (std::int32_t c = x - 1; c <= x + 1; ++c) {
                    if (l < 0 || l >= lines || c < 0 || c >= across) continue;
                    const std::size_t next = at(l, c);
                    if (!floating[next] || shapes.shape[next] >= 0) continue;
                    shapes.shape[next] = number;
                    pending.push_back(next);
                }
        }
    }
    return shapes;
}

}  // namespace pixmora
