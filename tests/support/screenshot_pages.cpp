/*
 * Makes synthetic long pages (text and blocks, chats, lists), screenshots of them at given scroll
 * offsets, and the pictures a stitch of those screenshots is expected to give. longPage draws a
 * page from a PageShape, and every random choice comes from a Numbers seeded with shape.seed, so
 * one shape always gives one page. screensOf cuts the page at each offset and frames each cut with
 * header, footer and the fixed furniture that furnitureColumns reports. stitchedPage and seenPage
 * build the expected result from the same page and offsets. Marker colours carry a row number, so
 * markerRow can tell which page row a pixel came from.
 */
#include "tests/support/screenshot_pages.h"

#include <algorithm>
#include <string>

#include "tests/support/page_drawing.h"
#include "tests/support/picture_text.h"

namespace pixmora::testing {
namespace {

constexpr std::uint32_t kWhite = kPageWhite;

// A block with a darker outline: a photo, whose texture changes from row to
// row, or a flat card with a line of text.
// Gives its height.
int putBlock(Picture& page, int y, Numbers& numbers) {
    // The Numbers draws happen in a fixed order. Adding or reordering a draw changes everything
    // drawn after it for the same seed.
    const bool photo = numbers.below(2) == 0;
    // Photos are 30 to 89 rows high, and cards 26 to 39.
    const int height = photo ? 30 + numbers.below(60) : 26 + numbers.below(14);
    const int red = 0x40 + numbers.below(0x60), green = 0x40 + numbers.below(0x60), blue = 0x40 + numbers.below(0x60);
    const int left = 12 + numbers.below(40);
    const int width = page.width - left - 12 - numbers.below(60);
    const std::uint32_t colour = 0xFF000000u | red << 16 | green << 8 | blue;
    // The mask clears the top bit of each channel and keeps alpha at 0xFF. A channel of 0x90
    // becomes 0x10, and one below 0x80 stays as it is.
    fill(page, left, y, width, height, colour & 0xFF7F7F7F);
    // The inner fill leaves a one-pixel outline.
    fill(page, left + 1, y + 1, width - 2, height - 2, colour);
    if (!photo) {
        // Centres the 14-row text line in the card.
        putTextLine(page, y + (height - 14) / 2, left + 8, left + width - 8, numbers);
        return height;
    }
    // A photo's texture: patches of 4 x 2 pixels, each lighter or darker.
    for (int row = 1; row < std::min(height - 1, page.height - y); ++row)
        for (int column = left + 1; column < left + width - 1; ++column) {
            // Columns are divided by 4 and rows by 2, so the hash is the same across each 4 x 2
            // patch.
            std::uint32_t patch = static_cast<std::uint32_t>(column / 4) * 73856093u ^
                                  static_cast<std::uint32_t>(y + row / 2) * 19349663u;
            patch = (patch ^ (patch >> 13)) * 0x5BD1E995u;
            // Gives a lightness shift from -32 to 31.
            const int light = static_cast<int>((patch >> 24) % 64) - 32;
            // Red also rises by row / 2, so no two row pairs match. The channels stay within
            // 0..255: at most 0x9F + 31 + 44 = 234, since a photo has at most 88 inner rows.
            page.at(column, y + row) = 0xFF000000u | static_cast<std::uint32_t>(red + light + row / 2) << 16 |
                                       static_cast<std::uint32_t>(green + light) << 8 |
                                       static_cast<std::uint32_t>(blue + light);
        }
    return height;
}

// Copies whole rows of from.width pixels, so both pictures need the same width. textPage uses it
// within one picture.
void copyRows(const Picture& from, int fromRow, Picture& to, int toRow, int rows) {
    for (int r = 0; r < rows; ++r)
        std::copy_n(from.pixels.begin() + static_cast<std::ptrdiff_t>(fromRow + r) * from.width, from.width,
                    to.pixels.begin() + static_cast<std::ptrdiff_t>(toRow + r) * to.width);
}

// The status bar with a clock and a battery, the title bar with a title, as
// one band; screenshot `shot` of a series whose clock changes reads one
// minute later than the one before and its battery a little lower.
Picture headerOf(int width, int rows, int shot = 0) {
    Picture header = solidPicture(width, rows, 0xFF1E1E1E);
    // The status band is 4/9 of the header; 72 rows give 32.
    const int status = rows * 4 / 9;
    const int minute = 5 + shot;
    // Shot 0 reads "14:05" and shot 7 reads "14:12".
    const std::string clock = "14:" + std::string(minute < 10 ? "0" : "") + std::to_string(minute % 60);
    // The digits are 2-pixel dots, 10 rows high, centred in the status band.
    putDigits(header, 8, (status - 10) / 2, clock, 2, kWhite);
    // These three fills make the battery outline, its empty inside, and a level 20 - shot % 18
    // wide, never under 2: shot 5 gives 15.
    fill(header, width - 30, 4, 22, status - 8, 0xFF8FD16A);
    fill(header, width - 29, 5, 20, status - 10, 0xFF1E1E1E);
    fill(header, width - 29, 5, std::max(2, 20 - shot % 18), status - 10, 0xFF8FD16A);
    // Below the status band comes the blue title bar with a white title block, 60 wide and
    // centred.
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
    // Has one to three lines; three lines give a height of 12 + 54 = 66.
    const int lines = 1 + numbers.below(3);
    const int height = 12 + 18 * lines;
    const int avatar = 28;
    // The cap keeps the bubble between the two avatars.
    const int width = std::min(page.width - 2 * avatar - 40, 60 + numbers.below(page.width));
    // Bubbles marked mine sit at the right, beside the avatar at the right edge.
    const int left = mine ? page.width - avatar - 16 - width : avatar + 16;
    fill(page, mine ? page.width - avatar - 8 : 8, y, avatar, avatar, mine ? 0xFF4A90D9 : 0xFFE0A040);
    fill(page, left, y, width, height, mine ? 0xFF95EC69 : kWhite);
    for (int line = 0; line < lines; ++line) putTextLine(page, y + 6 + 18 * line, left + 8, left + width - 8, numbers);
    // The 14 rows after each bubble are left as background.
    return height + 14;
}

// What people write in a chat, put together into messages of their own.
constexpr const char* kPhrases[] = {"好的，我看一下",   "明天下午三点开会",   "这个颜色再浅一点",
                                    "图片已经发给你了", "收到，谢谢！",       "标题的字号改成十八",
                                    "我们周五之前交稿", "可以，就按这个方案", "首页的按钮换成绿色",
                                    "晚上一起吃饭吗？", "文件太大，发不过去", "截图里的文字看不清"};

// A bubble of Chinese text, one or two lines, beside its sender's picture;
// its height and the gap after it.
int putChineseBubble(Picture& page, int y, bool mine, int message, Numbers& numbers) {
    // Has one or two lines of 22 rows each.
    const int lines = 1 + numbers.below(2);
    const int height = 14 + 22 * lines;
    const int avatar = 30;
    const int width = page.width - 2 * avatar - 60 - numbers.below(40);
    const int left = mine ? page.width - avatar - 16 - width : avatar + 16;
    fill(page, mine ? page.width - avatar - 8 : 8, y, avatar, avatar, mine ? 0xFF4A90D9 : 0xFFE0A040);
    fill(page, left, y, width, height, mine ? 0xFF95EC69 : kWhite);
    for (int line = 0; line < lines; ++line) {
        // Each line starts with the message number and "。", then a drawn phrase, then phrase
        // (message + line) % 12, so lines of different messages differ.
        const std::string text = std::to_string(message) + "。" +
                                 kPhrases[static_cast<std::size_t>(numbers.below(12))] +
                                 kPhrases[(message + line) % 12];
        // The result is not checked: without a suitable font, the bubble keeps its colour and has
        // no text.
        drawText(page, left + 8, y + 6 + 22 * line, width - 12, text, 16, 0xFF191919);
    }
    return height + 16;
}

// A row of a list: the same icon, label, arrow and divider in every row; only
// the number differs.
void putListRow(Picture& page, int y, int number) {
    // Each row is kListRowHeight high and white.
    fill(page, 0, y, page.width, kListRowHeight, kWhite);
    fill(page, 14, y + 10, 28, 28, 0xFF3D8BFD);
    fill(page, 20, y + 16, 16, 16, kWhite);
    // A fresh Numbers with one seed in each row makes the label marks the same in every row.
    Numbers same(77);
    putTextLine(page, y + 10, 54, 54 + page.width / 3, same);
    putDigits(page, 54, y + 28, std::to_string(number), 2, 0xFF7A7A7A);
    // Two small grey bars form the arrow at the right.
    fill(page, page.width - 24, y + 20, 6, 2, 0xFFB0B0B0);
    fill(page, page.width - 20, y + 22, 2, 6, 0xFFB0B0B0);
    // The divider is the row's last line, from the label's left edge onward.
    fill(page, 54, y + kListRowHeight - 1, page.width - 54, 1, 0xFFE0E0E0);
}

// A page of text lines and blocks, with blank stretches and repeated blocks
// as the shape asks.
Picture textPage(const PageShape& shape) {
    Picture page = solidPicture(shape.width, shape.height, kWhite);
    Numbers numbers(shape.seed);
    int y = 8;
    int sinceBlank = 0;
    int sinceRepeat = 0;
    // The repeated stretch is 60 rows, or the page height when that is shorter.
    const int repeated = std::min(60, shape.height);
    while (y < shape.height) {
        // Once blankEvery rows have been drawn since the last blank, blankRows rows are skipped
        // and left white.
        if (shape.blankEvery > 0 && sinceBlank >= shape.blankEvery) {
            y += shape.blankRows;
            sinceBlank = 0;
            continue;
        }
        // Copies rows 8 to 67, the page's first content, to y, only where all of it fits, so the
        // page holds an exact repeat of its top.
        if (shape.repeatEvery > 0 && sinceRepeat >= shape.repeatEvery && y + repeated <= shape.height) {
            copyRows(page, 8, page, y, repeated);
            y += repeated + 6;
            sinceRepeat = 0;
            continue;
        }
        const int before = y;
        // Seven draws in ten give a text line, the rest a block.
        if (numbers.below(10) < 7) {
            putTextLine(page, y, 12, page.width - 12, numbers);
            // A line takes 14 rows plus a gap of 0 to 7.
            y += 14 + numbers.below(8);
        } else {
            y += putBlock(page, y, numbers) + 8;
        }
        // Both counters count rows used, not items drawn.
        sinceBlank += y - before;
        sinceRepeat += y - before;
    }
    return page;
}

}  // namespace

// Red is 0x20 plus the row's high byte, green the low byte, and blue 0x5A. Row 300 gives
// 0xFF212C5A.
std::uint32_t markerOf(int row) {
    return 0xFF000000u | static_cast<std::uint32_t>(0x20 + (row >> 8)) << 16 |
           static_cast<std::uint32_t>(row & 0xFF) << 8 | 0x5Au;
}

// The inverse of markerOf: anything not opaque, without blue 0x5A, or with red below 0x20 gives
// -1. 0xFF212C5A gives (1 << 8) | 0x2C = 300.
int markerRow(std::uint32_t colour) {
    const int red = static_cast<int>((colour >> 16) & 0xFF);
    if ((colour & 0xFF0000FFu) != 0xFF00005Au || red < 0x20) return -1;
    return (red - 0x20) << 8 | static_cast<int>((colour >> 8) & 0xFF);
}

Picture longPage(const PageShape& shape) {
    Picture page = solidPicture(shape.width, shape.height, kWhite);
    if (shape.list) {
        // Row numbers go up by 13 from 1037, so row 2 shows 1063.
        for (int y = 0, row = 0; y < shape.height; y += kListRowHeight, ++row) putListRow(page, y, 1037 + row * 13);
    } else if (shape.chat) {
        page = solidPicture(shape.width, shape.height, 0xFFEDEDED);
        Numbers numbers(shape.seed);
        for (int y = 10, k = 0; y < shape.height; ++k) {
            // The draw is taken for every message. Odd messages are always mine, and even ones in
            // about one case in three.
            const bool mine = numbers.below(3) == 0 || k % 2;
            y +=
                shape.chineseText ? putChineseBubble(page, y, mine, k + 1, numbers) : putBubble(page, y, mine, numbers);
        }
    } else {
        page = textPage(shape);
    }
    // The timeline goes over any kind of page. Its 6 x 6 dots start half a period down and are
    // centred on the 2-pixel line.
    if (shape.timeline) {
        const int x = shape.width / 3;
        fill(page, x, 0, 2, page.height, 0xFFB0B4BA);
        for (int y = kTimelineDotEvery / 2; y + 6 < page.height; y += kTimelineDotEvery)
            fill(page, x - 2, y, 6, 6, 0xFF2A7AE2);
    }
    // Drawn last, so each row's marker overwrites the first kMarkerWidth columns of content.
    if (shape.markers)
        for (int row = 0; row < page.height; ++row) fill(page, 0, row, kMarkerWidth, 1, markerOf(row));
    return page;
}

namespace {

// Rows of `from` into `to` at column `x` (all of `from`'s width).
void copyRowsAt(const Picture& from, int fromRow, Picture& to, int toRow, int rows, int x) {
    // Puts all of from's width at column x, so `to` must be at least x + from.width wide.
    for (int r = 0; r < rows; ++r)
        std::copy_n(from.pixels.begin() + static_cast<std::ptrdiff_t>(fromRow + r) * from.width, from.width,
                    to.pixels.begin() + static_cast<std::ptrdiff_t>(toRow + r) * to.width + x);
}

// A desktop page's side panel: icons down a dark strip, fixed on the screen.
void putSidePanel(Picture& shot, int top, int rows, int width, std::uint32_t background) {
    fill(shot, 0, top, width, rows, background);
    // An icon goes every 44 rows from top + 12, only where all 20 of its rows fit.
    for (int y = top + 12; y + 20 < top + rows; y += 44) {
        fill(shot, (width - 20) / 2, y, 20, 20, 0xFF8A93A3);
        fill(shot, (width - 20) / 2 + 5, y + 5, 10, 10, background);
    }
}

constexpr int kButtonRadius = 20;
constexpr int kIndicatorLength = 40;

// A round "+" button floating over the page, its centre at (cx, cy).
void putFloatingButton(Picture& shot, int cx, int cy) {
    // Fills every pixel within the radius of the centre, inside a 41 x 41 square.
    for (int y = cy - kButtonRadius; y <= cy + kButtonRadius; ++y)
        for (int x = cx - kButtonRadius; x <= cx + kButtonRadius; ++x)
            if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= kButtonRadius * kButtonRadius) shot.at(x, y) = 0xFF07C160;
    fill(shot, cx - 9, cy - 2, 18, 4, kWhite);
    fill(shot, cx - 2, cy - 9, 4, 18, kWhite);
}

}  // namespace

