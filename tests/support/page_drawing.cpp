#include "tests/support/page_drawing.h"

#include <algorithm>

namespace pixmora::testing {

void fill(Picture& picture, int x, int y, int width, int height, std::uint32_t colour) {
    for (int row = std::max(0, y); row < std::min(picture.height, y + height); ++row)
        for (int column = std::max(0, x); column < std::min(picture.width, x + width); ++column)
            picture.at(column, row) = colour;
}

void putTextLine(Picture& page, int y, int left, int right, Numbers& numbers) {
    int x = left + numbers.below(8);
    const int end = right - numbers.below((right - left) / 3);
    while (x < end) {
        const int word = 8 + numbers.below(34);
        // Strokes whose ends and gaps vary from column to column and row to
        // row, as glyphs do: no two rows of a line are alike.
        for (int column = x; column < std::min(x + word, end); ++column) {
            const int top = y + 2 + (column * 7 + word) % 3;
            const int bottom = y + 10 + (column * 5 + word) % 3;
            if ((column + word) % 4 == 0) continue;
            for (int row = top; row < bottom; ++row)
                if ((column * 3 + row * 5 + word) % 7 != 0) fill(page, column, row, 1, 1, kInk);
        }
        x += word + 5 + numbers.below(4);
    }
}

// Digits and ':' in a font of 3 x 5 dots, each row of a glyph three bits.
constexpr std::uint8_t kGlyphs[11][5] = {{7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7},
                                         {5, 5, 7, 1, 1}, {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1},
                                         {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7}, {0, 2, 0, 2, 0}};

int putDigits(Picture& picture, int x, int y, const std::string& text, int dot, std::uint32_t colour) {
    int at = x;
    for (const char c : text) {
        const int glyph = c == ':' ? 10 : c - '0';
        for (int row = 0; row < 5; ++row)
            for (int column = 0; column < 3; ++column)
                if (kGlyphs[glyph][row] & (4 >> column))
                    fill(picture, at + column * dot, y + row * dot, dot, dot, colour);
        at += 4 * dot;
    }
    return at - x;
}

}  // namespace pixmora::testing
