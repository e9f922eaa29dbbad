/*
 * Sets up and drives the main window for tests of its flows. SetUp puts hooks in place of message
 * boxes, questions and the folder dialog; they record what would have been shown and answer from
 * the fixture's fields. It then resets every slot, picture box, text box and option to its default
 * and shows the join page, and TearDown takes the hooks out. The helpers act as a user would,
 * dropping files or clicking buttons, and pump messages after each act so the window has handled
 * it before the test checks.
 */
#include "tests/support/window_flow.h"

#include <cstddef>

#include "host/core/window_pages.h"
#include "host/window/control_access.h"
#include "host/window/main_window.h"
#include "imaging/guid_text.h"
#include "base/text_conversion.h"
#include "state/app_globals.h"
#include "app/main_window_layout.h"
#include "tests/support/drop_files.h"
#include "tests/support/main_window_fixture.h"
#include "tests/support/test_pictures.h"
#include "ui/main_window_controls.h"

namespace pixmora::testing {

void WindowFlowTest::SetUp() {
    window = mainWindow();
    ASSERT_NE(window, nullptr);
    // The hooks capture this fixture, which is why TearDown clears them before it goes.
    host::setMessageBoxHook([this](const std::string& title, const std::string& text, UINT) {
        messageTitles.push_back(title);
        messages.push_back(text);
    });
    host::setQuestionHook([this](const std::string& title, const std::string& text, UINT flags) {
        questionTitles.push_back(title);
        questions.push_back(text);
        questionFlags.push_back(flags);
        // Each question is answered with answerYes as it stands when asked, so a test may change
        // it between steps.
        return answerYes;
    });
    host::setFolderDialogHook([this](HWND, const std::string&) { return folderChoice; });
    for (auto* path : {&slotPath1, &slotPath2, &slotPath3, &slotPath4, &splitSourcePath}) path->reset();
    for (std::size_t slot = 0; slot < ui::kSlotCount; ++slot) {
        host::writeText(ui::kSlotLabels[slot], ui::kSlotLabelDefaults[slot]);
        host::writePicture(ui::kSlotPictures[slot], {});
    }
    host::writeText(ui::kSplitSourceLabel, ui::kSplitSourceLabelDefault);
    for (ui::ControlName box : {ui::kSplitSourcePicture, ui::kJoinPreview, ui::kSplitPreview})
        host::writePicture(box, {});
    host::writeText(ui::kJoinOutputBox, ui::kNoOutputChosenText);
    host::writeText(ui::kSplitOutputBox, ui::kNoOutputChosenText);
    host::writeText(ui::kThicknessBox, ui::kThicknessDefault);
    host::writeText(ui::kRowCountBox, ui::kCountDefault);
    host::writeText(ui::kColumnCountBox, ui::kCountDefault);
    host::writeColour(ui::kColourPicker, RGB(255, 255, 255));
    host::writeTickState(ui::kBorderToggle, true);
    host::writeTickState(ui::kSideBySide, true);
    host::writeTickState(ui::kStacked, false);
    host::writeTickState(ui::kGrid, false);
    host::writeTickState(ui::kKeepProportions, false);
    host::writeTickState(ui::kRemoveOverlap, false);
    host::enableControl(ui::kRemoveOverlap, true);
    showPage(kJoinPage);
    // Cleared after showPage, so nothing recorded while resetting the window counts against the
    // test.
    messages.clear();
    messageTitles.clear();
    questions.clear();
    questionTitles.clear();
    questionFlags.clear();
    answerYes = true;
}

void WindowFlowTest::TearDown() {
    host::setMessageBoxHook(nullptr);
    host::setQuestionHook(nullptr);
    host::setFolderDialogHook(nullptr);
}

void WindowFlowTest::showPage(int page) {
    host::selectPage(page);
    pumpMessages();
}

void WindowFlowTest::dropOn(std::string_view control, const std::vector<std::string>& paths) {
    // The pointer goes to the control's centre first; if it can't be moved, the test stops here
    // without dropping.
    ASSERT_TRUE(movePointer(controlCentreOnScreen(control)));
    std::vector<std::wstring> names;
    for (const auto& path : paths) names.push_back(toWideText(path));
    EXPECT_EQ(dropFiles(window, names), 0);
    pumpMessages();
}

void WindowFlowTest::click(std::string_view button) {
    // SendMessageW waits until the button has handled the click; the pump then runs whatever that
    // posted.
    SendMessageW(host::controlHandle(button), BM_CLICK, 0, 0);
    pumpMessages();
}

std::string WindowFlowTest::picture(const std::string& name, int width, int height, std::uint32_t argb) {
    // A solid PNG is written into the fixture's folder, and its UTF-8 path is what the test drops
    // or compares.
    const std::string path = folder.file(name);
    writePicture(textPath(path), solidPicture(width, height, argb), kPngFormatText);
    return path;
}

std::optional<RectI> WindowFlowTest::shown(std::string_view pictureBox) {
    return host::pictureDrawnRectangle(pictureBox);
}

}  // namespace pixmora::testing
