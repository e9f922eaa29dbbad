// Files dropped on the real main window, the way the shell drops them, with
// the mouse pointer over the target.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "host/core/window_pages.h"
#include "host/core/control_events.h"
#include "host/core/control_registry.h"
#include "host/core/control_text.h"
#include "host/window/main_window.h"
#include "host/controls/picture_box.h"
#include "host/core/window_under_mouse.h"
#include "imaging/guid_text.h"
#include "base/text_conversion.h"
#include "intake/drop_routing.h"
#include "intake/intake_messages.h"
#include "host/dialogs/message_box.h"
#include "intake/drop_target_global.h"
#include "state/app_globals.h"
#include "app/main_window_layout.h"
#include "tests/support/drop_files.h"
#include "tests/support/main_window_fixture.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/test_pictures.h"
#include "ui/main_window_controls.h"

namespace pixmora {
namespace {

std::vector<std::string> labelTextsSeen;
std::vector<std::string> pathsSeen;
void recordSlot2() {
    labelTextsSeen.push_back(host::readText(ui::kSlotLabels[1]));
    pathsSeen.push_back(slotPath2.value_or(""));
}

class DropRoutingTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = testing::mainWindow();
        ASSERT_NE(window, nullptr);
        host::selectPage(kJoinPage);
        for (std::size_t slot = 0; slot < ui::kSlotCount; ++slot) {
            host::writeText(ui::kSlotLabels[slot], ui::kSlotLabelDefaults[slot]);
            host::writePicture(ui::kSlotPictures[slot], {});
        }
        host::writeText(ui::kSplitSourceLabel, ui::kSplitSourceLabelDefault);
        host::writePicture(ui::kSplitSourcePicture, {});
        for (auto* path : {&slotPath1, &slotPath2, &slotPath3, &slotPath4, &splitSourcePath}) path->reset();
        testing::pumpMessages();
        labelTextsSeen.clear();
        pathsSeen.clear();
        host::setMessageBoxHook(
            [this](const std::string&, const std::string& text, UINT) { messages.push_back(text); });
    }
    void TearDown() override {
        host::attachTextChanged(ui::kSlotLabels[1], nullptr);
        host::setMessageBoxHook(nullptr);
    }

    // Puts the pointer over the control and drops the files on the window.
    void dropOn(std::string_view control, const std::vector<std::string>& paths) {
        ASSERT_TRUE(testing::movePointer(testing::controlCentreOnScreen(control)));
        std::vector<std::wstring> names;
        for (const auto& path : paths) names.push_back(toWideText(path));
        EXPECT_EQ(testing::dropFiles(window, names), 0);
    }

    std::string picture(const char* name, int width, int height, std::uint32_t argb) {
        const std::string path = folder.file(name);
        testing::writePicture(testing::textPath(path), testing::solidPicture(width, height, argb), kPngFormatText);
        return path;
    }

    HWND window = nullptr;
    testing::TemporaryFolder folder;
    std::vector<std::string> messages;
};

TEST_F(DropRoutingTest, TheWindowIsRegisteredWithTheDropTargetWhenCreated) {
    ASSERT_TRUE(dropTarget);
    EXPECT_EQ(dropTarget->getWindow(), window);
    EXPECT_EQ(dropTarget->getWideNames(), 1);
    EXPECT_EQ(dropTarget->getDropCallback(), onFileDropped);
    EXPECT_EQ(reinterpret_cast<void*>(GetWindowLongPtrW(window, GWLP_WNDPROC)), dropTarget->getWindowProcStub());
    EXPECT_TRUE(GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_ACCEPTFILES);
}

TEST_F(DropRoutingTest, PointerPlacementIsReportedBack) {
    const POINT centre = testing::controlCentreOnScreen(ui::kSlotPictures[2]);
    ASSERT_TRUE(testing::movePointer(centre));
    EXPECT_EQ(host::windowUnderMouse(), host::controlHandle(ui::kSlotPictures[2]));
    ASSERT_TRUE(testing::movePointer(testing::controlCentreOnScreen(ui::kSlotLabels[2])));
    EXPECT_NE(host::windowUnderMouse(), host::controlHandle(ui::kSlotPictures[2]));
}

