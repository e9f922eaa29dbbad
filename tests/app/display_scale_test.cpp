// The main window at the display's DPI: run once in the ordinary Wine prefix
// (96 DPI) and once in each copy of it set to another DPI (tools/wine-exec
// with PIXMORA_DPI, which names the DPI the run is for). Under
// Wine the system never stretches the window, so what is measured here is
// what the program laid out.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "base/text_conversion.h"
#include "host/core/window_pages.h"
#include "host/core/control_fonts.h"
#include "host/core/control_registry.h"
#include "host/core/control_text.h"
#include "host/core/display_scale.h"
#include "host/core/dpi_api.h"
#include "host/window/main_window.h"
#include "host/window/main_window_scaling.h"
#include "host/controls/picture_box.h"
#include "host/controls/picture_fit.h"
#include "host/controls/spinner.h"
#include "host/controls/toggle_button.h"
#include "imaging/guid_text.h"
#include "intake/drop_routing.h"
#include "join/join_handlers.h"
#include "app/main_window_layout.h"
#include "tests/support/main_window_fixture.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/test_pictures.h"
#include "ui/main_window_controls.h"

namespace pixmora {
namespace {

using host::ControlKind;
using testing::closeTo;
using testing::mainWindow;
using testing::pumpMessages;
using testing::shownColour;

UINT expectedDpi() {
    const char* text = std::getenv("PIXMORA_DPI");
    return text ? static_cast<UINT>(std::atoi(text)) : 96;
}

// A length of the design at `dpi`, rounded to the nearest pixel.
LONG scaled(int length, UINT dpi) { return std::lround(length * static_cast<double>(dpi) / 96.0); }

// Where the control must lie at `dpi`: its edges scaled from the design. An
// edit box with a spinner lies in the left part; the spinner takes the rest.
RECT designPlace(const host::ControlDescription& control, UINT dpi) {
    RECT place{scaled(control.left, dpi), scaled(control.top, dpi), scaled(control.left + control.width, dpi),
               scaled(control.top + control.height, dpi)};
    if (control.kind == ControlKind::SpinnerEditBox) place.right -= scaled(host::kSpinnerWidth, dpi);
    return place;
}

RECT placeInWindow(HWND control) {
    RECT place{};
    GetWindowRect(control, &place);
    MapWindowPoints(nullptr, host::mainWindowHandle(), reinterpret_cast<POINT*>(&place), 2);
    return place;
}

void expectEveryControlScaledTo(UINT dpi) {
    for (const host::RegisteredControl& control : host::registeredControls()) {
        SCOPED_TRACE(control.name);
        const RECT actual = placeInWindow(control.handle);
        const RECT expected = designPlace(control.description, dpi);
        EXPECT_LE(std::abs(actual.left - expected.left), 1) << actual.left << " " << expected.left;
        EXPECT_LE(std::abs(actual.top - expected.top), 1) << actual.top << " " << expected.top;
        EXPECT_LE(std::abs(actual.right - expected.right), 1) << actual.right << " " << expected.right;
        EXPECT_LE(std::abs(actual.bottom - expected.bottom), 1) << actual.bottom << " " << expected.bottom;
        if (control.companion) {
            // The spinner touches its edit box and ends where the design's place does.
            const RECT spinner = placeInWindow(control.companion);
            EXPECT_EQ(spinner.left, actual.right);
            EXPECT_LE(std::abs(spinner.right - scaled(control.description.left + control.description.width, dpi)), 1);
            EXPECT_EQ(spinner.bottom - spinner.top, actual.bottom - actual.top);
        }
    }
}

HFONT fontOf(HWND control) { return reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)); }

// The size the text takes in the control's own font.
SIZE textExtent(HWND control, const std::wstring& text) {
    HDC dc = GetDC(control);
    HGDIOBJ previous = SelectObject(dc, fontOf(control));
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, previous);
    ReleaseDC(control, dc);
    return size;
}

