// The main window worked from the keyboard: keys posted to the focused control
// through the message loop, as the keyboard delivers them. Tab and Shift+Tab
// in reading order, Ctrl+Tab between the tabs, Enter and Space pressing the
// focused control, Ctrl+S, F5, Ctrl+O with the open dialog's function
// replaced, and Escape changing nothing.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <cstddef>
#include <cstdint>
#include <cwchar>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "base/text_conversion.h"
#include "host/core/window_pages.h"
#include "host/window/control_access.h"
#include "host/keyboard/keyboard_navigation.h"
#include "host/window/main_window.h"
#include "host/dialogs/open_dialog_api.h"
#include "host/controls/toggle_button.h"
#include "imaging/guid_text.h"
#include "intake/intake_messages.h"
#include "app/main_window_layout.h"
#include "state/app_globals.h"
#include "tests/support/main_window_fixture.h"
#include "tests/support/stand_in.h"
#include "tests/support/test_pictures.h"
#include "tests/support/window_flow.h"
#include "ui/main_window_controls.h"

namespace pixmora {
namespace {

// Opaque colours with alpha in the top byte; they are written into the test pictures and compared
// directly with decoded pixels, so they must use the same packing as those pictures.
constexpr std::uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF;

// Tests that walk over several cases call SetUp again at the start of each case, so SetUp has to
// work when called repeatedly and must bring the window back to its opening state each time.
class KeyboardFlow : public testing::WindowFlowTest {
protected:
    void SetUp() override {
        // The window takes the focus itself, so no control has it, and focus rectangles stay
        // hidden until a key is used; the cue tests depend on starting from this state.
        WindowFlowTest::SetUp();
        // As the window opens: nothing focused, no focus rectangles.
        SetFocus(window);
        host::hideFocusCuesUntilKeyUse(window);
        testing::pumpMessages();
    }
    void TearDown() override {
        // The colour dialog hook that one test sets refers to that test's local counter, so the
        // hook is removed before the window flow is torn down.
        host::setColourDialogHook(nullptr);
        WindowFlowTest::TearDown();
    }

    // The key pressed and let go with the modifiers held, the key-down sent to
    // the focused control (the window when none is) and the key-up to the
    // control focused after it, each through the message loop.
    void press(UINT key, std::initializer_list<int> held = {}) {
        // 0x80 is the high bit of a key's state, which marks the key as down, so any GetKeyState
        // call made while the key is handled sees the modifiers as held.
        setHeld(held, 0x80);
        // lParam 1 is a repeat count of one, with the key not already down.
        PostMessageW(focusedWindow(), WM_KEYDOWN, key, 1);
        testing::pumpMessages();
        // Focus is read again at this point because the key-down may have moved it, for example
        // Tab. 0xC0000001 sets the previous-state and transition bits that a key-up carries, with
        // a repeat count of one.
        PostMessageW(focusedWindow(), WM_KEYUP, key, 0xC0000001);
        testing::pumpMessages();
        // The modifiers are let go again so the next press starts with nothing held.
        setHeld(held, 0);
    }
    void setHeld(std::initializer_list<int> keys, BYTE state) {
        BYTE board[256] = {};
        // The whole state is read first, so only the listed keys change and every other key keeps
        // its state.
        GetKeyboardState(board);
        for (int key : keys) board[key] = state;
        SetKeyboardState(board);
    }
    // With no focus the key still goes to the window; posting to a null handle would not reach any
    // window procedure.
    HWND focusedWindow() { return GetFocus() ? GetFocus() : window; }

    void focus(std::string_view control) {
        SetFocus(host::controlHandle(control));
        testing::pumpMessages();
    }
    // The name of the focused control; "" when the focus is on none.
    std::string focusedName() {
        // findControl returns null for handles that are not registered, such as the main window,
        // so those give an empty name.
        const host::RegisteredControl* control = host::findControl(GetFocus());
        return control ? control->name : "";
    }
    // TCM_GETCURSEL gives the selected tab's zero-based index, or -1 when none is selected; the
    // tests compare that index directly with the page numbers.
    int selectedTab() { return static_cast<int>(SendMessageW(host::controlHandle(ui::kTabs), TCM_GETCURSEL, 0, 0)); }

