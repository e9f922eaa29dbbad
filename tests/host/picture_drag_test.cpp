// Dragging a picture between two picture boxes of a window of the test's own:
// every way the gesture can end lets go of the mouse, and only letting go
// over the other box drops.
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "host/core/control_registry.h"
#include "host/controls/picture_box.h"
#include "host/controls/picture_drag.h"
#include "imaging/guid_text.h"
#include "tests/support/test_pictures.h"

namespace pixmora::host {
namespace {

std::vector<std::string> drops;
void recordDrop(std::string_view from, std::string_view to) {
    drops.push_back(std::string(from) + ">" + std::string(to));
}

class PictureDrag : public ::testing::Test {
protected:
    void SetUp() override {
        registerPictureBoxClass();
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"PictureDragTestWindow";
        RegisterClassW(&windowClass);
        parent = CreateWindowExW(0, L"PictureDragTestWindow", L"drag", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 200,
                                 nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        ASSERT_NE(parent, nullptr);
        clearControlRegistry();
        registerMainWindow(parent);
        for (int k = 0; k < 2; ++k) {
            boxes[k] = createPictureBox(parent, 100 + k, RECT{10 + 180 * k, 10, 170 + 180 * k, 150});
            ControlDescription description;
            description.name = names[k];
            description.kind = ControlKind::PictureBox;
            registerControl(boxes[k], description);
            setPictureBoxPicture(boxes[k],
                                 testing::encodePicture(testing::solidPicture(40, 30, 0xFF3080C0), kPngFormatText));
        }
        detachAllPictureDrags();
        attachPictureDrag({names[0], names[1]}, recordDrop);
        drops.clear();
    }
    void TearDown() override {
        detachAllPictureDrags();
        if (IsWindow(parent)) DestroyWindow(parent);
        clearControlRegistry();
    }

    static LPARAM pointIn(HWND box, POINT screen) {
        ScreenToClient(box, &screen);
        return MAKELPARAM(static_cast<short>(screen.x), static_cast<short>(screen.y));
    }
    static POINT centreOf(HWND box) {
        RECT place{};
        GetWindowRect(box, &place);
        return {(place.left + place.right) / 2, (place.top + place.bottom) / 2};
    }
    // Presses on the first box and drags the picture over the second, which is
    // then framed as the target.
    void pressAndDragOver() {
        SendMessageW(boxes[0], WM_LBUTTONDOWN, MK_LBUTTON, pointIn(boxes[0], centreOf(boxes[0])));
        SendMessageW(boxes[0], WM_MOUSEMOVE, MK_LBUTTON, pointIn(boxes[0], centreOf(boxes[1])));
    }
    void releaseOverSecond() { SendMessageW(boxes[0], WM_LBUTTONUP, 0, pointIn(boxes[0], centreOf(boxes[1]))); }

public:
    HWND parent = nullptr;
    HWND boxes[2] = {};
    const std::string names[2] = {"甲框", "乙框"};
};

TEST_F(PictureDrag, LettingGoOverTheOtherBoxDrops) {
    pressAndDragOver();
    EXPECT_EQ(GetCapture(), boxes[0]);
    EXPECT_TRUE(isPictureDropTarget(boxes[1]));
    releaseOverSecond();
    EXPECT_EQ(drops, std::vector<std::string>{"甲框>乙框"});
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_FALSE(isPictureDropTarget(boxes[1]));
}

// Each way out ends the gesture at once: the mouse is let go, the frame goes,
// and the button coming up over the other box afterwards drops nothing.
TEST_F(PictureDrag, EveryOtherWayOutLetsGoOfTheMouseAndDropsNothing) {
    struct Case {
        const char* what;
        std::function<void(PictureDrag&)> end;
    };
    const Case cases[] = {
        {"Escape",
         [](PictureDrag&) {
             MSG escape{};
             escape.hwnd = GetFocus();
             escape.message = WM_KEYDOWN;
             escape.wParam = VK_ESCAPE;
             EXPECT_TRUE(cancelPictureDragOnEscape(escape));
             // With no gesture, Escape is left to the window.
             EXPECT_FALSE(cancelPictureDragOnEscape(escape));
         }},
        {"detached", [](PictureDrag&) { detachAllPictureDrags(); }},
        {"another window takes the mouse", [](PictureDrag& test) { SetCapture(test.parent); }},
        {"the source box destroyed", [](PictureDrag& test) { DestroyWindow(test.boxes[0]); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        pressAndDragOver();
        ASSERT_EQ(GetCapture(), boxes[0]);
        c.end(*this);
        if (GetCapture() == parent) ReleaseCapture();
        EXPECT_EQ(GetCapture(), nullptr);
        EXPECT_FALSE(isPictureDropTarget(boxes[1]));
        if (IsWindow(boxes[0])) releaseOverSecond();
        EXPECT_TRUE(drops.empty());
        // A key other than Escape, with no gesture, is not the drag's.
        MSG key{};
        key.message = WM_KEYDOWN;
        key.wParam = VK_RETURN;
        EXPECT_FALSE(cancelPictureDragOnEscape(key));
    }
}

// The target box going away mid-gesture loses its frame; letting go over
// where it was drops nothing.
TEST_F(PictureDrag, ATargetDestroyedMidGestureIsNoTarget) {
    pressAndDragOver();
    ASSERT_TRUE(isPictureDropTarget(boxes[1]));
    const POINT where = centreOf(boxes[1]);
    const HWND gone = boxes[1];
    DestroyWindow(gone);
    EXPECT_FALSE(isPictureDropTarget(gone));
    SendMessageW(boxes[0], WM_LBUTTONUP, 0, pointIn(boxes[0], where));
    EXPECT_TRUE(drops.empty());
    EXPECT_EQ(GetCapture(), nullptr);
}

}  // namespace
}  // namespace pixmora::host
