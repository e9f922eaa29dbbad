// The settings the window remembers under HKEY_CURRENT_USER\Software\Pixmora,
// through the real window: changed as the user changes them, the window
// closed and opened again. This program's HKEY_CURRENT_USER is a key of its
// own (tests/support/test_main.cpp), emptied before every test.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/text_conversion.h"
#include "export/output_naming.h"
#include "host/core/window_pages.h"
#include "host/controls/colour_picker.h"
#include "host/core/control_registry.h"
#include "host/core/control_text.h"
#include "host/core/exit_routines.h"
#include "host/dialogs/folder_dialog.h"
#include "host/window/main_window.h"
#include "host/dialogs/message_box.h"
#include "host/core/tick_state.h"
#include "app/main_window_layout.h"
#include "tests/support/main_window_fixture.h"
#include "tests/support/temporary_folder.h"
#include "ui/main_window_controls.h"

namespace pixmora {
namespace {

using testing::pumpMessages;

// The subkey of HKEY_CURRENT_USER that every helper below opens, creates or deletes. SetUp and
// TearDown delete its whole tree, so each test starts without it.
const wchar_t kKey[] = L"Software\\Pixmora";

// Opens the key read-only just to learn whether it is there. Any failure to open counts as
// missing, not only absence, and the handle is closed at once.
bool keyExists() {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    RegCloseKey(key);
    return true;
}

// Stores a value of any type as it is, as another program or a hand in
// regedit might have left it.
void storeRaw(const wchar_t* name, DWORD type, const void* data, DWORD size) {
    // Creates the key if no earlier store made it. An ASSERT in a void helper returns from this
    // helper only, so a failed create skips the write but lets the test go on.
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    // The type and byte count are passed through unchecked, which is how the bad-value cases store
    // wrong types and widths.
    EXPECT_EQ(RegSetValueExW(key, name, 0, type, static_cast<const BYTE*>(data), size), ERROR_SUCCESS);
    RegCloseKey(key);
}

// Four bytes of REG_DWORD, the form all the good values in the last test use.
void storeNumber(const wchar_t* name, DWORD value) { storeRaw(name, REG_DWORD, &value, sizeof value); }

void storeText(const wchar_t* name, const std::string& text) {
    const std::wstring wide = toWideText(text);
    // The size counts the terminating wide null: "9" becomes one wide character, so (1 + 1) * 2 =
    // 4 bytes are stored.
    storeRaw(name, REG_SZ, wide.c_str(), static_cast<DWORD>((wide.size() + 1) * sizeof(wchar_t)));
}

// Fails the test if the key or the value is absent, so it suits only values that are already
// stored, as after storeGoodValues.
void removeValue(const wchar_t* name) {
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, kKey, 0, KEY_SET_VALUE, &key), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteValueW(key, name), ERROR_SUCCESS);
    RegCloseKey(key);
}

// What the window shows of every remembered setting.
struct Shown {
    std::string thickness;
    // The colour as the picker reports it, in COLORREF form.
    COLORREF colour = 0;
    int edgeBars = 0;
    // Tick states of the three arrangement buttons, 1 for ticked.
    int sideBySide = 0, stacked = 0, grid = 0;
    int keepProportions = 0;
    std::string rows, columns;
    std::string joinOutput, splitOutput;

    // Reads each control by its name from whichever window is open, so it must be called between
    // openWindow and closeWindow.
    static Shown now() {
        Shown shown;
        shown.thickness = host::readText(ui::kThicknessBox);
        shown.colour = host::readColour(ui::kColourPicker);
        shown.edgeBars = host::readTickState(ui::kBorderToggle);
        shown.sideBySide = host::readTickState(ui::kSideBySide);
        shown.stacked = host::readTickState(ui::kStacked);
        shown.grid = host::readTickState(ui::kGrid);
        shown.keepProportions = host::readTickState(ui::kKeepProportions);
        shown.rows = host::readText(ui::kRowCountBox);
        shown.columns = host::readText(ui::kColumnCountBox);
        shown.joinOutput = host::readText(ui::kJoinOutputBox);
        shown.splitOutput = host::readText(ui::kSplitOutputBox);
        return shown;
    }
};