    // Saves through the chosen output folder; gives the output path.
    std::string chooseOutput(std::string_view chooseButton, std::string_view outputBox) {
        // The folder answer has to be set before the click, because the click opens the folder
        // choice; the output box then holds the path that a save writes to.
        chooseFolder(testing::pathText(folder.path()));
        click(chooseButton);
        return host::readText(outputBox);
    }
    // The slots as the window shows them: path, label, whether a picture is drawn.
    std::vector<std::string> slotState() {
        // Each slot becomes one string, "path|label|shown" or "empty", with "-" when no path is
        // held, so that one comparison covers every slot. The paths array has four entries, so
        // kSlotCount must not be more than four.
        std::vector<std::string> state;
        const std::optional<std::string>* paths[] = {&slotPath1, &slotPath2, &slotPath3, &slotPath4};
        for (std::size_t slot = 0; slot < ui::kSlotCount; ++slot)
            state.push_back(paths[slot]->value_or("-") + "|" + host::readText(ui::kSlotLabels[slot]) + "|" +
                            (shown(ui::kSlotPictures[slot]) ? "shown" : "empty"));
        return state;
    }
    // The colours of the control's pixels along row `y`, as drawn now.
    std::vector<COLORREF> row(std::string_view control, int y) {
        HWND handle = host::controlHandle(control);
        // RDW_UPDATENOW paints the control straight away, so GetPixel reads what the control draws
        // now rather than an earlier state.
        RedrawWindow(handle, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        RECT client{};
        GetClientRect(handle, &client);
        HDC dc = GetDC(handle);
        std::vector<COLORREF> colours;
        for (int x = 0; x < client.right; ++x) colours.push_back(GetPixel(dc, x, y));
        ReleaseDC(handle, dc);
        return colours;
    }
};

std::vector<std::string> names(std::initializer_list<ui::ControlName> controls) {
    // Turns the control names into strings so they compare directly with what focusedName returns.
    return {controls.begin(), controls.end()};
}

TEST_F(KeyboardFlow, TabGoesThroughThePageInReadingOrderAndShiftTabBack) {
    const struct {
        int page;
        std::vector<std::string> order;
    } cases[] = {
        {kJoinPage,
         names({ui::kTabs, ui::kJoinClear, ui::kJoinRegenerate, ui::kJoinSave, ui::kSideBySide, ui::kKeepProportions,
                ui::kRemoveOverlap, ui::kJoinChooseOutput, ui::kThicknessBox, ui::kColourPicker, ui::kBorderToggle})},
        // The count boxes stand on the lines of 清空 and 重新生成, left of them.
        {kSplitPage,
         names({ui::kTabs, ui::kRowCountBox, ui::kSplitClear, ui::kColumnCountBox, ui::kSplitRegenerate, ui::kSplitSave,
                ui::kSplitSaveTiles, ui::kSplitChooseOutput, ui::kThicknessBox, ui::kColourPicker, ui::kBorderToggle})},
    };
    // SetUp runs again for each page, so the focus starts on the window and the first Tab lands on
    // the tab control.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        SetUp();
        showPage(c.page);
        std::vector<std::string> forward;
        // The loop runs to <= the size, which gives one more Tab than there are stops; with eleven
        // stops, the twelfth Tab wraps back to the first.
        for (std::size_t i = 0; i <= c.order.size(); ++i) {
            press(VK_TAB);
            forward.push_back(focusedName());
        }
        std::vector<std::string> expected = c.order;
        expected.push_back(c.order.front());  // round again
        EXPECT_EQ(forward, expected);
        std::vector<std::string> backward;
        // The Shift+Tab presses start from the first stop, where the wrap left the focus. With
        // eleven stops, the first Shift+Tab reaches the last stop and the eleventh comes back to
        // the first, which gives the order exactly reversed.
        for (std::size_t i = 0; i < c.order.size(); ++i) {
            press(VK_TAB, {VK_SHIFT});
            backward.push_back(focusedName());
        }
        expected.assign(c.order.rbegin(), c.order.rend());
        EXPECT_EQ(backward, expected);
        EXPECT_EQ(host::currentPage(), c.page);
    }
}

TEST_F(KeyboardFlow, ARadioGroupIsOneTabStopAtItsTickedButtonAndTheArrowsMoveTheTick) {
    // Ticking kStacked moves the group's single tab stop away from the default kSideBySide, which
    // is the stop shown in the reading order.
    click(ui::kStacked);
    focus(ui::kJoinSave);
    press(VK_TAB);
    EXPECT_EQ(focusedName(), ui::kStacked);
    // Down moves both the focus and the tick, so kGrid becomes the ticked button and the group's
    // stop.
    press(VK_DOWN);
    EXPECT_EQ(focusedName(), ui::kGrid);
    EXPECT_EQ(host::readTickState(ui::kGrid), 1);
    EXPECT_EQ(host::readTickState(ui::kStacked), 0);
    press(VK_TAB);
    EXPECT_EQ(focusedName(), ui::kKeepProportions);
    // Shift+Tab returns to the group at the button that is now ticked, not at the one that was
    // entered first.
    press(VK_TAB, {VK_SHIFT});
    EXPECT_EQ(focusedName(), ui::kGrid);
}

// The messages the window is sent, noted on the way.
std::vector<WPARAM> uiStateChanges;
// The hook procedure gets no context of its own, so it writes to the global list; for
// WH_CALLWNDPROC the lParam points to a CWPSTRUCT describing the message being sent.
LRESULT CALLBACK noteUiStateChange(int code, WPARAM wParam, LPARAM lParam) {
    const auto& call = *reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && call.message == WM_CHANGEUISTATE && call.hwnd == host::mainWindowHandle())
        uiStateChanges.push_back(call.wParam);
    // The call is passed on for every code, including negative codes, so any other hooks still
    // run.
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

TEST_F(KeyboardFlow, TabTellsTheWindowToShowFocusRectanglesAndTheOwnerDrawnControlsDrawOne) {
    // The hook covers only this thread, which is the thread where the window's messages are sent.
    HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROC, noteUiStateChange, nullptr, GetCurrentThreadId());
    ASSERT_NE(hook, nullptr);
    // Inside the border of each: the colour picker's rectangle lies one pixel in, the toggle's three.
    const struct {
        ui::ControlName control;
        int row;
    } cases[] = {{ui::kColourPicker, 1}, {ui::kBorderToggle, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control);
        // SetUp hides the cues again, so each control is first seen without its rectangle.
        SetUp();
        const std::vector<COLORREF> unfocused = row(c.control, c.row);
        uiStateChanges.clear();
        // Focus given directly, as a click gives it, must not send any UI-state change.
        focus(c.control);  // as a click does
        EXPECT_TRUE(uiStateChanges.empty());
        SetFocus(window);
        // From the window, Shift+Tab reaches these controls first because they come last in the
        // order; the limit of 20 stops the loop if the control is never reached.
        for (int presses = 0; presses < 20 && focusedName() != c.control; ++presses) press(VK_TAB, {VK_SHIFT});
        ASSERT_EQ(focusedName(), c.control);
        ASSERT_FALSE(uiStateChanges.empty());
        // The last change has to clear the hide-focus flag, and the query confirms that the
        // control itself sees the flag cleared.
        EXPECT_EQ(uiStateChanges.back(), MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS));
        EXPECT_FALSE(SendMessageW(host::controlHandle(c.control), WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS);
        EXPECT_NE(row(c.control, c.row), unfocused);
    }
    UnhookWindowsHookEx(hook);
}

TEST_F(KeyboardFlow, TheToggleLeavesOutItsFocusRectangleWhileTheWindowHidesThem) {
    HWND toggle = host::controlHandle(ui::kBorderToggle);
    RECT client{};
    GetClientRect(toggle, &client);
    HDC screen = GetDC(toggle);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, client.right, client.bottom);
    HGDIOBJ previous = SelectObject(dc, bitmap);
    auto drawn = [&](UINT state) {
        // The fields follow the DRAWITEMSTRUCT order (type, id, item, action, state, window, DC,
        // rectangle, data), so the drawing goes into the memory bitmap instead of the screen.
        const DRAWITEMSTRUCT item{ODT_BUTTON, 0, 0, ODA_DRAWENTIRE, state, toggle, dc, client, 0};
        host::drawToggleButton(item);
        std::vector<COLORREF> pixels;
        for (int x = 0; x < client.right; ++x) pixels.push_back(GetPixel(dc, x, 3));
        return pixels;
    };
    EXPECT_NE(drawn(ODS_FOCUS), drawn(0));
    // ODS_NOFOCUSRECT together with ODS_FOCUS has to draw exactly the same pixels as an unfocused
    // button.
    EXPECT_EQ(drawn(ODS_FOCUS | ODS_NOFOCUSRECT), drawn(0));
    // The earlier bitmap is selected back into the DC before this one is deleted, because a bitmap
    // still selected into a DC should not be deleted.
    SelectObject(dc, previous);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(toggle, screen);
}