TEST_F(DropRoutingTest, ADropOnAPictureBoxFillsItsSlot) {
    const std::string path = picture("a.b.png", 40, 30, 0xFF00FF00);
    dropOn(ui::kSlotPictures[2], {path});
    EXPECT_EQ(slotPath3.value_or(""), path);
    EXPECT_EQ(host::readText(ui::kSlotLabels[2]), "a.b");
    const auto drawn = host::pictureDrawnRectangle(ui::kSlotPictures[2]);
    ASSERT_TRUE(drawn.has_value());
    EXPECT_EQ(drawn->width, 40);
    EXPECT_EQ(drawn->height, 30);
    // Nothing else changed.
    EXPECT_FALSE(slotPath1 || slotPath2 || slotPath4 || splitSourcePath);
    EXPECT_EQ(host::readText(ui::kSlotLabels[0]), ui::kSlotLabelDefaults[0]);
}

TEST_F(DropRoutingTest, ANameWithoutExtensionIsShownWhole) {
    const std::string path = picture("noextension", 10, 10, 0xFF0000FF);
    dropOn(ui::kSlotPictures[0], {path});
    EXPECT_EQ(host::readText(ui::kSlotLabels[0]), "noextension");
    EXPECT_TRUE(host::pictureDrawnRectangle(ui::kSlotPictures[0]).has_value());
}

TEST_F(DropRoutingTest, SeveralFilesInOneDropFillTheBoxesFromTheOneUnderThePointer) {
    host::attachTextChanged(ui::kSlotLabels[1], recordSlot2);
    const std::string first = picture("first.png", 10, 10, 0xFFFF0000);
    const std::string second = picture("second.png", 20, 10, 0xFF00FF00);
    const std::string third = picture("third.png", 30, 10, 0xFF0000FF);
    dropOn(ui::kSlotPictures[1], {first, second, third});
    EXPECT_FALSE(slotPath1.has_value());
    EXPECT_EQ(slotPath2.value_or(""), first);
    EXPECT_EQ(slotPath3.value_or(""), second);
    EXPECT_EQ(slotPath4.value_or(""), third);
    EXPECT_EQ(host::readText(ui::kSlotLabels[3]), "third");
    ASSERT_TRUE(host::pictureDrawnRectangle(ui::kSlotPictures[3]).has_value());
    EXPECT_EQ(host::pictureDrawnRectangle(ui::kSlotPictures[3])->width, 30);
    // Slot 2's handler ran once, with its path already stored.
    EXPECT_EQ(labelTextsSeen, (std::vector<std::string>{"first"}));
    EXPECT_EQ(pathsSeen, (std::vector<std::string>{first}));
    EXPECT_TRUE(messages.empty());
}

TEST_F(DropRoutingTest, FilesBeyondTheLastBoxAreLeftOutWithOneMessage) {
    std::vector<std::string> paths;
    for (int i = 0; i < 5; ++i)
        paths.push_back(picture(("p" + std::to_string(i) + ".png").c_str(), 10, 10, 0xFF00FF00));
    dropOn(ui::kSlotPictures[2], paths);
    EXPECT_EQ(slotPath3.value_or(""), paths[0]);
    EXPECT_EQ(slotPath4.value_or(""), paths[1]);
    EXPECT_FALSE(slotPath1 || slotPath2);
    EXPECT_EQ(messages, std::vector<std::string>{tooManyFilesMessage(5, 2)});
    EXPECT_NE(messages[0].find("其余 3 个没有放入"), std::string::npos);
    // The split tab has one box: the first file goes in.
    messages.clear();
    host::selectPage(kSplitPage);
    testing::pumpMessages();
    dropOn(ui::kSplitSourcePicture, {paths[3], paths[4]});
    EXPECT_EQ(splitSourcePath.value_or(""), paths[3]);
    EXPECT_EQ(messages, std::vector<std::string>{tooManyFilesMessage(2, 1)});
}

TEST_F(DropRoutingTest, OnTheSplitTabTheFirstSlotsPlaceBelongsToSlotFive) {
    host::selectPage(kSplitPage);
    testing::pumpMessages();
    const std::string path = picture("split.png", 50, 40, 0xFF808080);
    dropOn(ui::kSlotPictures[0], {path});  // the place of slot 1's box, where the source box lies
    EXPECT_FALSE(slotPath1.has_value());
    EXPECT_EQ(host::readText(ui::kSlotLabels[0]), ui::kSlotLabelDefaults[0]);
    EXPECT_EQ(splitSourcePath.value_or(""), path);
    EXPECT_EQ(host::readText(ui::kSplitSourceLabel), "split");
    EXPECT_TRUE(host::pictureDrawnRectangle(ui::kSplitSourcePicture).has_value());
    EXPECT_FALSE(host::pictureDrawnRectangle(ui::kSlotPictures[0]).has_value());
}

