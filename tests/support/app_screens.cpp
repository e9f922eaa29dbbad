#include "tests/support/app_screens.h"

#include <algorithm>
#include <string>

#include "tests/support/page_drawing.h"
#include "tests/support/picture_text.h"

namespace pixmora::testing {
namespace {

constexpr int kStatusRows = 20;
constexpr int kTitleRows = 44;
static_assert(kStatusRows + kTitleRows == kAppHeaderRows);
constexpr int kInputRows = 40;

// The page rows from `from`, `rows` of them, into the screen at `top`.
void putPageRows(Picture& shot, const Picture& page, int from, int top, int rows) {
    for (int r = 0; r < rows && from + r < page.height; ++r)
        std::copy_n(page.pixels.begin() + static_cast<std::ptrdiff_t>(from + r) * page.width, page.width,
                    shot.pixels.begin() + static_cast<std::ptrdiff_t>(top + r) * shot.width);
}

// The status bar of screenshot `shot`: its clock a minute later each time.
void putStatusBar(Picture& screen, int shot) {
    fill(screen, 0, 0, screen.width, kStatusRows, 0xFF1E1E1E);
    const int minute = 10 + shot;
    putDigits(screen, 8, 5, "9:" + std::to_string(minute), 2, kPageWhite);
    fill(screen, screen.width - 30, 5, 20, 10, 0xFF8FD16A);
}

// A title bar of `rows` rows at `top`: a back arrow and a title.
void putTitleBar(Picture& screen, int top, int rows, std::uint32_t colour) {
    fill(screen, 0, top, screen.width, rows, colour);
    fill(screen, 10, top + rows / 2 - 1, 14, 3, kInk);
    Numbers same(5);
    putTextLine(screen, top + (rows - 14) / 2, screen.width / 2 - 40, screen.width / 2 + 40, same);
}

void putInputBar(Picture& screen, int top) {
    fill(screen, 0, top, screen.width, kInputRows, 0xFFF2F2F2);
    fill(screen, 8, top + 6, screen.width - 60, kInputRows - 12, kPageWhite);
    fill(screen, screen.width - 44, top + 6, 36, kInputRows - 12, 0xFF07C160);
}

// The page every look scrolls: text lines and blocks, a marker on each row.
Picture markedPage(int height, std::uint32_t seed) {
    PageShape shape{kAppScreenWidth, height, seed};
    shape.markers = true;
    return longPage(shape);
}

// A screen with the status bar, a title bar, the page rows from `offset` and
// the input bar; gives the page rows it shows.
Picture plainScreen(const Picture& page, int offset, int shot) {
    Picture screen = solidPicture(kAppScreenWidth, kAppScreenHeight, kPageWhite);
    putStatusBar(screen, shot);
    putTitleBar(screen, kStatusRows, kTitleRows, 0xFFF7F7F7);
    putPageRows(screen, page, offset, kStatusRows + kTitleRows,
                kAppScreenHeight - kStatusRows - kTitleRows - kInputRows);
    putInputBar(screen, kAppScreenHeight - kInputRows);
    return screen;
}

constexpr int kPlainWindow = kAppScreenHeight - kStatusRows - kTitleRows - kInputRows;

}  // namespace

AppSeries collapsingTitleSeries(const std::vector<int>& steps) {
    constexpr int kLargeTitleRows = 96;
    const std::vector<int> offsets = offsetsOf(steps);
    const Picture page = markedPage(offsets.back() + kAppScreenHeight, 11);
    AppSeries series;
    for (std::size_t k = 0; k < offsets.size(); ++k) {
        if (k > 0) {
            series.screens.push_back(plainScreen(page, offsets[k], static_cast<int>(k)));
            continue;
        }
        // The large title: a taller bar of a slightly different shade, a
        // large title in it.
        Picture screen = solidPicture(kAppScreenWidth, kAppScreenHeight, kPageWhite);
        putStatusBar(screen, 0);
        fill(screen, 0, kStatusRows, kAppScreenWidth, kLargeTitleRows, 0xFFF2F2F4);
        fill(screen, 12, kStatusRows + 50, 110, 26, kInk);
        const int window = kAppScreenHeight - kStatusRows - kLargeTitleRows - kInputRows;
        putPageRows(screen, page, offsets[0], kStatusRows + kLargeTitleRows, window);
        putInputBar(screen, kAppScreenHeight - kInputRows);
        series.screens.push_back(std::move(screen));
    }
    series.firstRow = offsets.front();
    series.endRow = offsets.back() + kPlainWindow;
    series.page = page;
    return series;
}

AppSeries keyboardSeries(const std::vector<int>& steps, int openFrom) {
    constexpr int kKeyboardRows = 200;
    const std::vector<int> offsets = offsetsOf(steps);
    const Picture page = markedPage(offsets.back() + kAppScreenHeight, 12);
    AppSeries series;
    for (std::size_t k = 0; k < offsets.size(); ++k) {
        Picture screen = plainScreen(page, offsets[k], static_cast<int>(k));
        if (static_cast<int>(k) >= openFrom) {
            // The keyboard takes the bottom; the input bar sits on it.
            const int keyboardTop = kAppScreenHeight - kKeyboardRows;
            fill(screen, 0, keyboardTop, kAppScreenWidth, kKeyboardRows, 0xFFD1D5DB);
            for (int row = 0; row < 4; ++row)
                for (int key = 0; key < 10; ++key)
                    fill(screen, 4 + key * 23, keyboardTop + 10 + row * 46, 20, 38, kPageWhite);
            putInputBar(screen, keyboardTop - kInputRows);
        }
        series.screens.push_back(std::move(screen));
    }
    const bool lastOpen = static_cast<int>(offsets.size()) - 1 >= openFrom;
    series.firstRow = offsets.front();
    series.endRow = offsets.back() + kPlainWindow - (lastOpen ? kKeyboardRows : 0);
    series.page = page;
    return series;
}

AppSeries translucentBarSeries(const std::vector<int>& steps) {
    const std::vector<int> offsets = offsetsOf(steps);
    const Picture page = markedPage(offsets.back() + kAppScreenHeight, 13);
    AppSeries series;
    const int window = kAppScreenHeight - kStatusRows - kInputRows;
    for (std::size_t k = 0; k < offsets.size(); ++k) {
        Picture screen = solidPicture(kAppScreenWidth, kAppScreenHeight, kPageWhite);
        putStatusBar(screen, static_cast<int>(k));
        // The page runs under the title bar, which lets a fifth of it through.
        putPageRows(screen, page, offsets[k], kStatusRows, window);
        for (int y = kStatusRows; y < kStatusRows + kTitleRows; ++y)
            for (int x = 0; x < kAppScreenWidth; ++x) {
                const std::uint32_t beneath = screen.at(x, y);
                std::uint32_t blended = 0xFF000000u;
                for (const int shift : {0, 8, 16})
                    blended |= static_cast<std::uint32_t>((4 * 0xF8 + static_cast<int>((beneath >> shift) & 0xFF)) / 5)
                               << shift;
                screen.at(x, y) = blended;
            }
        fill(screen, 10, kStatusRows + kTitleRows / 2 - 1, 14, 3, kInk);
        fill(screen, kAppScreenWidth / 2 - 30, kStatusRows + 15, 60, 14, kInk);
        putInputBar(screen, kAppScreenHeight - kInputRows);
        series.screens.push_back(std::move(screen));
    }
    series.firstRow = offsets.front() + kTitleRows;
    series.endRow = offsets.back() + window;
    series.page = page;
    return series;
}

AppSeries toastSeries(const std::vector<int>& steps, int shownIn) {
    const std::vector<int> offsets = offsetsOf(steps);
    const Picture page = markedPage(offsets.back() + kAppScreenHeight, 14);
    AppSeries series;
    for (std::size_t k = 0; k < offsets.size(); ++k) {
        Picture screen = plainScreen(page, offsets[k], static_cast<int>(k));
        if (static_cast<int>(k) == shownIn) {
            // A dark rounded box with light text, a third of the way down.
            const int top = kToastTop;
            fill(screen, kToastLeft + 2, top, kToastWidth - 4, kToastRows, kToastColour);
            fill(screen, kToastLeft, top + 2, kToastWidth, kToastRows - 4, kToastColour);
            drawText(screen, kToastLeft + 32, top + 8, 80, "已复制", 14, 0xFFFFFFFF);
        }
        series.screens.push_back(std::move(screen));
    }
    series.page = page;
    series.firstRow = offsets.front();
    series.endRow = offsets.back() + kPlainWindow;
    return series;
}

namespace {

constexpr int kSectionHeaderRows = 28;
constexpr int kContactRows = 56;

// A contacts list: sections of two to six contacts, each under a header
// band with its number; `tops` gets the page row of each section's header.
Picture contactsPage(int height, std::vector<int>& tops) {
    Picture page = solidPicture(kAppScreenWidth, height, kPageWhite);
    Numbers numbers(15);
    for (int y = 0, section = 1; y < height; ++section) {
        tops.push_back(y);
        fill(page, 0, y, kAppScreenWidth, kSectionHeaderRows, 0xFFEFEFF4);
        putDigits(page, 14, y + 9, std::to_string(section), 2, 0xFF7A7A80);
        y += kSectionHeaderRows;
        for (int contact = 2 + numbers.below(5); contact > 0 && y < height; --contact, y += kContactRows) {
            const auto shade = static_cast<std::uint32_t>(numbers.below(0x80));
            fill(page, 12, y + 10, 36, 36, 0xFF406080u + (shade << 16));
            putTextLine(page, y + 20, 60, kAppScreenWidth - 20, numbers);
            fill(page, 60, y + kContactRows - 1, kAppScreenWidth - 60, 1, 0xFFE5E5E5);
        }
    }
    for (int row = 0; row < height; ++row) fill(page, 0, row, kMarkerWidth, 1, markerOf(row));
    return page;
}

// The current section's header, stuck at the window's top (`top`) over page
// rows from `offset`, pushed up by the next section's header.
void putStickyHeader(Picture& screen, const Picture& page, const std::vector<int>& tops, int offset, int top) {
    std::size_t current = 0;
    while (current + 1 < tops.size() && tops[current + 1] <= offset) ++current;
    if (tops[current] == offset) return;  // in its own place
    const int next = current + 1 < tops.size() ? tops[current + 1] : page.height;
    const int shift = std::min(0, next - offset - kSectionHeaderRows);
    for (int r = 0; r < kSectionHeaderRows; ++r) {
        const int row = top + shift + r;
        if (row < top || row >= top + kPlainWindow) continue;
        std::copy_n(page.pixels.begin() + static_cast<std::ptrdiff_t>(tops[current] + r) * page.width, page.width,
                    screen.pixels.begin() + static_cast<std::ptrdiff_t>(row) * screen.width);
    }
}

}  // namespace

AppSeries stickyHeaderSeries(const std::vector<int>& steps) {
    const std::vector<int> offsets = offsetsOf(steps);
    std::vector<int> tops;
    const Picture page = contactsPage(offsets.back() + kAppScreenHeight, tops);
    AppSeries series;
    for (std::size_t k = 0; k < offsets.size(); ++k) {
        Picture screen = plainScreen(page, offsets[k], static_cast<int>(k));
        putStickyHeader(screen, page, tops, offsets[k], kStatusRows + kTitleRows);
        series.screens.push_back(std::move(screen));
    }
    series.firstRow = offsets.front();
    series.endRow = offsets.back() + kPlainWindow;
    series.page = page;
    return series;
}

namespace {

constexpr int kSheetWidth = 400;
constexpr int kSheetHeight = 300;
constexpr int kSheetColumn = 100;
constexpr int kSheetRow = 20;
constexpr std::uint32_t kSheetGrey = 0xFFE8EAED;
constexpr std::uint32_t kGridLine = 0xFFD0D3D8;

// The sheet's columns after the frozen ones: the row of column numbers at
// the top (grey, moving with the columns), cells with grid lines and
// text-like marks, and a marker for each pixel column along the bottom.
Picture sheetColumns(int columns) {
    Picture sheet = solidPicture(columns * kSheetColumn, kSheetHeight, kPageWhite);
    Numbers numbers(16);
    fill(sheet, 0, 0, sheet.width, kLetterRowHeight, kSheetGrey);
    for (int c = 0; c < columns; ++c) {
        const int left = c * kSheetColumn;
        putDigits(sheet, left + 46, 5, std::to_string(c % 9 + 1), 2, 0xFF5F6368);
        fill(sheet, left + kSheetColumn - 1, 0, 1, kSheetHeight, kGridLine);
        for (int row = kLetterRowHeight; row + kSheetRow <= kSheetHeight - 6; row += kSheetRow) {
            fill(sheet, left, row + kSheetRow - 1, kSheetColumn, 1, kGridLine);
            if (numbers.below(3) > 0) putTextLine(sheet, row + 3, left + 4, left + kSheetColumn - 6, numbers);
        }
    }
    for (int x = 0; x < sheet.width; ++x) fill(sheet, x, kSheetHeight - 3, 1, 3, markerOf(x));
    return sheet;
}

// The frozen part: the row numbers and the first column, their corner in
// the row of column numbers.
void putFrozenColumns(Picture& screen) {
    fill(screen, 0, 0, kFrozenColumnsWidth, kSheetHeight, kPageWhite);
    fill(screen, 0, 0, kFrozenColumnsWidth, kLetterRowHeight, kSheetGrey);
    fill(screen, 0, 0, 30, kSheetHeight, kSheetGrey);
    Numbers names(17);
    for (int row = kLetterRowHeight, n = 1; row + kSheetRow <= kSheetHeight - 6; row += kSheetRow, ++n) {
        putDigits(screen, 6, row + 5, std::to_string(n), 2, 0xFF5F6368);
        fill(screen, 30, row + kSheetRow - 1, kFrozenColumnsWidth - 30, 1, kGridLine);
        putTextLine(screen, row + 3, 34, kFrozenColumnsWidth - 6, names);
    }
    fill(screen, kFrozenColumnsWidth - 2, 0, 2, kSheetHeight, 0xFFBDC1C6);
    fill(screen, 0, kSheetHeight - 3, kFrozenColumnsWidth, 3, kSheetGrey);
}

}  // namespace

AppSeries frozenPaneSeries(const std::vector<int>& steps) {
    const std::vector<int> offsets = offsetsOf(steps);
    constexpr int kScrolled = kSheetWidth - kFrozenColumnsWidth;
    const Picture sheet = sheetColumns((offsets.back() + kScrolled) / kSheetColumn + 1);
    AppSeries series;
    for (const int offset : offsets) {
        Picture screen = solidPicture(kSheetWidth, kSheetHeight, kPageWhite);
        for (int y = 0; y < kSheetHeight; ++y)
            std::copy_n(sheet.pixels.begin() + static_cast<std::ptrdiff_t>(y) * sheet.width + offset, kScrolled,
                        screen.pixels.begin() + static_cast<std::ptrdiff_t>(y) * screen.width + kFrozenColumnsWidth);
        putFrozenColumns(screen);
        series.screens.push_back(std::move(screen));
    }
    series.firstRow = offsets.front();
    series.endRow = offsets.back() + kScrolled;
    series.page = sheet;
    return series;
}

namespace {

// A settings row: an icon, a label alike in every row, the row's number and
// a switch that is on.
void putSettingsRow(Picture& page, int y, int number) {
    fill(page, 14, y + 12, 32, 32, 0xFF5B8DEF);
    fill(page, 22, y + 20, 16, 16, kPageWhite);
    Numbers same(21);
    putTextLine(page, y + 10, 58, 58 + kAppScreenWidth / 3, same);
    putDigits(page, 58, y + 32, std::to_string(number), 2, 0xFF8A8A8A);
    fill(page, kAppScreenWidth - 58, y + 17, 44, 22, 0xFF34C759);
    fill(page, kAppScreenWidth - 36, y + 19, 18, 18, kPageWhite);
    fill(page, 58, y + kSettingsRowHeight - 1, kAppScreenWidth - 58, 1, 0xFFE0E0E0);
}

}  // namespace

SettingsSeries settingsListSeries(const std::vector<int>& steps) {
    const std::vector<int> offsets = offsetsOf(steps);
    Picture page = solidPicture(kAppScreenWidth, offsets.back() + kAppScreenHeight, kPageWhite);
    for (int y = 0, row = 0; y < page.height; y += kSettingsRowHeight, ++row) putSettingsRow(page, y, 100 + row * 7);
    SettingsSeries series;
    for (std::size_t k = 0; k < offsets.size(); ++k) series.screens.push_back(plainScreen(page, offsets[k], 0));
    // The long picture: the first screen's header, the page, the footer.
    const int rows = offsets.back() + kPlainWindow - offsets.front();
    series.seen = solidPicture(kAppScreenWidth, kStatusRows + kTitleRows + rows + kInputRows, kPageWhite);
    putStatusBar(series.seen, 0);
    putTitleBar(series.seen, kStatusRows, kTitleRows, 0xFFF7F7F7);
    putPageRows(series.seen, page, offsets.front(), kStatusRows + kTitleRows, rows);
    putInputBar(series.seen, series.seen.height - kInputRows);
    return series;
}

}  // namespace pixmora::testing
