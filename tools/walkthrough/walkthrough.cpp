// Drives the real main window the way a designer uses it, for the README's
// pictures: drops pictures on their boxes (as the shell does, with the pointer
// over the box), changes settings, chooses a folder and saves, then keeps the
// window open until it is closed. The folder dialog and the message box are
// answered here instead of by a person; what they would show is printed. The
// split is saved both as one picture and as its tiles. "grid" joins the four
// pictures as "田字拼" with "保持比例" ticked; "overlap" stacks screenshots
// with "去除重叠" ticked.
//
//   pixmora-walkthrough join FOLDER PICTURE1 PICTURE2 PICTURE3 PICTURE4
//   pixmora-walkthrough grid FOLDER PICTURE1 PICTURE2 PICTURE3 PICTURE4
//   pixmora-walkthrough overlap FOLDER SCREENSHOT1 [SCREENSHOT2 [SCREENSHOT3 [SCREENSHOT4]]]
//   pixmora-walkthrough split FOLDER PICTURE
#include <windows.h>

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/core/window_pages.h"
#include "host/window/control_access.h"
#include "host/window/main_window.h"
#include "host/window/message_loop.h"
#include "base/text_conversion.h"
#include "app/entry_sequence.h"
#include "app/main_window_layout.h"
#include "tests/support/drop_files.h"
#include "ui/main_window_controls.h"

using namespace pixmora;

namespace {

void dropOn(HWND window, std::string_view box, const std::string& path) {
    RECT place{};
    GetWindowRect(host::controlHandle(box), &place);
    SetCursorPos((place.left + place.right) / 2, (place.top + place.bottom) / 2);
    host::processPendingMessages();
    SendMessageW(window, WM_DROPFILES, reinterpret_cast<WPARAM>(testing::makeDrop({toWideText(path)})), 0);
    host::processPendingMessages();
}

void click(std::string_view button) {
    SendMessageW(host::controlHandle(button), BM_CLICK, 0, 0);
    host::processPendingMessages();
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.push_back(wideToText(argv[i]));
    const bool grid = args.size() == 6 && args[0] == "grid";
    const bool overlap = args.size() >= 3 && args.size() <= 6 && args[0] == "overlap";
    const bool join = grid || overlap || (args.size() == 6 && args[0] == "join");
    const bool split = args.size() == 3 && args[0] == "split";
    if (!join && !split) {
        std::fprintf(stderr,
                     "usage: pixmora-walkthrough join|grid FOLDER P1 P2 P3 P4 | overlap FOLDER S1 [S2 [S3 [S4]]] | "
                     "split FOLDER PICTURE\n");
        return 2;
    }
    HWND window = startProgram();
    SetForegroundWindow(window);
    host::processPendingMessages();
    const std::string folder = args[1];
    host::setFolderDialogHook([&](HWND, const std::string&) { return folder; });
    host::setMessageBoxHook([](const std::string& title, const std::string& text, UINT) {
        std::printf("[%s] %s\n", title.c_str(), text.c_str());
        std::fflush(stdout);
    });

    if (join) {
        host::writeText(ui::kThicknessBox, "6");
        host::writeColour(ui::kColourPicker, RGB(255, 255, 255));
        if (overlap) {
            click(ui::kStacked);
            click(ui::kRemoveOverlap);
        }
        for (std::size_t slot = 0; slot + 2 < args.size(); ++slot)
            dropOn(window, ui::kSlotPictures[slot], args[2 + slot]);
        if (grid) {
            click(ui::kGrid);
            click(ui::kKeepProportions);
            click(ui::kJoinRegenerate);
        }
        click(ui::kJoinChooseOutput);
        click(ui::kJoinSave);
    } else {
        host::selectPage(kSplitPage);
        host::processPendingMessages();
        host::writeText(ui::kRowCountBox, "3");
        host::writeText(ui::kColumnCountBox, "3");
        host::writeText(ui::kThicknessBox, "8");
        host::writeColour(ui::kColourPicker, RGB(255, 214, 0));
        dropOn(window, ui::kSplitSourcePicture, args[2]);
        click(ui::kSplitChooseOutput);
        click(ui::kSplitSave);
        // And the picture cut into its nine tiles, beside the saved picture.
        click(ui::kSplitSaveTiles);
    }
    SetCursorPos(0, 0);
    std::printf("ready\n");
    std::fflush(stdout);
    host::runMessageLoop();
    return 0;
}