// The room a control leaves its caption: a radio button's or check box's
// caption lies right of its mark, a push button's inside its edges.
SIZE captionRoom(const host::RegisteredControl& control, UINT dpi) {
    RECT client;
    GetClientRect(control.handle, &client);
    switch (control.description.kind) {
    case ControlKind::RadioButton:
    case ControlKind::CheckBox: return {client.right - scaled(16, dpi), client.bottom};
    case ControlKind::Button: return {client.right - scaled(4, dpi), client.bottom - scaled(4, dpi)};
    default: return {client.right, client.bottom};
    }
}

// The toggle's caption breaks into lines inside its edges, as it is drawn;
// the lines fit in the button's height.
void expectToggleCaptionFits(HWND toggle, UINT dpi) {
    RECT client;
    GetClientRect(toggle, &client);
    const int inset = scaled(3, dpi);
    HDC dc = GetDC(toggle);
    HGDIOBJ previous = SelectObject(dc, fontOf(toggle));
    TEXTMETRICW metrics;
    GetTextMetricsW(dc, &metrics);
    const std::wstring caption = toWideText(host::windowText(toggle));
    const auto lines = host::breakCaptionLines(dc, caption, client.right - 2 * inset);
    for (const std::wstring& line : lines) {
        SIZE size{};
        GetTextExtentPoint32W(dc, line.c_str(), static_cast<int>(line.size()), &size);
        EXPECT_LE(size.cx, client.right - 2 * inset) << wideToText(line);
    }
    EXPECT_LE(static_cast<int>(lines.size()) * metrics.tmHeight, client.bottom);
    SelectObject(dc, previous);
    ReleaseDC(toggle, dc);
}

void expectEveryCaptionFits(UINT dpi) {
    // At 96 DPI the window is the design as it always was, which under Wine's
    // CJK font lets the full-width colon of "横向分割数：" run 2 pixels past its
    // label (beneath the count box beside it). Scaled, every caption fits whole.
    const int slack = dpi == 96 ? 2 : 0;
    for (const host::RegisteredControl& control : host::registeredControls()) {
        const std::string text = host::windowText(control.handle);
        if (text.empty() || control.description.kind == ControlKind::TabControl) continue;
        SCOPED_TRACE(control.name + " \"" + text + "\"");
        if (control.description.kind == ControlKind::ToggleCheckBox) {
            expectToggleCaptionFits(control.handle, dpi);
            continue;
        }
        const SIZE extent = textExtent(control.handle, toWideText(text));
        const SIZE room = captionRoom(control, dpi);
        EXPECT_LE(extent.cx, room.cx + slack);
        EXPECT_LE(extent.cy, room.cy);
    }
    // A tab leaves its caption the padding of 96 DPI scaled, on both sides.
    HWND tabs = host::controlHandle(ui::kTabs);
    const LONG padding = scaled(host::kDesignTabPadding.cx, dpi);
    for (int item = 0; item < 2; ++item) {
        RECT place{};
        SendMessageW(tabs, TCM_GETITEMRECT, item, reinterpret_cast<LPARAM>(&place));
        const SIZE extent = textExtent(tabs, toWideText(item == 0 ? ui::kJoinPageCaption : ui::kSplitPageCaption));
        EXPECT_GE(place.right - place.left, extent.cx + 2 * padding) << "tab " << item;
        EXPECT_LE(extent.cy, place.bottom - place.top) << "tab " << item;
    }
}

void expectFontsFor(UINT dpi) {
    const LOGFONTW bold = host::fontDescription(fontOf(host::controlHandle(ui::kThicknessCaption)));
    EXPECT_EQ(bold.lfHeight, -scaled(16, dpi));
    EXPECT_EQ(bold.lfWeight, FW_BOLD);
    EXPECT_EQ(fontOf(host::controlHandle(ui::kJoinHint)), host::defaultControlFont());
    LOGFONTW atDesign{};
    ASSERT_TRUE(host::messageFontAt(96, atDesign));
    const LOGFONTW normal = host::fontDescription(host::defaultControlFont());
    EXPECT_LE(std::abs(std::abs(normal.lfHeight) - scaled(std::abs(atDesign.lfHeight), dpi)), 1);
}