// A fresh output path: the folder, the prefix, six letters or digits, ".JPG",
// and no file of that name yet.
void expectFreshNameIn(const std::string& path, const std::string& folder, std::string_view prefix) {
    // Any failure below is reported together with the whole path.
    SCOPED_TRACE(path);
    const std::string start = folder + std::string(prefix);
    // The path must begin with the folder followed directly by the prefix. A failed ASSERT here
    // returns from this helper only.
    ASSERT_EQ(path.substr(0, start.size()), start);
    const std::string name = path.substr(start.size());
    // What follows the prefix must be exactly the random part and the extension, with nothing
    // between or after them.
    ASSERT_EQ(name.size(), kOutputNameLength + kOutputExtension.size());
    EXPECT_EQ(name.substr(kOutputNameLength), kOutputExtension);
    // Each character of the random part must come from kNameAlphabet. Streaming c names the
    // character that is not in it.
    for (char c : name.substr(0, kOutputNameLength)) EXPECT_NE(kNameAlphabet.find(c), std::string_view::npos) << c;
    // INVALID_FILE_ATTRIBUTES here means nothing exists at the path yet, so the name cannot
    // overwrite an earlier output.
    EXPECT_EQ(GetFileAttributesW(toWideText(path).c_str()), INVALID_FILE_ATTRIBUTES);
}

// Replaces the folder dialog, the colour dialog and message boxes with hooks. The dialog hooks
// answer from the fixture's fields, and the message box hook records its text, so no test ever
// waits on a real dialog.
class RememberedSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegDeleteTreeW(HKEY_CURRENT_USER, kKey);
        // The hooks capture this and read the fields when called. A test must therefore set
        // folderChoice or colourChoice before the click that opens the dialog.
        host::setFolderDialogHook([this](HWND, const std::string&) { return folderChoice; });
        host::setColourDialogHook([this](HWND, COLORREF) { return colourChoice; });
        // Every message box text is kept, and TearDown fails the test if any appeared.
        host::setMessageBoxHook(
            [this](const std::string&, const std::string& text, UINT) { messages.push_back(text); });
        // The folder name holds CJK characters and a space. The remembered path must therefore
        // survive the conversion between the window's text and the wide text stored in the
        // registry.
        chosenFolder = folder.file("设计 稿");
        std::filesystem::create_directory(testing::textPath(chosenFolder));
    }
    void TearDown() override {
        // Closing comes first, so the exit routines run before the key is deleted.
        closeWindow();
        host::setFolderDialogHook(nullptr);
        host::setColourDialogHook(nullptr);
        host::setMessageBoxHook(nullptr);
        RegDeleteTreeW(HKEY_CURRENT_USER, kKey);
        // gtest evaluates the streamed front() only when the check fails, that is when messages is
        // non-empty, so an empty vector is never read.
        EXPECT_TRUE(messages.empty()) << messages.front();
    }

    // Opens the window as the program starts it.
    void openWindow() {
        window = testing::mainWindow();
        // A failed ASSERT returns from openWindow only, so callers should check for fatal failures
        // if they go on.
        ASSERT_NE(window, nullptr);
    }
    // Closes the window as its close button does and ends the run as the
    // program ends it after its message loop.
    void closeWindow() {
        // Returns at once when no window is open or it has already gone. This lets TearDown call
        // it after a test has closed the window itself.
        if (!window || !IsWindow(window)) return;
        // SendMessageW is synchronous, so the window must already be destroyed when it returns.
        SendMessageW(window, WM_CLOSE, 0, 0);
        ASSERT_FALSE(IsWindow(window));
        MSG quit;
        // The closed window ended the message loop; the next window starts a new one.
        while (PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
        // Runs the routines the program runs at exit, so whatever they do happens before the next
        // openWindow.
        host::runExitRoutines();
        // Reset so that a second closeWindow does nothing.
        window = nullptr;
    }
    void reopenWindow() {
        closeWindow();
        openWindow();
    }

    void click(ui::ControlName control) {
        // BM_CLICK behaves like a press and release, and the button notifies its parent. Pumping
        // lets any messages posted in reply run before the next step.
        SendMessageW(host::controlHandle(control), BM_CLICK, 0, 0);
        pumpMessages();
    }
    // Replaces a box's text as typing does: the edit control reports the change.
    void type(ui::ControlName box, std::string_view text) {
        // SetWindowTextW on an edit control makes it send EN_CHANGE to its parent, as typing
        // would.
        SetWindowTextW(host::controlHandle(box), toWideText(text).c_str());
        pumpMessages();
    }
    // A click with the mouse in the middle of the colour swatch.
    void pickColour(COLORREF colour) {
        // Set before the click, because the colour dialog hook returns whatever this holds when it
        // is called.
        colourChoice = colour;
        HWND picker = host::controlHandle(ui::kColourPicker);
        RECT client{};
        GetClientRect(picker, &client);
        // MAKELPARAM puts x in the low word and y in the high word, in client coordinates. A 40×20
        // swatch is clicked at (20, 10).
        const LPARAM middle = MAKELPARAM(client.right / 2, client.bottom / 2);
        // Down and up are sent straight to the picker, without going through real mouse input.
        SendMessageW(picker, WM_LBUTTONDOWN, MK_LBUTTON, middle);
        SendMessageW(picker, WM_LBUTTONUP, 0, middle);
        pumpMessages();
    }

    HWND window = nullptr;
    // Gives each test its own paths through folder.file().
    testing::TemporaryFolder folder;
    // A folder that exists, created in SetUp, for tests to choose.
    std::string chosenFolder;
    std::string folderChoice;
    // Empty until pickColour sets it.
    std::optional<COLORREF> colourChoice;
    std::vector<std::string> messages;
};

