// The main window as the program opens it: frame, controls, and the host
// behaviour of each kind of control.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/core/window_pages.h"
#include "host/controls/colour_picker.h"
#include "host/core/control_events.h"
#include "host/core/control_fonts.h"
#include "host/core/control_registry.h"
#include "host/core/control_text.h"
#include "host/window/main_window.h"
#include "host/controls/picture_box.h"
#include "host/core/tick_state.h"
#include "imaging/guid_text.h"
#include "base/text_conversion.h"
#include "app/main_window_layout.h"
#include "tests/support/main_window_fixture.h"
#include "tests/support/test_pictures.h"
#include "ui/main_window_controls.h"

namespace pixmora {
namespace {

using testing::closeTo;
using testing::mainWindow;
using testing::pumpMessages;
using testing::shownColour;

// Reads the window class name as UTF-16 into a 64-character buffer and converts it to UTF-8; a
// longer class name would come back cut short, which is enough for the class names in the table
// below.
std::string className(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return wideToText(name);
}

// Reads the style bits of a control found by its name, so a test can check flags such as
// WS_TABSTOP or ES_READONLY in one call.
LONG_PTR style(std::string_view name) { return GetWindowLongPtrW(host::controlHandle(name), GWL_STYLE); }

class MainWindowTest : public ::testing::Test {
protected:
    // Each test starts on the join page with the queue pumped, because several tests switch to the
    // split page and do not switch back; without this, the visibility checks of the next test
    // would depend on test order.
    void SetUp() override {
        window = mainWindow();
        ASSERT_NE(window, nullptr);
        host::selectPage(kJoinPage);
        pumpMessages();
    }
    // The window the fixture hands out, checked non-null before any test body runs.
    HWND window = nullptr;
};

// The icon drawn at `size` pixels on black, row by row, as 0x00RRGGBB.
std::vector<std::uint32_t> drawnIcon(HICON icon, int size) {
    // Describes a 32-bit BI_RGB bitmap whose negative height makes the rows run top-down, so index
    // y * size + x is row y from the top.
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = size;
    info.bmiHeader.biHeight = -size;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    // A memory device context starts with a monochrome bitmap; selecting the DIB section makes
    // drawing land in the pixel memory that `bits` points at.
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    std::vector<std::uint32_t> pixels;
    if (bitmap && bits) {
        HGDIOBJ previous = SelectObject(dc, bitmap);
        DrawIconEx(dc, 0, 0, icon, size, size, 0, nullptr, DI_NORMAL);
        // Makes GDI finish the queued drawing before the pixel memory is read.
        GdiFlush();
        const auto* first = static_cast<const std::uint32_t*>(bits);
        pixels.assign(first, first + size * size);
        SelectObject(dc, previous);
    }
    // The bitmap is deselected before being deleted; if creation failed, the result stays empty
    // and the caller's size check fails.
    if (bitmap) DeleteObject(bitmap);
    DeleteDC(dc);
    return pixels;
}

// Two pictures joined by a bar: a blue one on the left, an orange one on the right.
TEST_F(MainWindowTest, TheTitleBarAndTaskBarShowTheProgramsIcon) {
    // The large and small class icons, each drawn at the size the system uses for it, so the check
    // covers both the title bar and the task bar.
    const struct {
        int classIndex;
        int size;
    } icons[] = {{GCLP_HICON, GetSystemMetrics(SM_CXICON)}, {GCLP_HICONSM, GetSystemMetrics(SM_CXSMICON)}};
    for (const auto& item : icons) {
        SCOPED_TRACE(item.size);
        auto* icon = reinterpret_cast<HICON>(GetClassLongPtrW(window, item.classIndex));
        ASSERT_NE(icon, nullptr);
        const std::vector<std::uint32_t> pixels = drawnIcon(icon, item.size);
        ASSERT_EQ(pixels.size(), static_cast<std::size_t>(item.size * item.size));
        // Maps a point on a 256-by-256 design grid onto the drawn size with integer division; for
        // a 32-pixel icon, (60, 100) becomes column 7, row 12, index 12 * 32 + 7 = 391.
        const auto at = [&](int x, int y) { return pixels[(y * item.size / 256) * item.size + x * item.size / 256]; };
        const auto red = [](std::uint32_t pixel) { return static_cast<int>((pixel >> 16) & 0xFF); };
        const auto blue = [](std::uint32_t pixel) { return static_cast<int>(pixel & 0xFF); };
        // One sample inside each picture of the icon: the left one must be clearly blue, the right
        // one clearly red-dominant.
        const std::uint32_t left = at(60, 100);
        const std::uint32_t right = at(200, 120);
        // A margin of 40 between channels keeps edge smoothing from passing a grey or mixed pixel.
        EXPECT_GT(blue(left), red(left) + 40) << std::hex << left;
        EXPECT_GT(red(right), blue(right) + 40) << std::hex << right;
    }
}

TEST_F(MainWindowTest, FrameHasTitleSizeAndFixedStyleAndIsCentred) {
    // The fixture's window and the host's record of the main window are the same handle.
    EXPECT_EQ(testing::mainWindow(), host::mainWindowHandle());
    EXPECT_EQ(host::windowText(window), "Zarvo专版（Pixmora）1.0");
    RECT outer;
    GetWindowRect(window, &outer);
    // 749 pixels for the tab control and 22 more for the status line below it.
    EXPECT_EQ(outer.right - outer.left, 939);
    // Outer size includes the caption and fixed frame, so these are frame numbers and not client
    // numbers.
    EXPECT_EQ(outer.bottom - outer.top, 771);
    // Centring uses integer halving: on a 1920-pixel screen, (1920 - 939) / 2 = 981 / 2 = 490.
    EXPECT_EQ(outer.left, (GetSystemMetrics(SM_CXSCREEN) - 939) / 2);
    EXPECT_EQ(outer.top, (GetSystemMetrics(SM_CYSCREEN) - 771) / 2);
    const LONG_PTR frame = GetWindowLongPtrW(window, GWL_STYLE);
    // A fixed dialog-like frame: caption, system menu and minimise, with no maximise button and no
    // resizing border.
    EXPECT_TRUE(frame & WS_CAPTION);
    EXPECT_TRUE(frame & WS_SYSMENU);
    EXPECT_TRUE(frame & WS_MINIMIZEBOX);
    EXPECT_FALSE(frame & WS_MAXIMIZEBOX);
    EXPECT_FALSE(frame & WS_THICKFRAME);
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_EQ(GetMenu(window), nullptr);
    // The client area holds the tab control and the status line whole.
    RECT client;
    GetClientRect(window, &client);
    // 824 is the tab control's width and 734 is the status line's bottom edge (713 + 21).
    EXPECT_GE(client.right, 824);
    EXPECT_GE(client.bottom, 734);
    // Width lost to the frame is exactly the two fixed side borders, so there is no scroll bar or
    // thick frame eating into the client width.
    EXPECT_EQ(outer.right - outer.left - client.right, 2 * GetSystemMetrics(SM_CXFIXEDFRAME));
}

// Leftover room is halved and truncated: (1280 - 939) / 2 = 341 / 2 = 170 and (1024 - 749) / 2 =
// 275 / 2 = 137.
TEST(CentredWindowPosition, HalvesTheRoomLeftInWholePixels) {
    EXPECT_EQ(host::centredWindowPosition(1280, 1024, 939, 749).x, 170);
    EXPECT_EQ(host::centredWindowPosition(1280, 1024, 939, 749).y, 137);
    EXPECT_EQ(host::centredWindowPosition(1920, 1080, 939, 749).x, 490);
    EXPECT_EQ(host::centredWindowPosition(1920, 1080, 939, 749).y, 165);
}

// One row of the expected layout; `left`, `top`, `width` and `height` are compared with what
// testing::controlRectangle returns for the control.
struct ControlCase {
    const char* name;
    const char* className;
    int left, top, width, height;
    const char* text;
    int page;  // -1 on both pages
};

// Every control: its class, place, size, initial text and page. Names and
// texts are written out here rather than taken from ui/main_window_controls.h:
// this table is what the window must look like, so a misspelt constant (which
// the layout, the handlers and the other tests would all share) fails here.
const ControlCase kControls[] = {
    {"选择夹1", "SysTabControl32", 0, 0, 824, 712, "", -1},
    {"透明标签1", "Static", 832, 16, 100, 32, "分割线大小", -1},
    // The edit part of 调节器; its spinner fills the rest of the 66 pixels.
    {"调节器", "Edit", 832, 48, 66 - 18, 32, "1", -1},
    {"透明标签4", "Static", 832, 80, 100, 32, "分割线颜色", -1},
    {"颜色选择", "PixmoraColourPicker", 832, 112, 80, 40, "", -1},
    {"生成边线", "Button", 832, 168, 80, 40, "是否生成边线", -1},
    {"地框1", "Edit", 9, 30, 176, 48, "图片1", 0},
    {"地框2", "Edit", 193, 30, 176, 48, "图片2", 0},
    {"地框3", "Edit", 377, 30, 176, 48, "图片3", 0},
    {"地框4", "Edit", 561, 30, 176, 48, "图片4", 0},
    {"透明标签5", "Static", 10, 77, 264, 24, "请将需要处理的图片按顺序拖入下面的图框中", 0},
    {"图片框1", "PixmoraPictureBox", 9, 102, 176, 184, "", 0},
    {"图片框2", "PixmoraPictureBox", 193, 102, 176, 184, "", 0},
    {"图片框3", "PixmoraPictureBox", 377, 102, 176, 184, "", 0},
    {"图片框4", "PixmoraPictureBox", 561, 102, 176, 184, "", 0},
    {"清空", "Button", 747, 49, 65, 32, "清空", 0},
    {"重新生成", "Button", 747, 86, 65, 32, "重新生成", 0},
    {"保存", "Button", 747, 123, 65, 32, "保存", 0},
    {"横拼", "Button", 752, 168, 56, 24, "横拼", 0},
    {"竖拼", "Button", 752, 192, 56, 24, "竖拼", 0},
    {"田字拼", "Button", 752, 216, 72, 24, "田字拼", 0},
    {"保持比例", "Button", 752, 240, 72, 24, "保持比例", 0},
    {"去除重叠", "Button", 752, 264, 72, 24, "去除重叠", 0},
    {"保存框", "Edit", 9, 289, 600, 24, "请选择保存位置", 0},
    {"保存位", "Button", 617, 289, 104, 24, "选择保存位置", 0},
    {"图片框存", "PixmoraPictureBox", 9, 321, 728, 384, "", 0},
    {"地框5", "Edit", 9, 30, 176, 48, "图片拖入", 1},
    {"透明标签2", "Static", 488, 56, 100, 32, "横向分割数：", 1},
    {"横数量", "Edit", 584, 58, 48, 24, "1", 1},
    {"透明标签3", "Static", 489, 103, 100, 32, "竖向分割数：", 1},
    {"竖数量", "Edit", 584, 105, 48, 24, "1", 1},
    {"透明标签6", "Static", 10, 77, 264, 24, "请将需要处理的图片拖入下面的图框中", 1},
    {"图片框5", "PixmoraPictureBox", 9, 102, 176, 184, "", 1},
    {"清空1", "Button", 747, 49, 65, 32, "清空", 1},
    {"重新生成1", "Button", 747, 86, 65, 32, "重新生成", 1},
    {"保存1", "Button", 747, 123, 65, 32, "保存", 1},
    {"保存切片1", "Button", 747, 160, 65, 32, "保存切片", 1},
    {"保存框1", "Edit", 9, 289, 600, 24, "请选择保存位置", 1},
    {"保存位1", "Button", 617, 289, 104, 24, "选择保存位置", 1},
    {"图片框存1", "PixmoraPictureBox", 9, 321, 728, 384, "", 1},
    {"状态栏", "Static", 9, 713, 812, 21, "", -1},
};

// The registry must hold exactly as many controls as the table, so a control left out of the table
// fails here too.
TEST_F(MainWindowTest, EveryControlHasItsClassPlaceSizeTextAndPage) {
    EXPECT_EQ(host::registeredControls().size(), std::size(kControls));
    // The whole table is checked with each page selected, so visibility is tested both ways and
    // positions must not shift between pages.
    for (int page : {kJoinPage, kSplitPage}) {
        host::selectPage(page);
        pumpMessages();
        for (const ControlCase& c : kControls) {
            SCOPED_TRACE(c.name);
            HWND control = host::controlHandle(c.name);
            ASSERT_NE(control, nullptr);
            EXPECT_EQ(GetParent(control), window);
            // Windows class names compare without regard to case, so "Edit" and "EDIT" are the
            // same class.
            EXPECT_STRCASEEQ(className(control).c_str(), c.className);
            const RECT place = testing::controlRectangle(c.name);
            EXPECT_EQ(place.left, c.left);
            EXPECT_EQ(place.top, c.top);
            EXPECT_EQ(place.right - place.left, c.width);
            EXPECT_EQ(place.bottom - place.top, c.height);
            EXPECT_EQ(host::readText(c.name), c.text);
            // IsWindowVisible returns a BOOL that is only promised to be non-zero, so it is turned
            // into a bool before comparing; a shared control (-1) must show on both pages.
            EXPECT_EQ(IsWindowVisible(control) != FALSE, c.page == -1 || c.page == page) << "page " << page;
        }
    }
}

TEST_F(MainWindowTest, TabControlHasTheTwoPagesAndShowsTheJoinPageFirst) {
    HWND tabs = host::controlHandle(ui::kTabs);
    // Exactly two tabs; the loop below reads both captions.
    ASSERT_EQ(SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0), 2);
    for (int i = 0; i < 2; ++i) {
        wchar_t caption[32] = {};
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = caption;
        item.cchTextMax = 32;
        // The control copies up to 32 wide characters into `caption`.
        SendMessageW(tabs, TCM_GETITEMW, i, reinterpret_cast<LPARAM>(&item));
        EXPECT_EQ(wideToText(caption), i == 0 ? "拼图" : "分图");
    }
    // Index 0, the join page, is selected when the window opens.
    EXPECT_EQ(SendMessageW(tabs, TCM_GETCURSEL, 0, 0), 0);
    // The tab control lies beneath every other control.
    EXPECT_EQ(GetWindow(tabs, GW_HWNDLAST), tabs);
}

TEST_F(MainWindowTest, ChoosingTheOtherTabShowsOnlyThatPagesControls) {
    HWND tabs = host::controlHandle(ui::kTabs);
    // As the user's click does: the selection changes, then the control tells its parent.
    SendMessageW(tabs, TCM_SETCURSEL, 1, 0);
    // The fields are in NMHDR order: sender handle, control id, notification code; TCM_SETCURSEL
    // alone sends no TCN_SELCHANGE, so the parent is told by hand.
    NMHDR notice{tabs, static_cast<UINT_PTR>(GetDlgCtrlID(tabs)), static_cast<UINT>(TCN_SELCHANGE)};
    SendMessageW(window, WM_NOTIFY, notice.idFrom, reinterpret_cast<LPARAM>(&notice));
    EXPECT_TRUE(IsWindowVisible(host::controlHandle(ui::kSplitSourcePicture)));
    EXPECT_FALSE(IsWindowVisible(host::controlHandle(ui::kSlotPictures[0])));
    // The thickness box is shared by both pages, so switching tabs leaves it shown.
    EXPECT_TRUE(IsWindowVisible(host::controlHandle(ui::kThicknessBox)));
    // The host's page record follows the tab change made through the notification.
    EXPECT_EQ(host::currentPage(), kSplitPage);
    // The same notice is sent again; only the tab control's selection differs.
    SendMessageW(tabs, TCM_SETCURSEL, 0, 0);
    SendMessageW(window, WM_NOTIFY, notice.idFrom, reinterpret_cast<LPARAM>(&notice));
    EXPECT_FALSE(IsWindowVisible(host::controlHandle(ui::kSplitSourcePicture)));
    EXPECT_TRUE(IsWindowVisible(host::controlHandle(ui::kSlotPictures[0])));
}

TEST_F(MainWindowTest, InitialSettingsOfTheSharedAndJoinControls) {
    // Side by side is ticked and stacked is not, the border toggle starts on, and the picker
    // starts white.
    EXPECT_EQ(host::readTickState(ui::kSideBySide), 1);
    EXPECT_EQ(host::readTickState(ui::kStacked), 0);
    EXPECT_EQ(host::readTickState(ui::kBorderToggle), 1);
    EXPECT_EQ(host::readColour(ui::kColourPicker), RGB(255, 255, 255));
    // Slot labels and output boxes: disabled, so neither typed into nor focused.
    for (ui::ControlName name : {ui::kSlotLabels[0], ui::kSlotLabels[1], ui::kSlotLabels[2], ui::kSlotLabels[3],
                                 ui::kSplitSourceLabel, ui::kJoinOutputBox, ui::kSplitOutputBox}) {
        SCOPED_TRACE(name);
        // Disabled and without WS_TABSTOP, so these boxes can be neither typed into nor reached
        // with Tab.
        EXPECT_FALSE(IsWindowEnabled(host::controlHandle(name)));
        EXPECT_FALSE(style(name) & WS_TABSTOP);
    }
    for (ui::ControlName name : {ui::kSlotLabels[0], ui::kSplitSourceLabel}) {
        // The slot labels are multi-line read-only edits, while the output box is single-line.
        EXPECT_TRUE(style(name) & ES_MULTILINE);
        EXPECT_TRUE(style(name) & ES_READONLY);
    }
    EXPECT_FALSE(style(ui::kJoinOutputBox) & ES_MULTILINE);
    // Both count boxes have an edit limit of two characters, which the typing and pasting tests
    // below rely on.
    EXPECT_EQ(SendMessageW(host::controlHandle(ui::kRowCountBox), EM_GETLIMITTEXT, 0, 0), 2);
    EXPECT_EQ(SendMessageW(host::controlHandle(ui::kColumnCountBox), EM_GETLIMITTEXT, 0, 0), 2);
}

TEST_F(MainWindowTest, TabStopsAreTheInputControlsOnly) {
    for (ui::ControlName name :
         {ui::kThicknessBox, ui::kColourPicker, ui::kBorderToggle, ui::kJoinClear, ui::kJoinRegenerate, ui::kJoinSave,
          ui::kSideBySide, ui::kStacked, ui::kGrid, ui::kKeepProportions, ui::kRemoveOverlap, ui::kJoinChooseOutput,
          ui::kRowCountBox, ui::kColumnCountBox, ui::kSplitClear, ui::kSplitRegenerate, ui::kSplitSave,
          ui::kSplitSaveTiles, ui::kSplitChooseOutput}) {
        SCOPED_TRACE(name);
        // Every control a user sets or presses can be reached with Tab.
        EXPECT_TRUE(style(name) & WS_TABSTOP);
    }
    for (ui::ControlName name :
         {ui::kThicknessCaption, ui::kJoinHint, ui::kSlotPictures[0], ui::kJoinPreview, ui::kTabs}) {
        SCOPED_TRACE(name);
        // Captions, hints, picture boxes and the tab control are skipped by Tab.
        EXPECT_FALSE(style(name) & WS_TABSTOP);
    }
}

TEST_F(MainWindowTest, NamedCaptionsUseTheBoldGb2312FontAndTheRestTheDefault) {
    for (ui::ControlName name : {ui::kThicknessCaption, ui::kRowCountCaption, ui::kColumnCountCaption,
                                 ui::kColourCaption, ui::kSideBySide, ui::kStacked, ui::kGrid, ui::kBorderToggle}) {
        SCOPED_TRACE(name);
        const auto font = reinterpret_cast<HFONT>(SendMessageW(host::controlHandle(name), WM_GETFONT, 0, 0));
        const LOGFONTW description = host::fontDescription(font);
        // A negative lfHeight asks for a character height of 16 pixels rather than a cell height.
        EXPECT_EQ(description.lfHeight, -16);
        EXPECT_EQ(description.lfWeight, FW_BOLD);
        EXPECT_EQ(description.lfCharSet, GB2312_CHARSET);
    }
    for (ui::ControlName name :
         {ui::kJoinHint, ui::kSplitHint, ui::kJoinClear, ui::kSlotLabels[0], ui::kThicknessBox, ui::kKeepProportions}) {
        SCOPED_TRACE(name);
        // The remaining controls share the one default font handle, compared by identity and not
        // by description.
        EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(host::controlHandle(name), WM_GETFONT, 0, 0)),
                  host::defaultControlFont());
    }
}