TEST_F(KeyboardFlow, CtrlTabAndCtrlPageKeysSwitchTabsWhereverTheFocusIs) {
    const struct {
        const char* what;
        UINT key;
        std::initializer_list<int> held;
        int page;  // after the press, starting from the join page
    } cases[] = {
        {"Ctrl+Tab", VK_TAB, {VK_CONTROL}, kSplitPage},
        {"Ctrl+Shift+Tab", VK_TAB, {VK_CONTROL, VK_SHIFT}, kSplitPage},
        {"Ctrl+PageDown", VK_NEXT, {VK_CONTROL}, kSplitPage},
        {"Ctrl+PageUp", VK_PRIOR, {VK_CONTROL}, kSplitPage},
    };
    // There are only two tabs, so both the forward and the backward keys move from the join page
    // to the split page, and a second press comes back.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        focus(ui::kJoinSave);
        press(c.key, c.held);
        EXPECT_EQ(host::currentPage(), c.page);
        EXPECT_EQ(selectedTab(), c.page);
        EXPECT_TRUE(IsWindowVisible(host::controlHandle(ui::kSplitSaveTiles)));
        EXPECT_FALSE(IsWindowVisible(host::controlHandle(ui::kJoinSave)));
        // The focus left the hidden page for the tab control.
        EXPECT_EQ(focusedName(), ui::kTabs);
        press(c.key, c.held);
        EXPECT_EQ(host::currentPage(), kJoinPage);
        EXPECT_EQ(selectedTab(), kJoinPage);
    }
    // From an edit box of both pages, the page changes and the focus stays.
    focus(ui::kThicknessBox);
    // The thickness box appears on both pages, so it stays visible when the page changes and keeps
    // the focus.
    press(VK_TAB, {VK_CONTROL});
    EXPECT_EQ(host::currentPage(), kSplitPage);
    EXPECT_EQ(focusedName(), ui::kThicknessBox);
}

