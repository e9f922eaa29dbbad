#pragma once
// Drawing the parts of the pages and screens the overlap tests make: plain
// rectangles, lines of text-like marks, digits in a small dot font, and a
// generator of numbers that gives the same page on every system.
#include <cstdint>
#include <string>

#include "tests/support/test_pictures.h"

namespace pixmora::testing {

inline constexpr std::uint32_t kPageWhite = 0xFFFFFFFF;
inline constexpr std::uint32_t kInk = 0xFF303030;

class Numbers {
public:
    explicit Numbers(std::uint32_t seed) : state_(seed * 2654435761u + 1) {}
    int below(int n) {
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<int>((state_ >> 8) % static_cast<std::uint32_t>(n));
    }

private:
    std::uint32_t state_;
};

// Fills the rectangle, as far as it lies in the picture.
void fill(Picture& picture, int x, int y, int width, int height, std::uint32_t colour);

// A line of text between `left` and `right`: words of marks with gaps,
// glyph-like strokes, 14 rows.
void putTextLine(Picture& page, int y, int left, int right, Numbers& numbers);

// Draws digits and colons with dots of `dot` x `dot` pixels; gives the width.
int putDigits(Picture& picture, int x, int y, const std::string& text, int dot, std::uint32_t colour);

}  // namespace pixmora::testing