TEST_F(MainWindowTest, RadioButtonsFormOneGroup) {
    HWND across = host::controlHandle(ui::kSideBySide);
    HWND stacked = host::controlHandle(ui::kStacked);
    // BM_CLICK on an auto radio button ticks it and unticks the others of its group.
    SendMessageW(stacked, BM_CLICK, 0, 0);
    EXPECT_EQ(host::readTickState(ui::kStacked), 1);
    EXPECT_EQ(host::readTickState(ui::kSideBySide), 0);
    SendMessageW(across, BM_CLICK, 0, 0);
    EXPECT_EQ(host::readTickState(ui::kSideBySide), 1);
    EXPECT_EQ(host::readTickState(ui::kStacked), 0);
    // Writing a tick through the host also unticks the other radio buttons, keeping the group to a
    // single choice just as a click does.
    host::writeTickState(ui::kStacked, true);
    EXPECT_EQ(host::readTickState(ui::kSideBySide), 0);
    host::writeTickState(ui::kSideBySide, true);
    EXPECT_EQ(host::readTickState(ui::kStacked), 0);
}

// "田字拼" is the group's third choice; "保持比例" below it is a check box of
// its own, apart from the group and unticked at start.
TEST_F(MainWindowTest, TheGridIsTheThirdRadioButtonAndKeepProportionsAPlainCheckBox) {
    EXPECT_EQ(host::readTickState(ui::kGrid), 0);
    EXPECT_EQ(host::readTickState(ui::kKeepProportions), 0);
    // BS_TYPEMASK keeps only the button-type bits, so other style flags do not affect the
    // comparison.
    EXPECT_EQ(style(ui::kGrid) & BS_TYPEMASK, static_cast<LONG_PTR>(BS_AUTORADIOBUTTON));
    EXPECT_EQ(style(ui::kKeepProportions) & BS_TYPEMASK, static_cast<LONG_PTR>(BS_AUTOCHECKBOX));
    // The check box is ticked before the grid choice is clicked, showing that choosing in the
    // radio group leaves it alone.
    SendMessageW(host::controlHandle(ui::kKeepProportions), BM_CLICK, 0, 0);
    SendMessageW(host::controlHandle(ui::kGrid), BM_CLICK, 0, 0);
    EXPECT_EQ(host::readTickState(ui::kGrid), 1);
    EXPECT_EQ(host::readTickState(ui::kSideBySide), 0);
    EXPECT_EQ(host::readTickState(ui::kStacked), 0);
    EXPECT_EQ(host::readTickState(ui::kKeepProportions), 1);
    // Moving the radio choice to stacked unticks the grid but keeps the independent check box
    // ticked.
    SendMessageW(host::controlHandle(ui::kStacked), BM_CLICK, 0, 0);
    EXPECT_EQ(host::readTickState(ui::kGrid), 0);
    EXPECT_EQ(host::readTickState(ui::kKeepProportions), 1);
    SendMessageW(host::controlHandle(ui::kKeepProportions), BM_CLICK, 0, 0);
    EXPECT_EQ(host::readTickState(ui::kKeepProportions), 0);
    host::writeTickState(ui::kSideBySide, true);
    EXPECT_EQ(host::readTickState(ui::kStacked), 0);
}