TEST_F(KeyboardFlow, EnterAndSpacePressTheFocusedClearButton) {
    const struct {
        const char* what;
        UINT key;
        int page;
    } cases[] = {
        {"Enter, join", VK_RETURN, kJoinPage},
        {"Space, join", VK_SPACE, kJoinPage},
        {"Enter, split", VK_RETURN, kSplitPage},
        {"Space, split", VK_SPACE, kSplitPage},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        // Dropping two pictures on the first slot fills the first two slots; the split source is
        // filled as well, so the test can show that clearing one page leaves the other page alone.
        dropOn(ui::kSlotPictures[0], {picture("a.png", 10, 10, kRed), picture("b.png", 10, 10, kGreen)});
        showPage(kSplitPage);
        dropOn(ui::kSplitSourcePicture, {picture("c.png", 10, 10, kBlue)});
        showPage(c.page);
        focus(c.page == kJoinPage ? ui::kJoinClear : ui::kSplitClear);
        press(c.key);
        const bool join = c.page == kJoinPage;
        EXPECT_EQ(slotPath1.has_value(), !join);
        EXPECT_EQ(slotPath2.has_value(), !join);
        EXPECT_EQ(splitSourcePath.has_value(), join);
        // An unclear slot's label is its file name without the extension, so a.png shows "a".
        EXPECT_EQ(host::readText(ui::kSlotLabels[0]), join ? ui::kSlotLabelDefaults[0] : "a");
        EXPECT_EQ(host::readText(ui::kSplitSourceLabel), join ? "c" : ui::kSplitSourceLabelDefault);
        EXPECT_FALSE(shown(join ? ui::kSlotPictures[1] : ui::kSplitSourcePicture));
        EXPECT_EQ(focusedName(), join ? ui::kJoinClear : ui::kSplitClear);
    }
}