// Half-open column ranges of the furniture screensOf draws. The indicator's 3 columns from width -
// 5 give {width - 5, width - 2}. The button, centred at width - 40, gives {width - 60, width -
// 19}.
std::vector<ColumnRange> furnitureColumns(const ScreenShape& screen, int screenWidth) {
    std::vector<ColumnRange> columns;
    if (screen.sidePanel > 0) columns.push_back({0, screen.sidePanel});
    if (screen.scrollIndicator) columns.push_back({screenWidth - 5, screenWidth - 2});
    if (screen.floatingButton)
        columns.push_back({screenWidth - 40 - kButtonRadius, screenWidth - 40 + kButtonRadius + 1});
    return columns;
}

std::vector<Picture> screensOf(const Picture& page, const ScreenShape& screen, const std::vector<int>& offsets) {
    // The shot is the page plus the side panel to its left.
    const int width = page.width + screen.sidePanel;
    const Picture footer = footerOf(width, screen.footerRows);
    const int top = screen.headerRows;
    std::vector<Picture> screens;
    for (std::size_t k = 0; k < offsets.size(); ++k) {
        const int offset = offsets[k];
        Picture shot = solidPicture(width, screen.headerRows + screen.pageRows + screen.footerRows, kWhite);
        // With screen.clock, shot k gets header k; otherwise every shot gets the header of shot 0.
        copyRows(headerOf(width, screen.headerRows, screen.clock ? static_cast<int>(k) : 0), 0, shot, 0, top);
        // offset + pageRows must not pass the page's height.
        copyRowsAt(page, offset, shot, top, screen.pageRows, screen.sidePanel);
        if (screen.sidePanel > 0) putSidePanel(shot, top, screen.pageRows, screen.sidePanel, screen.panelColour);
        if (screen.scrollIndicator) {
            // Scales the offset to the indicator's travel. With pageRows 600, a travel of 560 and
            // a page of 2400 rows, offset 900 puts it 900 * 560 / 1800 = 280 rows down. max(1)
            // guards a page one screen high, and the product is taken in long long.
            const int travel = screen.pageRows - kIndicatorLength;
            const int at = top + static_cast<int>(static_cast<long long>(offset) * travel /
                                                  std::max(1, page.height - screen.pageRows));
            fill(shot, width - 5, at, 3, kIndicatorLength, 0xFF9A9A9A);
        }
        // The button is centred 40 pixels in from the right edge and from the bottom of the page
        // area.
        if (screen.floatingButton) putFloatingButton(shot, width - 40, top + screen.pageRows - 40);
        copyRows(footer, 0, shot, top + screen.pageRows, screen.footerRows);
        screens.push_back(std::move(shot));
    }
    return screens;
}