TEST_F(MainWindowTest, ToggleFlipsOnClickAndDrawsItsRedCaptionAtTheTop) {
    HWND toggle = host::controlHandle(ui::kBorderToggle);
    // Each click flips the toggle: on at start, off after one click, on again after two.
    SendMessageW(toggle, BM_CLICK, 0, 0);
    EXPECT_EQ(host::readTickState(ui::kBorderToggle), 0);
    SendMessageW(toggle, BM_CLICK, 0, 0);
    EXPECT_EQ(host::readTickState(ui::kBorderToggle), 1);

    // Red caption pixels lie in the upper part of the button and on both
    // sides of its middle.
    RedrawWindow(toggle, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    HDC dc = GetDC(toggle);
    // Starting at 1000 means the first red x found, which is below 80, always replaces it.
    int topmostRed = -1, leftmostRed = 1000, rightmostRed = -1;
    // The scan covers the whole 80 by 40 button from the layout table; the first red row found is
    // the topmost because rows go downward.
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 80; ++x) {
            const COLORREF pixel = GetPixel(dc, x, y);
            // "Red" means a strong red channel with weak green and blue, so anti-aliased edges of
            // other colours are not counted.
            if (GetRValue(pixel) > 200 && GetGValue(pixel) < 80 && GetBValue(pixel) < 80) {
                if (topmostRed < 0) topmostRed = y;
                leftmostRed = std::min(leftmostRed, x);
                rightmostRed = std::max(rightmostRed, x);
            }
        }
    ReleaseDC(toggle, dc);
    ASSERT_GE(topmostRed, 0) << "no red caption drawn";
    EXPECT_LT(topmostRed, 10);
    // The middle of the red span must sit within 3 pixels of column 40, the button's centre; for
    // example red from 20 to 61 gives (20 + 61) / 2 = 40.
    EXPECT_LE(std::abs((leftmostRed + rightmostRed) / 2 - 40), 3);
}