TEST_F(KeyboardFlow, EnterAndSpaceWorkTheToggleTheColourPickerAndTheTickBoxesAsTheSystemDoes) {
    int dialogs = 0;
    // The hook counts how often the colour dialog is opened and answers with a fixed colour, so no
    // real dialog appears.
    host::setColourDialogHook([&](HWND, COLORREF) -> std::optional<COLORREF> {
        ++dialogs;
        return RGB(10, 20, 30);
    });
    const struct {
        const char* what;
        ui::ControlName control;
        UINT key;
        // The toggle starts ticked. Enter or Space on it unticks it, and every other case leaves
        // it at 1.
        int toggle, proportions, grid, pickerDialogs;  // afterwards
    } cases[] = {
        {"Enter on the toggle", ui::kBorderToggle, VK_RETURN, 0, 0, 0, 0},
        {"Space on the toggle", ui::kBorderToggle, VK_SPACE, 0, 0, 0, 0},
        {"Enter on the colour picker", ui::kColourPicker, VK_RETURN, 1, 0, 0, 1},
        {"Space on the colour picker", ui::kColourPicker, VK_SPACE, 1, 0, 0, 1},
        {"Space on the check box", ui::kKeepProportions, VK_SPACE, 1, 1, 0, 0},
        {"Enter on the check box: no default button to press", ui::kKeepProportions, VK_RETURN, 1, 0, 0, 0},
        {"Space on a radio button", ui::kGrid, VK_SPACE, 1, 0, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh SetUp for each case resets the tick states and the colour, and the counter is
        // zeroed to match.
        SetUp();
        dialogs = 0;
        focus(c.control);
        press(c.key);
        EXPECT_EQ(host::readTickState(ui::kBorderToggle), c.toggle);
        EXPECT_EQ(host::readTickState(ui::kKeepProportions), c.proportions);
        EXPECT_EQ(host::readTickState(ui::kGrid), c.grid);
        EXPECT_EQ(host::readTickState(ui::kSideBySide), 1 - c.grid);
        EXPECT_EQ(dialogs, c.pickerDialogs);
        EXPECT_EQ(host::readColour(ui::kColourPicker), c.pickerDialogs ? RGB(10, 20, 30) : RGB(255, 255, 255));
        // No case may show a message.
        EXPECT_TRUE(messages.empty());
    }
}

TEST_F(KeyboardFlow, CtrlSSavesTheTabOnShowEvenFromAnEditBox) {
    const struct {
        int page;
        ui::ControlName focused;
    } cases[] = {{kJoinPage, ui::kThicknessBox}, {kSplitPage, ui::kSplitRegenerate}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        SetUp();
        showPage(c.page);
        const bool join = c.page == kJoinPage;
        // The red 12 by 8 picture fills its slot or the split source, so the saved file's pixel at
        // (5, 4) must be red.
        dropOn(join ? ui::kSlotPictures[0] : ui::kSplitSourcePicture, {picture("red.png", 12, 8, kRed)});
        const std::string path = join ? chooseOutput(ui::kJoinChooseOutput, ui::kJoinOutputBox)
                                      : chooseOutput(ui::kSplitChooseOutput, ui::kSplitOutputBox);
        focus(c.focused);
        press('S', {VK_CONTROL});
        EXPECT_EQ(messages, std::vector<std::string>{"文件已保存到" + path});
        const testing::DecodedPicture saved = testing::decodePictureFile(testing::textPath(path));
        ASSERT_TRUE(saved.loaded);
        EXPECT_EQ(saved.picture.at(5, 4), kRed);
    }
}

TEST_F(KeyboardFlow, F5RegeneratesThePreviewOfTheTabOnShow) {
    dropOn(ui::kSlotPictures[0], {picture("red.png", 40, 30, kRed), picture("green.png", 40, 30, kGreen)});
    ASSERT_TRUE(shown(ui::kJoinPreview));
    // Two 40 by 30 pictures placed side by side give a preview 80 pixels wide.
    EXPECT_EQ(shown(ui::kJoinPreview)->width, 80);
    click(ui::kStacked);  // takes effect on regenerate
    // Choosing stacked takes effect only when the preview is regenerated, so the width is still 80
    // here.
    EXPECT_EQ(shown(ui::kJoinPreview)->width, 80);
    focus(ui::kStacked);
    press(VK_F5);
    ASSERT_TRUE(shown(ui::kJoinPreview));
    // After F5 the pictures are stacked: 40 wide and 30 + 30 = 60 high.
    EXPECT_EQ(shown(ui::kJoinPreview)->width, 40);
    EXPECT_EQ(shown(ui::kJoinPreview)->height, 60);

    showPage(kSplitPage);
    dropOn(ui::kSplitSourcePicture, {picture("blue.png", 20, 20, kBlue)});
    // The split preview is cleared first, so only the F5 press can redraw it.
    host::writePicture(ui::kSplitPreview, {});
    focus(ui::kRowCountBox);
    press(VK_F5);
    EXPECT_TRUE(shown(ui::kSplitPreview));
    EXPECT_TRUE(messages.empty());
}

// The open dialog's function, replaced: it notes what it was asked and gives
// the answer set here.
namespace opened {
int calls = 0;
HWND owner = nullptr;
DWORD flags = 0;
std::wstring filter;
// A choice of several files is the folder followed by each name, with a zero before every part.
std::wstring answer;  // zeros inside; "" = cancelled
DWORD extendedError = 0;

// Each Ctrl+O is preceded by a reset, so the counts and the recorded values describe only that
// press.
void reset(std::wstring newAnswer) {
    calls = 0;
    owner = nullptr;
    flags = 0;
    filter.clear();
    answer = std::move(newAnswer);
    extendedError = 0;
}

BOOL WINAPI standIn(LPOPENFILENAMEW dialog) {
    ++calls;
    owner = dialog->hwndOwner;
    flags = dialog->Flags;
    // The filter is a run of zero-terminated strings that ends with an empty one; each part is
    // joined with '|' so the tests can search the whole filter.
    for (const wchar_t* part = dialog->lpstrFilter; *part; part += wcslen(part) + 1)
        filter += part + std::wstring(L"|");
    // An empty answer, or one without room for itself plus two terminating zeros, makes the dialog
    // report failure; a ten-character answer needs nMaxFile of at least 12.
    if (answer.empty() || answer.size() + 2 > dialog->nMaxFile) return FALSE;
    answer.copy(dialog->lpstrFile, answer.size());
    // A double zero ends a list of several files, as the dialog writes it.
    dialog->lpstrFile[answer.size()] = dialog->lpstrFile[answer.size() + 1] = L'\0';
    return TRUE;
}

DWORD WINAPI errorStandIn() { return extendedError; }
}  // namespace opened

class OpeningFlow : public KeyboardFlow {
protected:
    // The folder of the test's pictures and the names, as the dialog answers a choice of several.
    std::wstring answerFor(const std::vector<std::string>& names) {
        // Produces the dialog's answer for several files: the folder, then each name preceded by a
        // zero.
        std::wstring answer = folder.path().wstring();
        for (const std::string& name : names) answer += L'\0' + toWideText(name);
        return answer;
    }
    void pressCtrlO() {
        // Ctrl+O is pressed from the current page's save button, so it works from a button rather
        // than from an edit box.
        focus(host::currentPage() == kJoinPage ? ui::kJoinSave : ui::kSplitSave);
        press('O', {VK_CONTROL});
    }

    // These two members send the window's calls through host::opendialogapi to the functions in
    // opened.
    testing::StandIn<decltype(&::GetOpenFileNameW)> dialog{host::opendialogapi::GetOpenFileNameW, opened::standIn};
    testing::StandIn<decltype(&::CommDlgExtendedError)> error{host::opendialogapi::CommDlgExtendedError,
                                                              opened::errorStandIn};
};

TEST_F(OpeningFlow, CtrlOFillsTheEmptySlotsWithTheChosenFilesAsADropOfThem) {
    const std::vector<std::string> files = {picture("a.png", 10, 10, kRed), picture("b.png", 10, 10, kGreen),
                                            picture("c.png", 10, 10, kBlue), picture("d.png", 10, 10, kRed)};
    opened::reset(answerFor({"a.png", "b.png"}));
    pressCtrlO();
    EXPECT_EQ(opened::calls, 1);
    EXPECT_EQ(opened::owner, window);
    // Only these three flags are required; any other flags may also be set.
    EXPECT_EQ(opened::flags & (OFN_ALLOWMULTISELECT | OFN_EXPLORER | OFN_FILEMUSTEXIST),
              static_cast<DWORD>(OFN_ALLOWMULTISELECT | OFN_EXPLORER | OFN_FILEMUSTEXIST));
    EXPECT_NE(opened::filter.find(L"*.png;*.jpg;*.jpeg;"), std::wstring::npos) << opened::filter;
    EXPECT_NE(opened::filter.find(L"|*.*|"), std::wstring::npos) << opened::filter;
    EXPECT_EQ(slotPath1.value_or(""), files[0]);
    EXPECT_EQ(slotPath2.value_or(""), files[1]);
    EXPECT_EQ(host::readText(ui::kSlotLabels[1]), "b");
    EXPECT_TRUE(shown(ui::kSlotPictures[1]));
    // Two 10-pixel-wide pictures side by side make a preview 20 wide.
    EXPECT_EQ(shown(ui::kJoinPreview)->width, 20);
    EXPECT_TRUE(messages.empty());

    // Three more than the two slots left: the same slots, labels, pictures and
    // message as a drop of them on the first empty slot.
    opened::reset(answerFor({"b.png", "c.png", "d.png"}));
    pressCtrlO();
    const std::vector<std::string> byKeyboard = slotState(), keyboardMessages = messages;
    // A fresh SetUp followed by drops gives the reference result: the Ctrl+O outcome has to match
    // a drop of the same files on the first empty slot, the third.
    SetUp();
    dropOn(ui::kSlotPictures[0], {files[0], files[1]});
    dropOn(ui::kSlotPictures[2], {files[1], files[2], files[3]});
    EXPECT_EQ(byKeyboard, slotState());
    EXPECT_EQ(keyboardMessages, messages);
    EXPECT_EQ(keyboardMessages, std::vector<std::string>{tooManyFilesMessage(3, 2)});
}

TEST_F(OpeningFlow, CtrlOWithNoRoomCancelledOrTooManyChangesNothing) {
    const std::string a = picture("a.png", 10, 10, kRed);
    // An empty answer with no extended error counts as a cancel, so nothing changes and no message
    // is shown.
    opened::reset(L"");
    pressCtrlO();
    EXPECT_EQ(opened::calls, 1);
    EXPECT_FALSE(slotPath1.has_value());
    EXPECT_TRUE(messages.empty());

    opened::reset(L"");
    // When the dialog reports its buffer as too small, the window shows its message for too many
    // chosen files.
    opened::extendedError = FNERR_BUFFERTOOSMALL;
    pressCtrlO();
    EXPECT_FALSE(slotPath1.has_value());
    EXPECT_EQ(messages, std::vector<std::string>{std::string(kTooManyChosenMessage)});

    SetUp();
    for (std::size_t slot = 0; slot < ui::kSlotCount; ++slot) dropOn(ui::kSlotPictures[slot], {a});
    opened::reset(answerFor({"a.png"}));
    pressCtrlO();
    // With every slot full, the dialog is never opened.
    EXPECT_EQ(opened::calls, 0);
    EXPECT_EQ(messages, std::vector<std::string>{std::string(kAllSlotsFullForOpenMessage)});
}

TEST_F(OpeningFlow, OnTheSplitTabCtrlOMakesTheOneChosenFileTheSource) {
    showPage(kSplitPage);
    dropOn(ui::kSplitSourcePicture, {picture("old.png", 10, 10, kRed)});
    const std::string path = picture("新的.png", 16, 8, kBlue);
    // When one file is chosen, the answer is its full path with no zero separator.
    opened::reset(toWideText(path));  // one file: its full path
    pressCtrlO();
    EXPECT_EQ(splitSourcePath.value_or(""), path);
    EXPECT_EQ(host::readText(ui::kSplitSourceLabel), "新的");
    ASSERT_TRUE(shown(ui::kSplitPreview));
    EXPECT_EQ(shown(ui::kSplitPreview)->width, 16);
    // Opening a file on the split page must not touch the join slots.
    EXPECT_FALSE(slotPath1.has_value());
    EXPECT_TRUE(messages.empty());
}

TEST_F(KeyboardFlow, EscapeChangesNothingWhereverTheFocusIs) {
    dropOn(ui::kSlotPictures[0], {picture("a.png", 10, 10, kRed), picture("b.png", 10, 10, kGreen)});
    host::writeText(ui::kThicknessBox, "3");
    const std::vector<std::string> slots = slotState();
    // These controls have their own Enter and Space handling, so Escape is tried on each of them.
    for (ui::ControlName control : {ui::kTabs, ui::kJoinClear, ui::kJoinSave, ui::kThicknessBox, ui::kColourPicker,
                                    ui::kBorderToggle, ui::kKeepProportions}) {
        SCOPED_TRACE(control);
        focus(control);
        press(VK_ESCAPE);
        EXPECT_TRUE(IsWindow(window) && IsWindowVisible(window));
        EXPECT_EQ(slotState(), slots);
        EXPECT_EQ(host::readText(ui::kThicknessBox), "3");
        // The toggle stays at its starting tick of 1.
        EXPECT_EQ(host::readTickState(ui::kBorderToggle), 1);
        EXPECT_EQ(host::currentPage(), kJoinPage);
        EXPECT_EQ(focusedName(), control);
    }
    press(VK_ESCAPE);  // with the focus on the window itself
    EXPECT_TRUE(IsWindow(window));
    EXPECT_TRUE(shown(ui::kJoinPreview));
    EXPECT_TRUE(messages.empty());
}

TEST_F(KeyboardFlow, TheFocusComesBackToItsControlWhenTheWindowIsActivatedAgain) {
    // A second top-level window is created so that activating it takes the activation, and the
    // focus, away from the main window.
    HWND other = CreateWindowExW(0, WC_STATICW, L"other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 100, 100, nullptr,
                                 nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(other, nullptr);
    focus(ui::kJoinRegenerate);
    SetActiveWindow(other);
    testing::pumpMessages();
    EXPECT_NE(focusedName(), ui::kJoinRegenerate);
    SetActiveWindow(window);
    testing::pumpMessages();
    // When the main window is activated again, the focus returns to the control that last had it.
    EXPECT_EQ(focusedName(), ui::kJoinRegenerate);
    DestroyWindow(other);
    testing::pumpMessages();
}

}  // namespace
}  // namespace pixmora