// The header and footer appear once, and the page rows run from the first offset to the last
// offset plus pageRows. Offsets 0, 500 and 1000 with pageRows 600 give 1600 rows. No furniture is
// drawn.
Picture stitchedPage(const Picture& page, const ScreenShape& screen, const std::vector<int>& offsets) {
    const int width = page.width + screen.sidePanel;
    const int first = offsets.front();
    const int rows = offsets.back() + screen.pageRows - first;
    Picture whole = solidPicture(width, screen.headerRows + rows + screen.footerRows, kWhite);
    // The header of shot 0, with no clock step.
    copyRows(headerOf(width, screen.headerRows), 0, whole, 0, screen.headerRows);
    copyRowsAt(page, first, whole, screen.headerRows, rows, screen.sidePanel);
    copyRows(footerOf(width, screen.footerRows), 0, whole, screen.headerRows + rows, screen.footerRows);
    return whole;
}

// The stitched page with the furniture expected to stay. The panel colour runs the full content
// height, but icons appear only over the first screen's rows. A button is drawn for each shot in
// buttonsKept and always for the last shot.
Picture seenPage(const Picture& page, const ScreenShape& screen, const std::vector<int>& offsets,
                 const std::vector<int>& buttonsKept) {
    Picture seen = stitchedPage(page, screen, offsets);
    if (screen.sidePanel > 0) {
        const int contentEnd = seen.height - screen.footerRows;
        fill(seen, 0, screen.headerRows, screen.sidePanel, contentEnd - screen.headerRows, screen.panelColour);
        putSidePanel(seen, screen.headerRows, screen.pageRows, screen.sidePanel, screen.panelColour);
    }
    if (screen.floatingButton) {
        std::vector<int> shown = buttonsKept;
        shown.push_back(static_cast<int>(offsets.size()) - 1);
        for (const int k : shown) {
            // The shot's page area in stitched coordinates.
            const int top = screen.headerRows + offsets[static_cast<std::size_t>(k)] - offsets.front();
            putFloatingButton(seen, seen.width - 40, top + screen.pageRows - 40);
        }
    }
    return seen;
}

Picture transposed(const Picture& picture) {
    // Width and height swap, so pixel (x, y) goes to (y, x). The dpi is kept.
    Picture turned = solidPicture(picture.height, picture.width, 0);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) turned.at(y, x) = picture.at(x, y);
    turned.dpi = picture.dpi;
    return turned;
}

// Running sums from 0: steps {500, 480} give offsets {0, 500, 980}.
std::vector<int> offsetsOf(const std::vector<int>& steps) {
    std::vector<int> offsets{0};
    for (const int step : steps) offsets.push_back(offsets.back() + step);
    return offsets;
}

}  // namespace pixmora::testing
