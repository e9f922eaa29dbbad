#include "tests/support/screenshot_pages.h"

#include <algorithm>

namespace pixmora::testing {
namespace {

constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr std::uint32_t kInk = 0xFF303030;

// A small generator of its own, so that a page is the same on every system.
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

void fill(Picture& picture, int x, int y, int width, int height, std::uint32_t colour) {
    for (int row = std::max(0, y); row < std::min(picture.height, y + height); ++row)
        for (int column = std::max(0, x); column < std::min(picture.width, x + width); ++column)
            picture.at(column, row) = colour;
}

// A line of text between `left` and `right`: words of marks with gaps,
// glyph-like strokes, 14 rows.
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

// A block with a darker outline: a photo, whose texture changes from row to
// row, or a flat card with a line of text.
// Gives its height.
int putBlock(Picture& page, int y, Numbers& numbers) {
    const bool photo = numbers.below(2) == 0;
    const int height = photo ? 30 + numbers.below(60) : 26 + numbers.below(14);
    const int red = 0x40 + numbers.below(0x60), green = 0x40 + numbers.below(0x60), blue = 0x40 + numbers.below(0x60);
    const int left = 12 + numbers.below(40);
    const int width = page.width - left - 12 - numbers.below(60);
    const std::uint32_t colour = 0xFF000000u | red << 16 | green << 8 | blue;
    fill(page, left, y, width, height, colour & 0xFF7F7F7F);
    fill(page, left + 1, y + 1, width - 2, height - 2, colour);
    if (!photo) {
        putTextLine(page, y + (height - 14) / 2, left + 8, left + width - 8, numbers);
        return height;
    }
    // A photo's texture: patches of 4 x 2 pixels, each lighter or darker.
    for (int row = 1; row < std::min(height - 1, page.height - y); ++row)
        for (int column = left + 1; column < left + width - 1; ++column) {
            std::uint32_t patch = static_cast<std::uint32_t>(column / 4) * 73856093u ^
                                  static_cast<std::uint32_t>(y + row / 2) * 19349663u;
            patch = (patch ^ (patch >> 13)) * 0x5BD1E995u;
            const int light = static_cast<int>((patch >> 24) % 64) - 32;
            page.at(column, y + row) = 0xFF000000u | static_cast<std::uint32_t>(red + light + row / 2) << 16 |
                                       static_cast<std::uint32_t>(green + light) << 8 |
                                       static_cast<std::uint32_t>(blue + light);
        }
    return height;
}

void copyRows(const Picture& from, int fromRow, Picture& to, int toRow, int rows) {
    for (int r = 0; r < rows; ++r)
        std::copy_n(from.pixels.begin() + static_cast<std::ptrdiff_t>(fromRow + r) * from.width, from.width,
                    to.pixels.begin() + static_cast<std::ptrdiff_t>(toRow + r) * to.width);
}

// The status bar with a clock and the title bar with a title, as one band.
Picture headerOf(int width, int rows) {
    Picture header = solidPicture(width, rows, 0xFF1E1E1E);
    const int status = rows * 4 / 9;
    fill(header, 8, 3, 26, status - 6, kWhite);
    fill(header, width - 30, 4, 22, status - 8, 0xFF8FD16A);
    fill(header, 0, status, width, rows - status, 0xFF2A7AE2);
    fill(header, width / 2 - 30, status + 5, 60, rows - status - 10, kWhite);
    return header;
}

// The input bar: a line, a box to type in, a button.
Picture footerOf(int width, int rows) {
    Picture footer = solidPicture(width, rows, 0xFFF2F2F2);
    fill(footer, 0, 0, width, 1, 0xFFC8C8C8);
    fill(footer, 8, 5, width - 60, rows - 10, kWhite);
    fill(footer, width - 44, 5, 36, rows - 10, 0xFF07C160);
    return footer;
}

// A speech bubble of one to three lines of text beside its sender's picture,
// on the left for the other side, on the right for the designer; its height
// and the gap after it.
int putBubble(Picture& page, int y, bool mine, Numbers& numbers) {
    const int lines = 1 + numbers.below(3);
    const int height = 12 + 18 * lines;
    const int avatar = 28;
    const int width = std::min(page.width - 2 * avatar - 40, 60 + numbers.below(page.width));
    const int left = mine ? page.width - avatar - 16 - width : avatar + 16;
    fill(page, mine ? page.width - avatar - 8 : 8, y, avatar, avatar, mine ? 0xFF4A90D9 : 0xFFE0A040);
    fill(page, left, y, width, height, mine ? 0xFF95EC69 : kWhite);
    for (int line = 0; line < lines; ++line) putTextLine(page, y + 6 + 18 * line, left + 8, left + width - 8, numbers);
    return height + 14;
}

}  // namespace

Picture longPage(const PageShape& shape) {
    if (shape.chat) {
        Picture chat = solidPicture(shape.width, shape.height, 0xFFEDEDED);
        Numbers numbers(shape.seed);
        for (int y = 10, k = 0; y < shape.height; ++k) y += putBubble(chat, y, numbers.below(3) == 0 || k % 2, numbers);
        return chat;
    }
    Picture page = solidPicture(shape.width, shape.height, kWhite);
    Numbers numbers(shape.seed);
    int y = 8;
    int sinceBlank = 0;
    int sinceRepeat = 0;
    const int repeated = std::min(60, shape.height);
    while (y < shape.height) {
        if (shape.blankEvery > 0 && sinceBlank >= shape.blankEvery) {
            y += shape.blankRows;
            sinceBlank = 0;
            continue;
        }
        if (shape.repeatEvery > 0 && sinceRepeat >= shape.repeatEvery && y + repeated <= shape.height) {
            copyRows(page, 8, page, y, repeated);
            y += repeated + 6;
            sinceRepeat = 0;
            continue;
        }
        const int before = y;
        if (numbers.below(10) < 7) {
            putTextLine(page, y, 12, page.width - 12, numbers);
            y += 14 + numbers.below(8);
        } else {
            y += putBlock(page, y, numbers) + 8;
        }
        sinceBlank += y - before;
        sinceRepeat += y - before;
    }
    return page;
}

std::vector<Picture> screensOf(const Picture& page, const ScreenShape& screen, const std::vector<int>& offsets) {
    const Picture header = headerOf(page.width, screen.headerRows);
    const Picture footer = footerOf(page.width, screen.footerRows);
    std::vector<Picture> screens;
    for (const int offset : offsets) {
        Picture shot = solidPicture(page.width, screen.headerRows + screen.pageRows + screen.footerRows, kWhite);
        copyRows(header, 0, shot, 0, screen.headerRows);
        copyRows(page, offset, shot, screen.headerRows, screen.pageRows);
        copyRows(footer, 0, shot, screen.headerRows + screen.pageRows, screen.footerRows);
        screens.push_back(std::move(shot));
    }
    return screens;
}

Picture stitchedPage(const Picture& page, const ScreenShape& screen, const std::vector<int>& offsets) {
    const int first = offsets.front();
    const int rows = offsets.back() + screen.pageRows - first;
    Picture whole = solidPicture(page.width, screen.headerRows + rows + screen.footerRows, kWhite);
    copyRows(headerOf(page.width, screen.headerRows), 0, whole, 0, screen.headerRows);
    copyRows(page, first, whole, screen.headerRows, rows);
    copyRows(footerOf(page.width, screen.footerRows), 0, whole, screen.headerRows + rows, screen.footerRows);
    return whole;
}

Picture transposed(const Picture& picture) {
    Picture turned = solidPicture(picture.height, picture.width, 0);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) turned.at(y, x) = picture.at(x, y);
    turned.dpi = picture.dpi;
    return turned;
}

std::vector<int> offsetsOf(const std::vector<int>& steps) {
    std::vector<int> offsets{0};
    for (const int step : steps) offsets.push_back(offsets.back() + step);
    return offsets;
}

}  // namespace pixmora::testing