// The window's client area at `dpi`: the design's, which is its outer size at
// 96 DPI less the frame at 96 DPI, scaled.
SIZE designClientAt(UINT dpi) {
    RECT frame{};
    host::dpiapi::AdjustWindowRectExForDpi(&frame, host::kMainWindowStyle, FALSE, WS_EX_CONTROLPARENT, 96);
    const host::WindowDescription& design = mainWindowLayout();
    return {scaled(design.width - (frame.right - frame.left), dpi),
            scaled(design.height - (frame.bottom - frame.top), dpi)};
}

void expectClientAreaFor(HWND window, UINT dpi) {
    RECT client;
    GetClientRect(window, &client);
    const SIZE expected = designClientAt(dpi);
    EXPECT_LE(std::abs(client.right - expected.cx), 1) << client.right;
    EXPECT_LE(std::abs(client.bottom - expected.cy), 1) << client.bottom;
    const RECT tabs = placeInWindow(host::controlHandle(ui::kTabs));
    EXPECT_GE(client.right, tabs.right);
    EXPECT_GE(client.bottom, tabs.bottom);
}

// The box keeps its picture at the size it draws it, fitted to the box's
// present size: not a smaller copy drawn larger.
void expectShownAtBoxSize(std::string_view name, int pictureWidth, int pictureHeight) {
    SCOPED_TRACE(std::string(name));
    HWND box = host::controlHandle(name);
    RECT client;
    GetClientRect(box, &client);
    const RectI fitted = host::fitPictureInBox(client.right, client.bottom, pictureWidth, pictureHeight);
    const std::optional<SIZE> shown = host::pictureBoxShownSize(box);
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(shown->cx, fitted.width);
    EXPECT_EQ(shown->cy, fitted.height);
    const std::optional<RectI> drawn = host::pictureBoxDrawnRectangle(box);
    ASSERT_TRUE(drawn.has_value());
    EXPECT_EQ(drawn->width, fitted.width);
    EXPECT_EQ(drawn->height, fitted.height);
}

class DisplayScaleTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = mainWindow();
        ASSERT_NE(window, nullptr);
        host::selectPage(kJoinPage);
        pumpMessages();
    }
    HWND window = nullptr;
};

TEST_F(DisplayScaleTest, TheWindowIsLaidOutForTheDisplaysDpi) {
    const UINT dpi = expectedDpi();
    EXPECT_EQ(host::systemDpiOfWindow(window), dpi);
    EXPECT_EQ(host::mainWindowDpi(), dpi);
    expectClientAreaFor(window, dpi);
    for (int page : {kJoinPage, kSplitPage}) {
        host::selectPage(page);
        expectEveryControlScaledTo(dpi);
    }
    expectFontsFor(dpi);
}

TEST_F(DisplayScaleTest, EveryCaptionFitsInItsControl) { expectEveryCaptionFits(expectedDpi()); }

TEST_F(DisplayScaleTest, APictureIsShownAtTheBoxsRealSize) {
    constexpr std::uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF, kYellow = 0xFFFFFF00;
    host::writePicture(
        ui::kJoinPreview,
        testing::encodePicture(testing::quadrantPicture(3000, 1500, kRed, kGreen, kBlue, kYellow), kPngFormatText));
    expectShownAtBoxSize(ui::kJoinPreview, 3000, 1500);
    // The quadrants meet in the middle of the drawn picture, sharp: one pixel
    // beside the middle is already the neighbouring colour.
    HWND box = host::controlHandle(ui::kJoinPreview);
    const RectI drawn = *host::pictureBoxDrawnRectangle(box);
    const int middleX = drawn.x + drawn.width / 2, quarterY = drawn.y + drawn.height / 4;
    EXPECT_TRUE(closeTo(shownColour(box, middleX - 2, quarterY), kRed));
    EXPECT_TRUE(closeTo(shownColour(box, middleX + 2, quarterY), kGreen));
    host::writePicture(ui::kJoinPreview, {});
}