// A new user's first start: no key, the window exactly as the layout describes
// it; opening and closing it without changing anything writes nothing.
TEST_F(RememberedSettingsTest, AFirstStartShowsTheDefaultsAndWritesNothing) {
    // Confirms that SetUp's deletion left no key.
    ASSERT_FALSE(keyExists());
    openWindow();
    // Every control must show what the layout describes for it.
    for (const host::ControlDescription& control : mainWindowLayout().controls) {
        SCOPED_TRACE(control.name);
        using host::ControlKind;
        switch (control.kind) {
        case ControlKind::RadioButton:
        case ControlKind::CheckBox:
        case ControlKind::ToggleCheckBox:
            // The layout's ticked flag maps to a tick state of 1 or 0.
            EXPECT_EQ(host::readTickState(control.name), control.ticked ? 1 : 0);
            EXPECT_EQ(host::readText(control.name), control.text);
            break;
        case ControlKind::ColourPicker: EXPECT_EQ(host::readColour(control.name), control.colour); break;
        case ControlKind::EditBox:
        case ControlKind::SpinnerEditBox:
        case ControlKind::Button:
        case ControlKind::TransparentLabel:
        case ControlKind::StatusLine: EXPECT_EQ(host::readText(control.name), control.text); break;
        case ControlKind::TabControl:
        // Tabs and picture boxes have no shown value to compare.
        case ControlKind::PictureBox: break;
        }
    }
    // The defaults as the program names them, so the layout above cannot drift from them.
    const Shown shown = Shown::now();
    EXPECT_EQ(shown.thickness, ui::kThicknessDefault);
    EXPECT_EQ(shown.colour, RGB(255, 255, 255));
    EXPECT_EQ(shown.edgeBars, 1);
    // Weights of 1, 2 and 4 make the sum 1 only when side by side alone is ticked. Stacked alone
    // gives 2, and any two ticked give 3 or more.
    EXPECT_EQ(shown.sideBySide + 2 * shown.stacked + 4 * shown.grid, 1);
    EXPECT_EQ(shown.keepProportions, 0);
    EXPECT_EQ(shown.rows, ui::kCountDefault);
    EXPECT_EQ(shown.columns, ui::kCountDefault);
    EXPECT_EQ(shown.joinOutput, ui::kNoOutputChosenText);
    EXPECT_EQ(shown.splitOutput, ui::kNoOutputChosenText);
    closeWindow();
    // Closing without any change must not have created the key.
    EXPECT_FALSE(keyExists());
}

