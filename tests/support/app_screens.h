#pragma once
// Screenshot series of apps whose bars change from one screenshot to the
// next, made as phones make them: a large title that collapses, a keyboard
// that opens, a translucent title bar, a toast, sticky section headers, a
// spreadsheet with frozen panes scrolled sideways. The page under each has a
// marker in its first kMarkerWidth columns (markerOf) on every row, so that a
// long picture shows whether each page row came back once and in order.
#include <vector>

#include "tests/support/screenshot_pages.h"
#include "tests/support/test_pictures.h"

namespace pixmora::testing {

inline constexpr int kAppScreenWidth = 240;
inline constexpr int kAppScreenHeight = 600;

struct AppSeries {
    std::vector<Picture> screens;
    // The page rows (for the sideways spreadsheet: page columns) the long
    // picture must show, each once and in order: [firstRow, endRow).
    int firstRow = 0;
    int endRow = 0;
    // The page scrolled (for the spreadsheet: its scrolling part, the
    // columns after the frozen ones).
    Picture page;
};

// The first screenshot has a large title under the status bar; once the
// page scrolls it collapses into a small title bar of another shade.
AppSeries collapsingTitleSeries(const std::vector<int>& steps);

// A chat whose on-screen keyboard opens from screenshot `openFrom` on (counted
// from 0): the footer grows from an input bar to the keyboard and the bar.
// As a chat does, the page moves up with the keyboard: the step into
// `openFrom` is to be at least the keyboard's 200 rows.
AppSeries keyboardSeries(const std::vector<int>& steps, int openFrom);

// A title bar drawn over the page translucently: its pixels take some of the
// colour of the page scrolling under it.
AppSeries translucentBarSeries(const std::vector<int>& steps);

// A toast ("已复制") over the page in screenshot `shownIn` only, over rows
// its neighbours show too: a box of kToastColour at kToastLeft, kToastTop
// on the screen, kToastWidth x kToastRows, its corners cut. Every screen of
// these series has a header of kAppHeaderRows (status and title bar).
inline constexpr std::uint32_t kToastColour = 0xFF4C4C4C;
inline constexpr int kToastLeft = 60;
inline constexpr int kToastTop = kAppScreenHeight / 3;
inline constexpr int kToastWidth = 120;
inline constexpr int kToastRows = 36;
inline constexpr int kAppHeaderRows = 64;
AppSeries toastSeries(const std::vector<int>& steps, int shownIn);

// A contacts list in sections (A, B, C, ...): the current section's header
// sticks under the title bar while its rows scroll, pushed up by the next.
AppSeries stickyHeaderSeries(const std::vector<int>& steps);

// A spreadsheet scrolled sideways, its screenshots to be joined side by side:
// the row numbers and the first column stay (frozen), and so does the row of
// column letters at the top, whose letters move with their columns. The
// markers are on the sheet's columns, along the bottom rows.
AppSeries frozenPaneSeries(const std::vector<int>& steps);
inline constexpr int kLetterRowHeight = 20;
inline constexpr int kFrozenColumnsWidth = 110;

// A settings list whose rows are alike in everything (icon, label, a switch
// that is on) but their number, as chat apps pass screenshots on: `seen`
// is the long picture the series must give (the first screenshot's bars,
// the page's rows once, the footer).
struct SettingsSeries {
    std::vector<Picture> screens;
    Picture seen;
};
SettingsSeries settingsListSeries(const std::vector<int>& steps);
inline constexpr int kSettingsRowHeight = 56;

// The column of a stacked series' markers, and the row (from the bottom) of
// the spreadsheet's.
inline constexpr int kMarkerColumn = 1;
inline constexpr int kSheetMarkerRowFromBottom = 2;

}  // namespace pixmora::testing