// The window moved to a monitor of another DPI: the system sends
// WM_DPICHANGED with the rectangle it suggests for the new DPI.
void changeDpi(HWND window, UINT dpi, const RECT& suggested) {
    SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
    pumpMessages();
}

TEST_F(DisplayScaleTest, MovingToAnotherDpiLaysTheWindowOutAgain) {
    const UINT before = expectedDpi();
    // Larger from 96 DPI, smaller from the others, so the window stays on the test's screen.
    const UINT after = before == 96 ? 144 : 96;
    RECT original;
    GetWindowRect(window, &original);
    const std::vector<RECT> places = [] {
        std::vector<RECT> all;
        for (const auto& control : host::registeredControls()) all.push_back(placeInWindow(control.handle));
        return all;
    }();
    // A picture in the first slot, which the join preview shows too.
    testing::TemporaryFolder folder;
    const std::string path = folder.file("四色.png");
    testing::writePicture(testing::textPath(path),
                          testing::quadrantPicture(1600, 1200, 0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00),
                          kPngFormatText);
    fillSlot(0, path);
    pumpMessages();
    ASSERT_TRUE(host::pictureDrawnRectangle(ui::kJoinPreview).has_value());

    // The design's client area at the new DPI in the frame the system draws
    // (Wine draws it at its own DPI whatever the window's).
    RECT originalClient;
    GetClientRect(window, &originalClient);
    const SIZE client = designClientAt(after);
    const RECT suggested{original.left, original.top,
                         original.left + client.cx + (original.right - original.left - originalClient.right),
                         original.top + client.cy + (original.bottom - original.top - originalClient.bottom)};
    changeDpi(window, after, suggested);
    RECT now;
    GetWindowRect(window, &now);
    EXPECT_TRUE(EqualRect(&now, &suggested));
    EXPECT_EQ(host::mainWindowDpi(), after);
    expectClientAreaFor(window, after);
    expectEveryControlScaledTo(after);
    expectFontsFor(after);
    expectEveryCaptionFits(after);
    // Both pictures made again from their source at the boxes' new sizes.
    expectShownAtBoxSize(ui::kSlotPictures[0], 1600, 1200);
    const std::optional<SIZE> preview = host::pictureBoxShownSize(host::controlHandle(ui::kJoinPreview));
    ASSERT_TRUE(preview.has_value());
    const std::optional<RectI> previewDrawn = host::pictureDrawnRectangle(ui::kJoinPreview);
    ASSERT_TRUE(previewDrawn.has_value());
    EXPECT_EQ(preview->cx, previewDrawn->width);
    EXPECT_EQ(preview->cy, previewDrawn->height);
    RECT previewClient;
    GetClientRect(host::controlHandle(ui::kJoinPreview), &previewClient);
    EXPECT_TRUE(preview->cx == previewClient.right || preview->cy == previewClient.bottom);

    // And back, exactly as it was.
    changeDpi(window, before, original);
    GetWindowRect(window, &now);
    EXPECT_TRUE(EqualRect(&now, &original));
    EXPECT_EQ(host::mainWindowDpi(), before);
    const auto& controls = host::registeredControls();
    for (std::size_t i = 0; i < controls.size(); ++i) {
        SCOPED_TRACE(controls[i].name);
        const RECT place = placeInWindow(controls[i].handle);
        EXPECT_TRUE(EqualRect(&place, &places[i]));
    }
    expectFontsFor(before);
    expectShownAtBoxSize(ui::kSlotPictures[0], 1600, 1200);
    clearJoinSlots();
    pumpMessages();
}

}  // namespace
}  // namespace pixmora