// Every setting changed in the window as the user changes it comes back in
// the next window; the folder chosen on the split tab gives both tabs a fresh
// name in it.
TEST_F(RememberedSettingsTest, EverySettingChangedComesBackInTheNextWindow) {
    openWindow();
    type(ui::kThicknessBox, "7");
    pickColour(RGB(12, 34, 56));
    // Edge bars start ticked, so this click turns them off.
    click(ui::kBorderToggle);
    click(ui::kGrid);
    click(ui::kKeepProportions);
    // The row, column and split output controls are used after switching to page 1.
    host::selectPage(1);
    type(ui::kRowCountBox, "3");
    type(ui::kColumnCountBox, "12");
    folderChoice = chosenFolder;
    click(ui::kSplitChooseOutput);
    // Kept so the name shown after reopening can be compared with this one.
    const std::string chosenPath = host::readText(ui::kSplitOutputBox);

    reopenWindow();
    const Shown shown = Shown::now();
    EXPECT_EQ(shown.thickness, "7");
    EXPECT_EQ(shown.colour, RGB(12, 34, 56));
    EXPECT_EQ(shown.edgeBars, 0);
    EXPECT_EQ(shown.sideBySide, 0);
    EXPECT_EQ(shown.stacked, 0);
    EXPECT_EQ(shown.grid, 1);
    EXPECT_EQ(shown.keepProportions, 1);
    EXPECT_EQ(shown.rows, "3");
    EXPECT_EQ(shown.columns, "12");
    expectFreshNameIn(shown.joinOutput, chosenFolder, kJoinOutputPrefix);
    expectFreshNameIn(shown.splitOutput, chosenFolder, kSplitOutputPrefix);
    EXPECT_NE(shown.splitOutput, chosenPath);

    // Changed back, they come back as changed again.
    type(ui::kThicknessBox, "0");
    click(ui::kStacked);
    click(ui::kBorderToggle);
    reopenWindow();
    // A thickness of 0 is remembered like any other value in range.
    EXPECT_EQ(host::readText(ui::kThicknessBox), "0");
    EXPECT_EQ(host::readTickState(ui::kStacked), 1);
    EXPECT_EQ(host::readTickState(ui::kGrid), 0);
    EXPECT_EQ(host::readTickState(ui::kBorderToggle), 1);
}

// The spinner's arrows change the thickness as typing does; a thickness past
// the spinner's range is not brought back.
TEST_F(RememberedSettingsTest, TheSpinnersThicknessIsRememberedWithinItsRange) {
    openWindow();
    const auto pressUp = [] {
        // Zero-initialised, so every field other than the ones set below is 0.
        NMUPDOWN press{};
        // The window answers the spinner's notice; only the direction matters.
        press.hdr.code = UDN_DELTAPOS;
        press.iDelta = 1;
        // The thickness box's companion is the spinner, and hwndFrom tells the window which
        // spinner sent the notice. With no match, hwndFrom stays null.
        for (const auto& control : host::registeredControls())
            if (control.name == ui::kThicknessBox) press.hdr.hwndFrom = control.companion;
        // Sent straight to the main window with wParam 0, as the spinner's parent would receive
        // it.
        SendMessageW(host::mainWindowHandle(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&press));
    };
    pressUp();
    pressUp();
    // The default of 1, pressed up twice, gives 3.
    ASSERT_EQ(host::readText(ui::kThicknessBox), "3");
    reopenWindow();
    EXPECT_EQ(host::readText(ui::kThicknessBox), "3");
    type(ui::kThicknessBox, "100");
    pressUp();
    // Typed 100 plus one press gives 101, which the spinner's own range would not allow.
    ASSERT_EQ(host::readText(ui::kThicknessBox), "101");
    reopenWindow();
    // The 101 is not brought back, so the box shows the default.
    EXPECT_EQ(host::readText(ui::kThicknessBox), ui::kThicknessDefault);
}