TEST_F(MainWindowTest, ColourPickerOpensTheColourDialogOnClick) {
    HWND picker = host::controlHandle(ui::kColourPicker);
    std::vector<COLORREF> offered;
    // The hook stands in for the colour dialog: the first call chooses RGB(10, 20, 30) and any
    // later call returns nothing, as a cancelled dialog does; it also checks the dialog is owned
    // by the main window.
    host::setColourDialogHook([&](HWND owner, COLORREF current) -> std::optional<COLORREF> {
        EXPECT_EQ(owner, window);
        offered.push_back(current);
        return offered.size() == 1 ? std::optional<COLORREF>(RGB(10, 20, 30)) : std::nullopt;
    });
    // A press and release inside the swatch opens the dialog once.
    SendMessageW(picker, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
    SendMessageW(picker, WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
    EXPECT_EQ(host::readColour(ui::kColourPicker), RGB(10, 20, 30));
    // Cancelling keeps the colour.
    SendMessageW(picker, WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
    EXPECT_EQ(host::readColour(ui::kColourPicker), RGB(10, 20, 30));
    // The dialog is offered the current colour each time: white first, then the chosen colour.
    ASSERT_EQ(offered.size(), 2u);
    EXPECT_EQ(offered[0], RGB(255, 255, 255));
    EXPECT_EQ(offered[1], RGB(10, 20, 30));
    // The swatch shows the colour.
    RedrawWindow(picker, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    HDC dc = GetDC(picker);
    // (40, 20) is the middle of the 80 by 40 swatch.
    EXPECT_EQ(GetPixel(dc, 40, 20), RGB(10, 20, 30));
    ReleaseDC(picker, dc);
    // The hook is cleared and the colour reset to white so later tests see the starting state.
    host::setColourDialogHook({});
    host::writeColour(ui::kColourPicker, RGB(255, 255, 255));
}

// Kept at namespace scope so the capture-free handler function can reach them.
int textChangedCalls = 0;
std::string textSeenByHandler;
void countTextChanged() {
    ++textChangedCalls;
    // Reading the text inside the handler proves the new text is already in the box when the
    // handler runs.
    textSeenByHandler = host::readText(ui::kSlotLabels[1]);
}

TEST_F(MainWindowTest, WritingATextRaisesTheHandlerBeforeTheWriteReturns) {
    textChangedCalls = 0;
    host::attachTextChanged(ui::kSlotLabels[1], countTextChanged);
    // The handler runs during writeText itself, not from a posted message.
    host::writeText(ui::kSlotLabels[1], "第一张");
    EXPECT_EQ(textChangedCalls, 1);
    EXPECT_EQ(textSeenByHandler, "第一张");
    // An equal text raises it too.
    host::writeText(ui::kSlotLabels[1], "第一张");
    EXPECT_EQ(textChangedCalls, 2);
    // Pumping the queue adds no call, so no queued notification repeats the one already raised.
    pumpMessages();
    EXPECT_EQ(textChangedCalls, 2);
    // Restoring the default text raises the handler a third time; after detaching with nullptr the
    // next write raises nothing.
    host::writeText(ui::kSlotLabels[1], ui::kSlotLabelDefaults[1]);
    host::attachTextChanged(ui::kSlotLabels[1], nullptr);
    host::writeText(ui::kSlotLabels[1], ui::kSlotLabelDefaults[1]);
    EXPECT_EQ(textChangedCalls, 3);
    EXPECT_EQ(host::readText(ui::kSlotLabels[1]), ui::kSlotLabelDefaults[1]);
}

// Clicks one arrow of the spinner attached to the thickness box; a positive direction presses the
// upper quarter (the up arrow), otherwise the lower quarter (the down arrow).
void pressSpinner(int direction) {
    HWND spinner = host::findControl(ui::kThicknessBox)->companion;
    RECT client;
    GetClientRect(spinner, &client);
    const int y = direction > 0 ? client.bottom / 4 : client.bottom * 3 / 4;
    SendMessageW(spinner, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(client.right / 2, y));
    SendMessageW(spinner, WM_LBUTTONUP, 0, MAKELPARAM(client.right / 2, y));
    // Lets any messages the click posted reach the box before the text is read.
    pumpMessages();
}

struct SpinCase {
    const char* start;
    std::vector<int> presses;
    const char* expected;
};

// Cases trace how the thickness text is stepped: "1" down gives "0" and stays "0"; unreadable
// "abc" up gives "1" but down is left as typed; "-3" down gives "-4"; "2.5" keeps its fraction;
// full-width "１２" reads as 12; "7px" reads its leading 7.
TEST_F(MainWindowTest, SpinnerStepsTheThicknessByOneAndStopsAtZero) {
    const SpinCase cases[] = {
        {"1", {-1}, "0"},      {"1", {-1, -1}, "0"}, {"5", {+1}, "6"},     {"99", {+1, +1, +1}, "102"},
        {"999", {+1}, "1000"}, {"abc", {+1}, "1"},   {"abc", {-1}, "abc"}, {"", {-1}, ""},
        {"-3", {-1}, "-4"},    {"2.5", {+1}, "3.5"}, {"１２", {+1}, "13"}, {"7px", {-1}, "6"},
    };
    for (const SpinCase& c : cases) {
        SCOPED_TRACE(std::string(c.start));
        // Each case starts from its own text written straight into the box.
        host::writeText(ui::kThicknessBox, c.start);
        for (int press : c.presses) pressSpinner(press);
        EXPECT_EQ(host::readText(ui::kThicknessBox), c.expected);
    }
    // The spinner's own position never moves.
    HWND spinner = host::findControl(ui::kThicknessBox)->companion;
    // The spinner's own position stays at 50 whatever is pressed; the box text, not the spinner,
    // holds the value.
    EXPECT_EQ(SendMessageW(spinner, UDM_GETPOS32, 0, 0), 50);
    // Restores the default so later tests see the starting text.
    host::writeText(ui::kThicknessBox, ui::kThicknessDefault);
}

TEST_F(MainWindowTest, ThicknessBoxIsRewrittenAsAWholeNumberWhenItLosesFocus) {
    // The focus-loss rewrite: zero becomes empty, leading zeros go, values past the 32-bit range
    // clamp to 2147483647 or -2147483648, a lone "-" becomes empty, and only the leading number of
    // "12-3" is kept.
    const std::pair<const char*, const char*> cases[] = {
        {"0", ""},
        {"007", "7"},
        {"2147483648", "2147483647"},
        {"99999999999999999999", "2147483647"},
        {"-2147483649", "-2147483648"},
        {"-", ""},
        {"12-3", "12"},
        {"", ""},
        {"-5", "-5"},
    };
    HWND box = host::controlHandle(ui::kThicknessBox);
    HWND other = host::controlHandle(ui::kJoinClear);
    for (const auto& [typed, expected] : cases) {
        SCOPED_TRACE(typed);
        // The box must really hold the focus first, since the rewrite happens only when focus
        // leaves it.
        SetFocus(box);
        ASSERT_EQ(GetFocus(), box);
        host::writeText(ui::kThicknessBox, typed);
        // Moving focus to the clear button is the loss of focus that triggers the rewrite.
        SetFocus(other);
        pumpMessages();
        EXPECT_EQ(host::readText(ui::kThicknessBox), expected);
    }
    // The count boxes are not rewritten.
    host::selectPage(kSplitPage);
    SetFocus(host::controlHandle(ui::kRowCountBox));
    host::writeText(ui::kRowCountBox, "07");
    SetFocus(host::controlHandle(ui::kColumnCountBox));
    EXPECT_EQ(host::readText(ui::kRowCountBox), "07");
    host::writeText(ui::kRowCountBox, ui::kCountDefault);
    host::writeText(ui::kThicknessBox, ui::kThicknessDefault);
}

void typeCharacters(HWND edit, std::wstring_view characters) {
    // Each character goes in as WM_CHAR with a repeat count of 1, as a key press would, so the
    // boxes' character filtering is exercised.
    for (wchar_t c : characters) SendMessageW(edit, WM_CHAR, c, 1);
}

TEST_F(MainWindowTest, IntegerBoxesTakeDigitsAndMinusOnly) {
    host::selectPage(kSplitPage);
    const std::pair<ui::ControlName, std::string_view> boxes[] = {{ui::kRowCountBox, ui::kCountDefault},
                                                                  {ui::kColumnCountBox, ui::kCountDefault},
                                                                  {ui::kThicknessBox, ui::kThicknessDefault}};
    for (const auto& [name, initial] : boxes) {
        SCOPED_TRACE(name);
        HWND box = host::controlHandle(name);
        host::writeText(name, "");
        // Of "a-b.x１", only the minus gets through; letters, the dot and the full-width digit are
        // refused.
        typeCharacters(box, L"a-b.x１");
        EXPECT_EQ(host::readText(name), "-");
        // The backspace removes the minus, then the digit 4 is taken.
        typeCharacters(box, L"\b4");
        EXPECT_EQ(host::readText(name), "4");
        host::writeText(name, initial);
    }
    // The count boxes hold at most two characters.
    HWND across = host::controlHandle(ui::kRowCountBox);
    host::writeText(ui::kRowCountBox, "");
    // The two-character limit drops the third digit: "123" becomes "12".
    typeCharacters(across, L"123");
    EXPECT_EQ(host::readText(ui::kRowCountBox), "12");
    host::writeText(ui::kRowCountBox, ui::kCountDefault);
}

void putOnClipboard(HWND owner, const std::wstring& text) {
    // Opening the clipboard with the window as owner lets EmptyClipboard take ownership of it.
    ASSERT_TRUE(OpenClipboard(owner));
    EmptyClipboard();
    // Room for the text and its terminating null; clipboard data is placed in movable global
    // memory.
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    memcpy(GlobalLock(memory), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
    GlobalUnlock(memory);
    // After SetClipboardData the clipboard holds the memory, so it is not freed here.
    SetClipboardData(CF_UNICODETEXT, memory);
    CloseClipboard();
}

TEST_F(MainWindowTest, IntegerBoxesRefusePastedTextWithOtherCharacters) {
    host::selectPage(kSplitPage);
    HWND box = host::controlHandle(ui::kColumnCountBox);
    putOnClipboard(window, L"a1");
    host::writeText(ui::kColumnCountBox, "");
    // Pasting "a1" is refused whole, so the box stays empty rather than taking the 1.
    SendMessageW(box, WM_PASTE, 0, 0);
    EXPECT_EQ(host::readText(ui::kColumnCountBox), "");
    putOnClipboard(window, L"-7");
    // "-7" has only a minus and a digit, so it pastes in full.
    SendMessageW(box, WM_PASTE, 0, 0);
    EXPECT_EQ(host::readText(ui::kColumnCountBox), "-7");
    putOnClipboard(window, L"345");
    host::writeText(ui::kColumnCountBox, "");
    SendMessageW(box, WM_PASTE, 0, 0);
    // A three-digit paste may not pass the two-character limit.
    EXPECT_LE(host::readText(ui::kColumnCountBox).size(), 2u);
    host::writeText(ui::kColumnCountBox, ui::kCountDefault);
}

TEST_F(MainWindowTest, PictureBoxShrinksALargePictureKeepingItsProportions) {
    // The quadrant picture puts red, green, blue and yellow in its four quarters, so each quarter
    // of the shown picture can be checked.
    constexpr std::uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF, kYellow = 0xFFFFFF00;
    const ByteArray large =
        testing::encodePicture(testing::quadrantPicture(2000, 1000, kRed, kGreen, kBlue, kYellow), kPngFormatText);
    // The 2000 by 1000 picture shrinks to fit the 728 by 384 box: scale 728 / 2000 gives 728 by
    // 364, centred with (384 - 364) / 2 = 10 pixels above.
    host::writePicture(ui::kJoinPreview, large);
    const auto drawn = host::pictureDrawnRectangle(ui::kJoinPreview);
    ASSERT_TRUE(drawn.has_value());
    EXPECT_EQ(drawn->x, 0);
    EXPECT_EQ(drawn->y, 10);
    EXPECT_EQ(drawn->width, 728);
    EXPECT_EQ(drawn->height, 364);
    HWND box = host::controlHandle(ui::kJoinPreview);
    // x 182 and 546 are the middles of the left and right halves (728 / 4, 3 * 728 / 4); y 100 and
    // 280 lie above and below the picture's middle row 192.
    EXPECT_TRUE(closeTo(shownColour(box, 182, 100), kRed));
    EXPECT_TRUE(closeTo(shownColour(box, 546, 100), kGreen));
    EXPECT_TRUE(closeTo(shownColour(box, 182, 280), kBlue));
    EXPECT_TRUE(closeTo(shownColour(box, 546, 280), kYellow));
    // The picture's last row is sampled from the picture alone, not darkened
    // by what lies beyond its edge.
    EXPECT_TRUE(closeTo(shownColour(box, 182, 373), kBlue));
    EXPECT_TRUE(closeTo(shownColour(box, 546, 373), kYellow));
    EXPECT_TRUE(closeTo(shownColour(box, 546, 10), kGreen));
    // Above and below the picture: the box's own background.
    EXPECT_EQ(shownColour(box, 364, 5), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(shownColour(box, 364, 378), GetSysColor(COLOR_BTNFACE));

    // An empty byte array clears the box: no drawn rectangle and only background.
    host::writePicture(ui::kJoinPreview, {});
    EXPECT_FALSE(host::pictureDrawnRectangle(ui::kJoinPreview).has_value());
    EXPECT_EQ(shownColour(box, 182, 100), GetSysColor(COLOR_BTNFACE));
}

TEST_F(MainWindowTest, PictureBoxShowsASmallPictureAtNaturalSizeInTheMiddle) {
    const ByteArray small = testing::encodePicture(testing::solidPicture(100, 50, 0xFF123456), kPngFormatText);
    // A 100 by 50 picture fits without scaling and is centred: (728 - 100) / 2 = 314 and (384 -
    // 50) / 2 = 167.
    host::writePicture(ui::kJoinPreview, small);
    const auto drawn = host::pictureDrawnRectangle(ui::kJoinPreview);
    ASSERT_TRUE(drawn.has_value());
    EXPECT_EQ(drawn->x, 314);
    EXPECT_EQ(drawn->y, 167);
    EXPECT_EQ(drawn->width, 100);
    EXPECT_EQ(drawn->height, 50);
    HWND box = host::controlHandle(ui::kJoinPreview);
    EXPECT_TRUE(closeTo(shownColour(box, 314, 167), 0xFF123456));
    // (413, 216) is the last column and row of the picture (314 + 99, 167 + 49).
    EXPECT_TRUE(closeTo(shownColour(box, 413, 216), 0xFF123456));
    // Two pixels outside the left and right edges show only the background.
    EXPECT_EQ(shownColour(box, 312, 167), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(shownColour(box, 415, 216), GetSysColor(COLOR_BTNFACE));
    // Bytes that are no picture show nothing.
    host::writePicture(ui::kJoinPreview, ByteArray{'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c'});
    EXPECT_FALSE(host::pictureDrawnRectangle(ui::kJoinPreview).has_value());
}

TEST_F(MainWindowTest, EveryNameOfTheControlsHeaderIsAControlOfTheWindow) {
    // Multisets keep duplicates, so a name registered or listed twice makes the comparison or the
    // count below fail.
    std::multiset<std::string> registered;
    for (const auto& control : host::registeredControls()) registered.insert(control.name);
    std::multiset<std::string> named;
    for (ui::ControlName name : ui::kControlNames) named.insert(std::string(name));
    // The same names, each once on both sides: the header names every control
    // the layout registers and nothing else.
    EXPECT_EQ(named, registered);
    for (ui::ControlName name : ui::kControlNames) {
        SCOPED_TRACE(name);
        EXPECT_EQ(named.count(std::string(name)), 1u);
        EXPECT_NE(host::controlHandle(name), nullptr);
    }
}

// Looks a name up through one of the services that address controls by name.
struct LookupCase {
    // Label shown in the trace for the service under test.
    const char* what;
    // Calls the service with a name and checks whatever it returns for an unknown name.
    std::function<void(std::string_view name)> lookUp;
};

TEST_F(MainWindowTest, UnknownNamesAreReportedAndOtherwiseHarmless) {
    // For an unknown name, each reading service returns an empty value: null handle, empty text,
    // no rectangle, tick 0, black; the writing services only report.
    const LookupCase cases[] = {
        {"controlHandle", [](std::string_view name) { EXPECT_EQ(host::controlHandle(name), nullptr); }},
        {"findControl", [](std::string_view name) { EXPECT_EQ(host::findControl(name), nullptr); }},
        {"readText", [](std::string_view name) { EXPECT_EQ(host::readText(name), ""); }},
        {"writeText", [](std::string_view name) { host::writeText(name, "x"); }},
        {"writePicture", [](std::string_view name) { host::writePicture(name, {}); }},
        {"pictureDrawnRectangle",
         [](std::string_view name) { EXPECT_FALSE(host::pictureDrawnRectangle(name).has_value()); }},
        {"readTickState", [](std::string_view name) { EXPECT_EQ(host::readTickState(name), 0); }},
        {"writeTickState", [](std::string_view name) { host::writeTickState(name, true); }},
        {"readColour", [](std::string_view name) { EXPECT_EQ(host::readColour(name), RGB(0, 0, 0)); }},
        {"writeColour", [](std::string_view name) { host::writeColour(name, RGB(1, 2, 3)); }},
    };
    std::vector<std::string> reported;
    // The returned previous handler is restored afterwards so other tests keep the default
    // reporting.
    auto previous = host::setUnknownControlNameHandler([&](std::string_view name) { reported.emplace_back(name); });
    // A name no control has, and names one character away from real ones.
    const std::string unknownNames[] = {"没有", std::string(ui::kThicknessBox) + " ", "地框6", "图片框存2", ""};
    for (const LookupCase& c : cases)
        for (const std::string& name : unknownNames) {
            SCOPED_TRACE(std::string(c.what) + " \"" + name + "\"");
            reported.clear();
            c.lookUp(name);
            // Each call reports the name exactly once, with the name as given.
            EXPECT_EQ(reported, std::vector<std::string>{name});
        }
    // A known name is not reported.
    reported.clear();
    // Known names go through both services without a report.
    EXPECT_NE(host::controlHandle(ui::kThicknessBox), nullptr);
    EXPECT_EQ(host::readText(ui::kThicknessBox), ui::kThicknessDefault);
    EXPECT_TRUE(reported.empty());
    host::setUnknownControlNameHandler(std::move(previous));
    // The window and its controls are as they were.
    EXPECT_EQ(host::registeredControls().size(), std::size(kControls));
    EXPECT_EQ(host::readTickState(ui::kBorderToggle), 1);
    EXPECT_EQ(host::readColour(ui::kColourPicker), RGB(255, 255, 255));
}

#ifdef NDEBUG
// What the program writes to the debugger's output while no debugger is
// attached: each write is raised as an exception that carries the text.
std::string debugOutput;
// With no debugger attached, each debug-output write raises an exception whose second parameter
// points to the text; the wide and narrow kinds are both collected.
LONG CALLBACK collectDebugOutput(EXCEPTION_POINTERS* pointers) {
    const EXCEPTION_RECORD& record = *pointers->ExceptionRecord;
    if (record.ExceptionCode == DBG_PRINTEXCEPTION_WIDE_C && record.NumberParameters >= 2)
        debugOutput += wideToText(reinterpret_cast<const wchar_t*>(record.ExceptionInformation[1]));
    else if (record.ExceptionCode == DBG_PRINTEXCEPTION_C && record.NumberParameters >= 2)
        debugOutput += reinterpret_cast<const char*>(record.ExceptionInformation[1]);
    // Continuing the search lets the system finish its own handling, so the write returns to the
    // program normally.
    return EXCEPTION_CONTINUE_SEARCH;
}
#endif

// With no handler installed, an unknown name falls to the default report instead of a custom one.
TEST_F(MainWindowTest, WithoutAHandlerAnUnknownNameIsLoggedAndTheLookupGoesOn) {
#ifdef NDEBUG
    // Builds without assertions: the default report goes to the debugger's
    // output, and the lookup finds nothing, as with a handler.
    auto previous = host::setUnknownControlNameHandler({});
    // First argument 1 places the collector ahead of other vectored handlers.
    void* collector = AddVectoredExceptionHandler(1, collectDebugOutput);
    debugOutput.clear();
    // Without a handler the lookup still returns its empty result instead of stopping.
    EXPECT_EQ(host::controlHandle("missing box"), nullptr);
    EXPECT_EQ(host::readText("missing box"), "");
    // The collector is removed before the handler is restored, so later output is not collected.
    RemoveVectoredExceptionHandler(collector);
    host::setUnknownControlNameHandler(std::move(previous));
    // The collected output carries the unknown name in the default report's wording.
    EXPECT_NE(debugOutput.find("no control is named \"missing box\""), std::string::npos) << debugOutput;
#else
    // Builds with assertions stop at the first unknown name, so there is nothing to check in this
    // mode.
    GTEST_SKIP() << "builds with assertions stop at an unknown name";
#endif
}

}  // namespace
}  // namespace pixmora
