// "去除重叠" and putting the slots in order, through the real window: the
// check box with 竖拼, 横拼 and 田字拼, screenshots dropped into the slots and
// saved; pictures dragged between the slots' boxes with posted mouse
// messages, and "左移" and "右移" from the boxes' menus.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/user_registry.h"
#include "host/controls/context_menu.h"
#include "host/window/control_access.h"
#include "imaging/guid_text.h"
#include "app/remembered_settings.h"
#include "state/app_globals.h"
#include "tests/support/main_window_fixture.h"
#include "tests/support/screenshot_pages.h"
#include "tests/support/test_pictures.h"
#include "tests/support/window_flow.h"
#include "ui/main_window_controls.h"

namespace pixmora {
namespace {

using testing::Picture;

constexpr std::uint32_t kRed = 0xFFFF0000;
constexpr std::uint32_t kGreen = 0xFF00FF00;
constexpr std::uint32_t kBlue = 0xFF0000FF;

// Each test starts from the base fixture's window with line thickness 0 and the border off. That
// way a join of two 40-pixel-wide pictures saves exactly 80 pixels wide, as at 217, and every
// saved pixel belongs to some picture.
class OverlapWindow : public testing::WindowFlowTest {
protected:
    void SetUp() override {
        WindowFlowTest::SetUp();
        host::writeText(ui::kThicknessBox, "0");
        host::writeTickState(ui::kBorderToggle, false);
    }

    // Drops each screen, as a PNG file, into the next slot.
    void dropScreens(const std::vector<Picture>& screens, const std::string& stem) {
        // Screen k goes to slot k as stem plus k+1, so "shot" gives shot1.png in the first slot.
        // The screens must not outnumber kSlotPictures, which is indexed by k unchecked.
        for (std::size_t k = 0; k < screens.size(); ++k) {
            const std::string path = folder.file(stem + std::to_string(k + 1) + ".png");
            // Each screen is written as a real PNG file first. dropOn then takes the file's path,
            // the same as a drop from the shell would.
            testing::writePicture(testing::textPath(path), screens[k], kPngFormatText);
            dropOn(ui::kSlotPictures[k], {path});
        }
    }

    // The test folder is chosen before asking for an output name, so the path read back from the
    // output box lies inside that folder. The save is then decoded from that path. EXPECT rather
    // than ASSERT lets the caller go on and report the size mismatch.
    Picture save() {
        chooseFolder(testing::pathText(folder.path()));
        click(ui::kJoinChooseOutput);
        const std::string path = host::readText(ui::kJoinOutputBox);
        click(ui::kJoinSave);
        const auto saved = testing::decodePictureFile(testing::textPath(path));
        EXPECT_TRUE(saved.loaded);
        return saved.picture;
    }

    // The mouse as the user moves it, as messages to the box it was pressed
    // on (it holds the mouse from the press on), in that box's coordinates.
    static LPARAM pointIn(HWND box, POINT screen) {
        // Mouse messages carry client coordinates. A screen point over another box becomes a point
        // outside this box, possibly negative. The short casts keep such values signed in
        // MAKELPARAM's 16-bit halves.
        ScreenToClient(box, &screen);
        return MAKELPARAM(static_cast<short>(screen.x), static_cast<short>(screen.y));
    }
    void press(ui::ControlName box) {
        const HWND from = host::controlHandle(box);
        // The press is sent synchronously at the box's own centre. From then on the box holds the
        // capture, so the moves and the release that follow all go to it.
        SendMessageW(from, WM_LBUTTONDOWN, MK_LBUTTON, pointIn(from, testing::controlCentreOnScreen(box)));
    }
    void moveTo(ui::ControlName pressedBox, POINT screen) {
        const HWND from = host::controlHandle(pressedBox);
        // MK_LBUTTON in wParam tells the box the button is still down, as it would be during a
        // real drag.
        SendMessageW(from, WM_MOUSEMOVE, MK_LBUTTON, pointIn(from, screen));
    }
    void releaseAt(ui::ControlName pressedBox, POINT screen) {
        const HWND from = host::controlHandle(pressedBox);
        SendMessageW(from, WM_LBUTTONUP, 0, pointIn(from, screen));
        // wParam 0 means no button is down any more. The pump then runs whatever the release
        // posted, such as repaints or a rebuilt preview, before the test reads the window.
        testing::pumpMessages();
    }
    // A single move straight to the target's centre is enough to start a drag, unlike the 1-pixel
    // move at 238. The release lands at the same point.
    void drag(ui::ControlName from, ui::ControlName to) {
        press(from);
        moveTo(from, testing::controlCentreOnScreen(to));
        releaseAt(from, testing::controlCentreOnScreen(to));
    }