// The folder last chosen on either tab is the one remembered; a cancelled
// folder dialog leaves the remembered folder as it was.
TEST_F(RememberedSettingsTest, TheLastFolderChosenOnEitherTabIsRemembered) {
    const std::string first = folder.file("first");
    std::filesystem::create_directory(testing::textPath(first));
    openWindow();
    // The split tab chooses first, then the join tab chooses chosenFolder.
    folderChoice = first;
    click(ui::kSplitChooseOutput);
    folderChoice = chosenFolder;
    click(ui::kJoinChooseOutput);
    // The two dialogs below answer with this value. The folders must still come from the join
    // tab's earlier choice.
    folderChoice = "";
    click(ui::kSplitChooseOutput);
    click(ui::kJoinChooseOutput);
    reopenWindow();
    const Shown shown = Shown::now();
    expectFreshNameIn(shown.joinOutput, chosenFolder, kJoinOutputPrefix);
    expectFreshNameIn(shown.splitOutput, chosenFolder, kSplitOutputPrefix);
}

// A stored value the window cannot use gives that setting's default alone; the
// others still come back.
struct BadValue {
    // Label shown through SCOPED_TRACE when a case fails.
    const char* what;
    // Called with the path of an existing file and of a folder that no longer exists.
    std::function<void(const std::string& otherFile, const std::string& goneFolder)> store;
    // Turns a copy of the good values into what this case should show.
    std::function<void(Shown&)> expectDefault;
};

void defaultThickness(Shown& shown) { shown.thickness = "1"; }
void defaultColour(Shown& shown) { shown.colour = RGB(255, 255, 255); }
void defaultEdgeBars(Shown& shown) { shown.edgeBars = 1; }
// The comma operator sets all three arrangement ticks.
void defaultArrangement(Shown& shown) { shown.sideBySide = 1, shown.stacked = 0, shown.grid = 0; }
void defaultKeepProportions(Shown& shown) { shown.keepProportions = 0; }
void defaultRows(Shown& shown) { shown.rows = "1"; }
void defaultColumns(Shown& shown) { shown.columns = "1"; }
// Chained assignment sets both output boxes to the same text.
void noFolder(Shown& shown) { shown.joinOutput = shown.splitOutput = std::string(ui::kNoOutputChosenText); }

// Each case breaks one stored value after all the good values are stored. 0xFFFFFFFF is -1 as a
// signed 32-bit number, and 0x1000000 is one above the largest 24-bit value, 0xFFFFFF.
const BadValue kBadValues[] = {
    {"thickness missing", [](auto&, auto&) { removeValue(L"DividerThickness"); }, defaultThickness},
    {"thickness as text", [](auto&, auto&) { storeText(L"DividerThickness", "9"); }, defaultThickness},
    {"thickness past the spinner", [](auto&, auto&) { storeNumber(L"DividerThickness", 101); }, defaultThickness},
    {"thickness negative", [](auto&, auto&) { storeNumber(L"DividerThickness", 0xFFFFFFFF); }, defaultThickness},
    {"colour as text", [](auto&, auto&) { storeText(L"DividerColour", "123456"); }, defaultColour},
    {"colour past 24 bits", [](auto&, auto&) { storeNumber(L"DividerColour", 0x1000000); }, defaultColour},
    {"edge bars neither 0 nor 1", [](auto&, auto&) { storeNumber(L"EdgeBars", 2); }, defaultEdgeBars},
    {"edge bars as bytes",
     [](auto&, auto&) {
         // Four zero bytes are what a REG_DWORD 0 holds, so this case can only be refused by its
         // type.
         const BYTE zero[4] = {};
         storeRaw(L"EdgeBars", REG_BINARY, zero, sizeof zero);
     },
     defaultEdgeBars},
    {"arrangement unknown", [](auto&, auto&) { storeNumber(L"JoinArrangement", 3); }, defaultArrangement},
    {"arrangement as text", [](auto&, auto&) { storeText(L"JoinArrangement", "1"); }, defaultArrangement},
    {"keep proportions neither 0 nor 1", [](auto&, auto&) { storeNumber(L"KeepProportions", 7); },
     defaultKeepProportions},
    {"no rows", [](auto&, auto&) { storeNumber(L"SplitRows", 0); }, defaultRows},
    {"rows past two digits", [](auto&, auto&) { storeNumber(L"SplitRows", 100); }, defaultRows},
    {"columns as a 64-bit number",
     [](auto&, auto&) {
         // Five is a usable count, so this case is refused only for being a REG_QWORD.
         const std::uint64_t five = 5;
         storeRaw(L"SplitColumns", REG_QWORD, &five, sizeof five);
     },
     defaultColumns},
    {"folder missing", [](auto&, auto&) { removeValue(L"SaveFolder"); }, noFolder},
    {"folder deleted", [](auto&, const std::string& gone) { storeText(L"SaveFolder", gone); }, noFolder},
    {"folder a file", [](const std::string& file, auto&) { storeText(L"SaveFolder", file); }, noFolder},
    {"folder as a number", [](auto&, auto&) { storeNumber(L"SaveFolder", 1); }, noFolder},
    {"folder empty", [](auto&, auto&) { storeText(L"SaveFolder", ""); }, noFolder},
};