TEST_F(DropRoutingTest, DropsOutsideThePictureBoxesChangeNothing) {
    const std::string path = picture("nowhere.png", 10, 10, 0xFF000000);
    for (ui::ControlName place :
         {ui::kSlotLabels[0], ui::kJoinClear, ui::kJoinChooseOutput, ui::kJoinHint, ui::kColourPicker}) {
        SCOPED_TRACE(place);
        dropOn(place, {path});
    }
    // The window's own background, right of the tab control.
    RECT client;
    GetClientRect(window, &client);
    POINT background{880, client.bottom - 10};
    ClientToScreen(window, &background);
    ASSERT_TRUE(testing::movePointer(background));
    testing::dropFiles(window, {toWideText(path)});
    EXPECT_FALSE(slotPath1 || slotPath2 || slotPath3 || slotPath4 || splitSourcePath);
    for (std::size_t slot = 0; slot < ui::kSlotCount; ++slot)
        EXPECT_EQ(host::readText(ui::kSlotLabels[slot]), ui::kSlotLabelDefaults[slot]);
}

TEST_F(DropRoutingTest, AFileThatIsNoPictureIsStoredAndNamedButShowsNothing) {
    const std::string path = folder.file("notes.txt");
    testing::writeWholeFile(testing::textPath(path), ByteArray{'h', 'e', 'l', 'l', 'o'});
    dropOn(ui::kSlotPictures[3], {path});
    EXPECT_EQ(slotPath4.value_or(""), path);
    EXPECT_EQ(host::readText(ui::kSlotLabels[3]), "notes");
    EXPECT_FALSE(host::pictureDrawnRectangle(ui::kSlotPictures[3]).has_value());
}

TEST_F(DropRoutingTest, AMissingFileIsStoredAndNamedButShowsNothing) {
    const std::string path = folder.file("gone.png");
    dropOn(ui::kSlotPictures[3], {path});
    EXPECT_EQ(slotPath4.value_or(""), path);
    EXPECT_EQ(host::readText(ui::kSlotLabels[3]), "gone");
    EXPECT_FALSE(host::pictureDrawnRectangle(ui::kSlotPictures[3]).has_value());
}

TEST_F(DropRoutingTest, NamesOutsideTheSystemCodePageOpen) {
    for (const char* name : {"风景照.png", "ภาพถ่าย.png", "emoji🙂.png"}) {
        SCOPED_TRACE(name);
        const std::string path = picture(name, 12, 8, 0xFF00FFFF);
        dropOn(ui::kSlotPictures[1], {path});
        EXPECT_EQ(slotPath2.value_or(""), path);
        EXPECT_EQ(host::readText(ui::kSlotLabels[1]), std::string(name).substr(0, std::string(name).size() - 4));
        ASSERT_TRUE(host::pictureDrawnRectangle(ui::kSlotPictures[1]).has_value());
        EXPECT_EQ(host::pictureDrawnRectangle(ui::kSlotPictures[1])->width, 12);
    }
}

// Past the 260 characters a path may have without the long-path form.
TEST_F(DropRoutingTest, APictureAtAPathOfThreeHundredCharactersShows) {
    const std::wstring inner = folder.path().wstring() + L"\\" + std::wstring(200, L'd');
    ASSERT_TRUE(CreateDirectoryW((L"\\\\?\\" + inner).c_str(), nullptr));
    const std::wstring name = inner + L"\\" + std::wstring(299 - inner.size() - 5, L'p') + L".png";
    ASSERT_EQ(name.size(), 299u);
    testing::writeWholeFile(L"\\\\?\\" + name,
                            testing::encodePicture(testing::solidPicture(24, 16, 0xFF00FF00), kPngFormatText));
    const std::string path = testing::pathText(name);
    dropOn(ui::kSlotPictures[0], {path});
    EXPECT_EQ(slotPath1.value_or(""), path);
    const auto drawn = host::pictureDrawnRectangle(ui::kSlotPictures[0]);
    ASSERT_TRUE(drawn.has_value());
    EXPECT_EQ(drawn->width, 24);
    EXPECT_EQ(drawn->height, 16);
}

TEST_F(DropRoutingTest, AnOverlongNameIsRefusedNotCut) {
    // Cut at the buffer's length this name would be the path of the file below.
    const std::string real = picture("x.png", 10, 10, 0xFFFFFFFF);
    std::string overlong = real;
    overlong.resize(1024 + 20, 'y');
    dropOn(ui::kSlotPictures[2], {overlong});
    EXPECT_FALSE(slotPath3.has_value());
    EXPECT_EQ(host::readText(ui::kSlotLabels[2]), ui::kSlotLabelDefaults[2]);
}

}  // namespace
}  // namespace pixmora