    // Opens the box's menu from the keyboard and picks the item `caption`.
    void chooseFromMenu(ui::ControlName box, const std::string& caption) {
        // The hook answers the menu instead of the user. It returns the index of the first caption
        // equal to `caption`, or -1 when the menu has no such item. The caption is captured by
        // value, so the lambda outlives the argument.
        host::setContextMenuHook([caption](const std::string&, const std::vector<std::string>& captions) {
            for (std::size_t k = 0; k < captions.size(); ++k)
                if (captions[k] == caption) return static_cast<int>(k);
            return -1;
        });
        // The message goes to the main window, with wParam naming the box. lParam (-1, -1) is the
        // Win32 keyboard form of WM_CONTEXTMENU, so the menu is placed by the box rather than at
        // the pointer.
        SendMessageW(window, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(host::controlHandle(box)), MAKELPARAM(-1, -1));
        testing::pumpMessages();
        // Clearing the hook keeps later menus in the same test from being answered by an old
        // caption.
        host::setContextMenuHook(nullptr);
    }

    std::vector<std::string> labels() {
        std::vector<std::string> texts;
        for (ui::ControlName label : ui::kSlotLabels) texts.push_back(host::readText(label));
        return texts;
    }
    // An empty slot reads as an empty optional, which is how the expected vectors at 206 write
    // slots 3 and 4.
    std::vector<std::optional<std::string>> paths() { return {slotPath1, slotPath2, slotPath3, slotPath4}; }
};

TEST_F(OverlapWindow, StackedAndSideBySideScreenshotsSaveAsThePage) {
    const testing::ScreenShape screen;
    const Picture page = testing::longPage({240, 1500, 3});
    const std::vector<int> offsets = testing::offsetsOf({210, 170});
    const std::vector<Picture> screens = testing::screensOf(page, screen, offsets);
    // The expected picture is the page rebuilt from the same screen shape and offsets. The saved
    // join must match it pixel for pixel, so any leftover overlap row changes the height check.
    const Picture expected = testing::stitchedPage(page, screen, offsets);

    dropScreens(screens, "shot");
    // 竖拼 is clicked before 去除重叠 is ticked. The tick reading 1 after a single click shows the box
    // starts unticked, as the later test checks directly.
    click(ui::kStacked);
    click(ui::kRemoveOverlap);
    EXPECT_EQ(host::readTickState(ui::kRemoveOverlap), 1);
    // Regenerating rebuilds the join with the new mode and tick before save writes it.
    click(ui::kJoinRegenerate);
    Picture saved = save();
    ASSERT_EQ(saved.width, expected.width);
    ASSERT_EQ(saved.height, expected.height);
    EXPECT_EQ(saved.pixels, expected.pixels);

    // The same screens turned, side by side.
    std::vector<Picture> sideways;
    // Transposing turns each screen's vertical overlap into a horizontal one, so 横拼 must rebuild
    // the transposed page.
    for (const Picture& shot : screens) sideways.push_back(testing::transposed(shot));
    // A different stem writes new files, and dropping them into slots 1 to 3 replaces the stacked
    // screens.
    dropScreens(sideways, "wide");
    click(ui::kSideBySide);
    click(ui::kJoinRegenerate);
    saved = save();
    const Picture turned = testing::transposed(expected);
    ASSERT_EQ(saved.width, turned.width);
    EXPECT_EQ(saved.pixels, turned.pixels);

    // Unticked, the screens are joined as they are.
    click(ui::kRemoveOverlap);
    click(ui::kJoinRegenerate);
    EXPECT_EQ(save().width, 3 * sideways[0].width);
}

TEST_F(OverlapWindow, ThePairWithoutAnOverlapIsNamedOnTheStatusLine) {
    const Picture page = testing::longPage({240, 1500, 3});
    click(ui::kStacked);
    click(ui::kRemoveOverlap);
    // The status line gives shot3 as 364 rows tall. If offsets are where each screen starts,
    // screens 1 and 2 share rows 200 to 363. Screen 2 ends at row 563, before screen 3 starts at
    // 700, so only the pair 2/3 has no overlap.
    dropScreens(testing::screensOf(page, {}, {0, 200, 700}), "shot");
    // The tick is set before the drop, so the last drop's read message carries the note, joined by
    // "；". After regenerating, the note stands alone.
    EXPECT_EQ(host::readText(ui::kStatusLine), "已读取 shot3.png，240 × 364；第2张和第3张之间没有找到重叠");
    click(ui::kJoinRegenerate);
    EXPECT_EQ(host::readText(ui::kStatusLine), "第2张和第3张之间没有找到重叠");
}

TEST_F(OverlapWindow, APhoneSeriesWithAClockAScrollIndicatorAndAFloatingButtonSavesAsThePage) {
    const testing::ScreenShape screen{36, 28, 300, true, true, true};
    const Picture page = testing::longPage({240, 1500, 3, 0, 0, 0, true, false, false, true});
    const std::vector<int> offsets = testing::offsetsOf({190, 8, 230});
    dropScreens(testing::screensOf(page, screen, offsets), "phone");
    click(ui::kStacked);
    click(ui::kRemoveOverlap);
    click(ui::kJoinRegenerate);
    // No status text mentioning 重叠 may appear, even with the small step of 8 between offsets. The
    // whole line is printed on failure.
    EXPECT_EQ(host::readText(ui::kStatusLine).find("重叠"), std::string::npos) << host::readText(ui::kStatusLine);
    const Picture saved = save();
    const Picture expected = testing::stitchedPage(page, screen, offsets);
    ASSERT_EQ(saved.width, expected.width);
    ASSERT_EQ(saved.height, expected.height);
    // Only the column ranges holding screen furniture are skipped. Every other pixel must match
    // exactly; the ranges are half-open, from first up to end.
    const std::vector<testing::ColumnRange> furniture = testing::furnitureColumns(screen, expected.width);
    for (int y = 0; y < expected.height; ++y)
        for (int x = 0; x < expected.width; ++x) {
            bool floating = false;
            for (const testing::ColumnRange& range : furniture)
                floating = floating || (x >= range.first && x < range.end);
            if (!floating) {
                ASSERT_EQ(saved.at(x, y), expected.at(x, y)) << "(" << x << ", " << y << ")";
            }
        }
}

TEST_F(OverlapWindow, TheBoxIsDisabledForTheGridAndRemembered) {
    EXPECT_EQ(host::readTickState(ui::kRemoveOverlap), 0);
    // 去除重叠 sits directly under the keep-proportions box, sharing its left edge and starting at its
    // bottom.
    const RECT keep = testing::controlRectangle(ui::kKeepProportions);
    const RECT remove = testing::controlRectangle(ui::kRemoveOverlap);
    EXPECT_EQ(remove.left, keep.left);
    EXPECT_EQ(remove.top, keep.bottom);
    click(ui::kRemoveOverlap);
    // Each click writes the tick to the user's settings at once: 1 when ticked, 0 when unticked.
    EXPECT_EQ(readUserNumber(kSettingsKey, kRemoveOverlapValue), 1u);
    // 田字拼 disables the box and 竖拼 enables it again. The tick survives the disabled spell, since
    // the click at 186 stores 0, not 1.
    click(ui::kGrid);
    EXPECT_FALSE(IsWindowEnabled(host::controlHandle(ui::kRemoveOverlap)));
    click(ui::kStacked);
    EXPECT_TRUE(IsWindowEnabled(host::controlHandle(ui::kRemoveOverlap)));
    click(ui::kRemoveOverlap);
    EXPECT_EQ(readUserNumber(kSettingsKey, kRemoveOverlapValue), 0u);
}

TEST_F(OverlapWindow, DraggingAPictureOntoAnotherBoxSwapsTheSlotsAndThePreviewFollows) {
    dropOn(ui::kSlotPictures[0], {picture("red.png", 40, 30, kRed)});
    dropOn(ui::kSlotPictures[1], {picture("green.png", 40, 30, kGreen)});
    const std::vector<std::string> before = labels();
    const auto beforePaths = paths();

    // Red onto green: the two swap.
    press(ui::kSlotPictures[0]);
    moveTo(ui::kSlotPictures[0], testing::controlCentreOnScreen(ui::kSlotPictures[1]));
    // While it is over the box, the box is framed in the highlight colour.
    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    // GetSysColor returns 0x00BBGGRR. The expression repacks it as 0xFFRRGGBB to compare with the
    // box's pixel at (1, 1), inside the frame.
    EXPECT_TRUE(
        testing::closeTo(testing::shownColour(host::controlHandle(ui::kSlotPictures[1]), 1, 1),
                         0xFF000000u | GetRValue(highlight) << 16 | GetGValue(highlight) << 8 | GetBValue(highlight)));
    releaseAt(ui::kSlotPictures[0], testing::controlCentreOnScreen(ui::kSlotPictures[1]));
    // Only the first two labels and paths trade places. Slots 3 and 4 stay empty.
    EXPECT_EQ(labels(), (std::vector<std::string>{before[1], before[0], before[2], before[3]}));
    EXPECT_EQ(paths(), (std::vector<std::optional<std::string>>{beforePaths[1], beforePaths[0], {}, {}}));
    // The frame is gone, and the preview follows at once: green, then red.
    EXPECT_FALSE(
        testing::closeTo(testing::shownColour(host::controlHandle(ui::kSlotPictures[1]), 1, 1),
                         0xFF000000u | GetRValue(highlight) << 16 | GetGValue(highlight) << 8 | GetBValue(highlight)));
    const HWND preview = host::controlHandle(ui::kJoinPreview);
    // Pixels are sampled 5 inside the drawn rectangle's left and right edges. That shows the
    // preview was rebuilt on release, green first, without a regenerate click.
    const std::optional<RectI> drawn = shown(ui::kJoinPreview);
    ASSERT_TRUE(drawn);
    EXPECT_TRUE(testing::closeTo(testing::shownColour(preview, drawn->x + 5, drawn->y + 5), kGreen));
    EXPECT_TRUE(testing::closeTo(testing::shownColour(preview, drawn->x + drawn->width - 5, drawn->y + 5), kRed));
    const Picture saved = save();
    ASSERT_EQ(saved.width, 80);
    EXPECT_EQ(saved.at(5, 5), kGreen);
    EXPECT_EQ(saved.at(75, 5), kRed);

    // Red onto the empty third box: it moves there.
    drag(ui::kSlotPictures[1], ui::kSlotPictures[2]);
    EXPECT_EQ(labels(),
              (std::vector<std::string>{before[1], std::string(ui::kSlotLabelDefaults[1]), before[0], before[3]}));
    EXPECT_EQ(paths(), (std::vector<std::optional<std::string>>{beforePaths[1], {}, beforePaths[0], {}}));
    EXPECT_FALSE(shown(ui::kSlotPictures[1]));
    EXPECT_TRUE(shown(ui::kSlotPictures[2]));
}

TEST_F(OverlapWindow, AClickADragOutsideTheBoxesAndAnEmptyBoxChangeNothing) {
    dropOn(ui::kSlotPictures[0], {picture("red.png", 40, 30, kRed)});
    dropOn(ui::kSlotPictures[1], {picture("blue.png", 40, 30, kBlue)});
    const std::vector<std::string> before = labels();
    const auto beforePaths = paths();

    // A click, the pointer moving less than the system's drag distance.
    press(ui::kSlotPictures[0]);
    // A 1-pixel move stays under the drag distance. The release over box 2 is then only the end of
    // a click and swaps nothing.
    POINT nearby = testing::controlCentreOnScreen(ui::kSlotPictures[0]);
    nearby.x += 1;
    moveTo(ui::kSlotPictures[0], nearby);
    releaseAt(ui::kSlotPictures[0], testing::controlCentreOnScreen(ui::kSlotPictures[1]));
    // A drag that ends over the preview, and one from an empty box.
    drag(ui::kSlotPictures[0], ui::kJoinPreview);
    drag(ui::kSlotPictures[3], ui::kSlotPictures[0]);
    EXPECT_EQ(labels(), before);
    EXPECT_EQ(paths(), beforePaths);
    // However each gesture ended, the capture taken at the press has been released.
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(OverlapWindow, MoveLeftAndRightFromTheBoxMenu) {
    dropOn(ui::kSlotPictures[0], {picture("red.png", 40, 30, kRed)});
    dropOn(ui::kSlotPictures[1], {picture("green.png", 40, 30, kGreen)});
    const std::vector<std::string> before = labels();
    // The lambda lets the menu choices below pass string literals.
    const auto choose = [this](ui::ControlName box, const char* caption) { chooseFromMenu(box, caption); };
    choose(ui::kSlotPictures[1], "左移");
    EXPECT_EQ(labels()[0], before[1]);
    EXPECT_EQ(labels()[1], before[0]);
    // 左移 on the first slot leaves the row as it is.
    choose(ui::kSlotPictures[0], "左移");  // at the start of the row: nothing
    EXPECT_EQ(labels()[0], before[1]);
    // 右移 into the empty third slot moves red there and leaves slot 2 at its default label.
    choose(ui::kSlotPictures[1], "右移");  // into the empty third slot
    EXPECT_EQ(labels()[1], ui::kSlotLabelDefaults[1]);
    EXPECT_EQ(labels()[2], before[0]);
    choose(ui::kSlotPictures[2], "左移");
    EXPECT_EQ(labels()[1], before[0]);
    // After these moves green and red fill slots 1 and 2, so the save shows green at x 5 and red
    // at x 75.
    const Picture saved = save();
    EXPECT_EQ(saved.at(5, 5), kGreen);
    EXPECT_EQ(saved.at(75, 5), kRed);
}

// A picture taken out of the row, or moved into an empty slot beyond the
// others, leaves no gap: the join holds every filled slot, in slot order.
TEST_F(OverlapWindow, RemovingMovingOrDraggingLeavesEveryPictureInTheJoin) {
    const std::string red = picture("red.png", 40, 30, kRed);
    const std::string green = picture("green.png", 40, 30, kGreen);
    const std::string blue = picture("blue.png", 40, 30, kBlue);
    const auto choose = [this](ui::ControlName box, const char* caption) { chooseFromMenu(box, caption); };
    // Each case lists the files dropped into slots from the first on, the change to make, and the
    // expected colour of each 40-wide cell, left to right.
    struct Case {
        const char* what;
        std::vector<std::string> dropped;  // slots 1, 2, 3 in turn
        std::function<void()> change;
        std::vector<std::uint32_t> joined;
    };
    // In the last case slot 1 moves to box 3, leaving green in slot 2 and red in slot 3. In slot
    // order the join is green then red, with no gap.
    const Case cases[] = {
        {"移除 of slot 2 with slot 3 filled",
         {red, green, blue},
         [&] { choose(ui::kSlotPictures[1], "移除"); },
         {kRed, kBlue}},
        {"右移 of slot 2 into the empty slot 3",
         {red, green},
         [&] { choose(ui::kSlotPictures[1], "右移"); },
         {kRed, kGreen}},
        {"slot 2 dragged onto the empty box 4",
         {red, green},
         [&] { drag(ui::kSlotPictures[1], ui::kSlotPictures[3]); },
         {kRed, kGreen}},
        {"slot 1 dragged onto the empty box 3",
         {red, green},
         [&] { drag(ui::kSlotPictures[0], ui::kSlotPictures[2]); },
         {kGreen, kRed}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case calls SetUp again before its drops. It relies on this leaving slots filled by
        // the previous case empty, since joinCount must equal the case's own cells.
        SetUp();
        for (std::size_t k = 0; k < c.dropped.size(); ++k) dropOn(ui::kSlotPictures[k], {c.dropped[k]});
        c.change();
        EXPECT_EQ(joinCount, static_cast<int>(c.joined.size()));
        ASSERT_TRUE(shown(ui::kJoinPreview));
        EXPECT_EQ(shown(ui::kJoinPreview)->width, 40 * static_cast<int>(c.joined.size()));
        const Picture saved = save();
        ASSERT_EQ(saved.width, 40 * static_cast<int>(c.joined.size()));
        for (std::size_t k = 0; k < c.joined.size(); ++k)
            EXPECT_EQ(saved.at(static_cast<int>(k) * 40 + 20, 15), c.joined[k]) << "cell " << k + 1;
    }
}

// Escape while a picture is dragged over another box ends the drag: the frame
// and the mouse go, and letting go there changes nothing.
TEST_F(OverlapWindow, EscapeCancelsADrag) {
    dropOn(ui::kSlotPictures[0], {picture("red.png", 40, 30, kRed)});
    dropOn(ui::kSlotPictures[1], {picture("green.png", 40, 30, kGreen)});
    const std::vector<std::string> before = labels();
    const auto beforePaths = paths();
    press(ui::kSlotPictures[0]);
    moveTo(ui::kSlotPictures[0], testing::controlCentreOnScreen(ui::kSlotPictures[1]));
    // Mid-drag the source box holds the capture. This is what Escape must release.
    ASSERT_EQ(GetCapture(), host::controlHandle(ui::kSlotPictures[0]));
    // The key goes where the keyboard's focus is, through the message loop.
    HWND focus = GetFocus() ? GetFocus() : window;
    // lParam 1 is the key's repeat count. The key is posted, not sent, so it reaches the window
    // through the pumped message loop as a real key would.
    PostMessageW(focus, WM_KEYDOWN, VK_ESCAPE, 1);
    testing::pumpMessages();
    EXPECT_EQ(GetCapture(), nullptr);
    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    EXPECT_FALSE(
        testing::closeTo(testing::shownColour(host::controlHandle(ui::kSlotPictures[1]), 1, 1),
                         0xFF000000u | GetRValue(highlight) << 16 | GetGValue(highlight) << 8 | GetBValue(highlight)));
    // A release after the cancel, over the other box, must swap nothing.
    releaseAt(ui::kSlotPictures[0], testing::controlCentreOnScreen(ui::kSlotPictures[1]));
    EXPECT_EQ(labels(), before);
    EXPECT_EQ(paths(), beforePaths);
    // Escape ends only the drag; it does not hide or close the main window.
    EXPECT_TRUE(IsWindowVisible(window));
}

// 去除重叠 with an empty slot between the screenshots: the page as before.
TEST_F(OverlapWindow, AnEmptySlotBetweenScreenshotsLeavesThePageWhole) {
    const testing::ScreenShape screen;
    const Picture page = testing::longPage({240, 1500, 3});
    const std::vector<int> offsets = testing::offsetsOf({210, 170});
    const std::vector<Picture> screens = testing::screensOf(page, screen, offsets);
    // The second slot stays empty, so the screens sit in slots 1, 3 and 4.
    const std::size_t slots[] = {0, 2, 3};
    for (std::size_t k = 0; k < screens.size(); ++k) {
        const std::string path = folder.file("shot" + std::to_string(k + 1) + ".png");
        testing::writePicture(testing::textPath(path), screens[k], kPngFormatText);
        dropOn(ui::kSlotPictures[slots[k]], {path});
    }
    click(ui::kStacked);
    click(ui::kRemoveOverlap);
    click(ui::kJoinRegenerate);
    // The empty slot does not split the series: no pair is reported without an overlap, and the
    // save equals the whole page.
    EXPECT_EQ(host::readText(ui::kStatusLine).find("没有找到重叠"), std::string::npos);
    const Picture expected = testing::stitchedPage(page, screen, offsets);
    const Picture saved = save();
    ASSERT_EQ(saved.width, expected.width);
    ASSERT_EQ(saved.height, expected.height);
    EXPECT_EQ(saved.pixels, expected.pixels);
}

// The note on the status line tells of the slots as they are: put in the
// right order, by dragging, by a new drop or after 重新生成, a note of pairs
// that now overlap goes.
TEST_F(OverlapWindow, TheOverlapNoteFollowsTheArrangement) {
    const Picture page = testing::longPage({240, 1500, 3});
    const std::vector<Picture> screens = testing::screensOf(page, {}, {0, 200, 400});
    std::vector<std::string> files;
    for (std::size_t k = 0; k < screens.size(); ++k) {
        files.push_back(folder.file("shot" + std::to_string(k + 1) + ".png"));
        testing::writePicture(testing::textPath(files.back()), screens[k], kPngFormatText);
    }
    // Both neighbouring pairs are reported as having no overlap when the files sit in the order
    // shot1, shot3, shot2.
    const std::string stale = "第1张和第2张、第2张和第3张之间没有找到重叠";
    const std::string read = "已读取 3 张图片：shot1.png，shot3.png，shot2.png";
    // Each round starts fresh and ticks the box before dropping three files on the first slot.
    // They fill slots 1 to 3 in the order given, and the read message lists them so.
    const auto outOfOrder = [&] {
        SetUp();
        click(ui::kStacked);
        click(ui::kRemoveOverlap);
        dropOn(ui::kSlotPictures[0], {files[0], files[2], files[1]});
        EXPECT_EQ(host::readText(ui::kStatusLine), read + "；" + stale);
    };

    outOfOrder();
    // Swapping slots 2 and 3 puts the screens in page order, so the note goes and the save is as
    // tall as the stitched page.
    drag(ui::kSlotPictures[1], ui::kSlotPictures[2]);
    EXPECT_EQ(host::readText(ui::kStatusLine), read);
    EXPECT_EQ(save().height, testing::stitchedPage(page, {}, {0, 200, 400}).height);

    outOfOrder();
    click(ui::kJoinRegenerate);
    EXPECT_EQ(host::readText(ui::kStatusLine), stale);
    // A new drop of shot2 and shot3 into slots 2 and 3 orders the row. Its read message then
    // carries no note.
    dropOn(ui::kSlotPictures[1], {files[1], files[2]});
    EXPECT_EQ(host::readText(ui::kStatusLine), "已读取 2 张图片：shot2.png，shot3.png");

    outOfOrder();
    // With the box unticked, regenerating leaves the read message without a note.
    click(ui::kRemoveOverlap);
    click(ui::kJoinRegenerate);
    EXPECT_EQ(host::readText(ui::kStatusLine), read);
    // A save's message stays through a preview without a note.
    save();
    const std::string saved = host::readText(ui::kStatusLine);
    // A regenerate that has no note to show leaves the save's message on the status line.
    click(ui::kJoinRegenerate);
    EXPECT_EQ(host::readText(ui::kStatusLine), saved);
}

}  // namespace
}  // namespace pixmora