TEST_F(RememberedSettingsTest, AValueThatCannotBeUsedGivesItsDefaultAlone) {
    const std::string file = folder.file("a file.txt");
    // An existing file, for the case whose folder path names a file.
    testing::writeWholeFile(testing::textPath(file), ByteArray{'x'});
    const std::string gone = folder.file("removed");
    std::filesystem::create_directory(testing::textPath(gone));
    // Created and removed again, which leaves a path known to name nothing.
    std::filesystem::remove(testing::textPath(gone));
    // Every setting away from its default.
    const auto storeGoodValues = [&] {
        storeNumber(L"DividerThickness", 9);
        // It comes back as RGB(0x12, 0x34, 0x56), so the stored number holds red in its high byte.
        // A COLORREF of that colour would be 0x563412.
        storeNumber(L"DividerColour", 0x123456);
        storeNumber(L"EdgeBars", 0);
        storeNumber(L"JoinArrangement", 1);
        storeNumber(L"KeepProportions", 1);
        storeNumber(L"SplitRows", 5);
        storeNumber(L"SplitColumns", 6);
        storeText(L"SaveFolder", chosenFolder);
    };
    storeGoodValues();
    openWindow();
    const Shown good = Shown::now();
    // ASSERTs end the test here, because the cases below compare against this baseline.
    ASSERT_EQ(good.thickness, "9");
    ASSERT_EQ(good.colour, RGB(0x12, 0x34, 0x56));
    ASSERT_EQ(good.edgeBars, 0);
    ASSERT_EQ(good.stacked, 1);
    ASSERT_EQ(good.keepProportions, 1);
    ASSERT_EQ(good.rows, "5");
    ASSERT_EQ(good.columns, "6");
    expectFreshNameIn(good.joinOutput, chosenFolder, kJoinOutputPrefix);

    // Each case starts from the same good state: close, store everything good, break one value,
    // then open.
    for (const BadValue& bad : kBadValues) {
        SCOPED_TRACE(bad.what);
        // Closing comes before storing, so whatever closing does happens before this case's values
        // are written.
        closeWindow();
        // Restoring every good value undoes the previous case's break. It also gives removeValue a
        // value to delete.
        storeGoodValues();
        bad.store(file, gone);
        openWindow();
        // Starts from the good values, so every setting except the broken one must be unchanged.
        Shown expected = good;
        bad.expectDefault(expected);
        const Shown shown = Shown::now();
        EXPECT_EQ(shown.thickness, expected.thickness);
        EXPECT_EQ(shown.colour, expected.colour);
        EXPECT_EQ(shown.edgeBars, expected.edgeBars);
        EXPECT_EQ(shown.sideBySide, expected.sideBySide);
        EXPECT_EQ(shown.stacked, expected.stacked);
        EXPECT_EQ(shown.grid, expected.grid);
        EXPECT_EQ(shown.keepProportions, expected.keepProportions);
        EXPECT_EQ(shown.rows, expected.rows);
        EXPECT_EQ(shown.columns, expected.columns);
        // Fresh names differ on each open, so the outputs are checked by their form, never for
        // equality with the good ones.
        if (expected.joinOutput == ui::kNoOutputChosenText) {
            EXPECT_EQ(shown.joinOutput, ui::kNoOutputChosenText);
            EXPECT_EQ(shown.splitOutput, ui::kNoOutputChosenText);
        } else {
            expectFreshNameIn(shown.joinOutput, chosenFolder, kJoinOutputPrefix);
            expectFreshNameIn(shown.splitOutput, chosenFolder, kSplitOutputPrefix);
        }
    }
}

}  // namespace
}  // namespace pixmora
