// Times the real window the way a designer uses it with four large photos:
// each photo dropped onto its join slot (a drop as the shell makes it, with
// the pointer over the box) until its preview is on screen, 重新生成 after a
// setting change, and 保存 of that join until the confirmation. The folder
// dialog and the message box are answered here. Prints each time in seconds,
// run by run, then the medians and the process's peak memory.
//
//   pixmora-window-bench FOLDER PHOTO1 PHOTO2 PHOTO3 PHOTO4 [RUNS]
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/text_conversion.h"
#include "host/window/control_access.h"
#include "host/window/message_loop.h"
#include "app/entry_sequence.h"
#include "tests/support/drop_files.h"
#include "ui/main_window_controls.h"

using namespace pixmora;

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// Drops the file on the box and waits until the window has handled all it
// caused (the preview composed and painted, the thumbnail shown).
double timeDrop(HWND window, ui::ControlName box, const std::string& path) {
    RECT place{};
    GetWindowRect(host::controlHandle(box), &place);
    SetCursorPos((place.left + place.right) / 2, (place.top + place.bottom) / 2);
    host::processPendingMessages();
    const auto start = Clock::now();
    SendMessageW(window, WM_DROPFILES, reinterpret_cast<WPARAM>(testing::makeDrop({toWideText(path)})), 0);
    host::processPendingMessages();
    return secondsSince(start);
}

double timeClick(ui::ControlName button) {
    const auto start = Clock::now();
    SendMessageW(host::controlHandle(button), BM_CLICK, 0, 0);
    host::processPendingMessages();
    return secondsSince(start);
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.push_back(wideToText(argv[i]));
    if (args.size() != 5 && args.size() != 6) {
        std::fprintf(stderr, "usage: pixmora-window-bench FOLDER PHOTO1 PHOTO2 PHOTO3 PHOTO4 [RUNS]\n");
        return 2;
    }
    const int runs = args.size() == 6 ? std::max(1, std::atoi(args[5].c_str())) : 3;
    HWND window = startProgram();
    SetForegroundWindow(window);
    host::processPendingMessages();
    const std::string folder = args[0];
    std::string lastMessage;
    host::setFolderDialogHook([&](HWND, const std::string&) { return folder; });
    host::setMessageBoxHook([&](const std::string&, const std::string& text, UINT) { lastMessage = text; });

    const char* const names[] = {"drop 1", "drop 2", "drop 3", "drop 4", "regenerate", "save"};
    std::vector<std::vector<double>> times(6);
    bool allShown = true;
    for (int run = 1; run <= runs; ++run) {
        // Every run starts from empty slots, with no picture kept decoded.
        timeClick(ui::kJoinClear);
        host::writeText(ui::kThicknessBox, "4");
        for (int slot = 1; slot <= 4; ++slot) {
            times[static_cast<std::size_t>(slot - 1)].push_back(timeDrop(
                window, ui::kSlotPictures[static_cast<std::size_t>(slot - 1)], args[static_cast<std::size_t>(slot)]));
            allShown = allShown && host::pictureDrawnRectangle(ui::kJoinPreview).has_value();
        }
        host::writeText(ui::kThicknessBox, "6");
        times[4].push_back(timeClick(ui::kJoinRegenerate));
        timeClick(ui::kJoinChooseOutput);
        lastMessage.clear();
        times[5].push_back(timeClick(ui::kJoinSave));
        const bool saved = lastMessage.rfind("文件已保存到", 0) == 0;
        allShown = allShown && saved;
        std::printf("run %d:", run);
        for (std::size_t i = 0; i < times.size(); ++i) std::printf("  %s %.2f s", names[i], times[i].back());
        std::printf("%s\n", saved ? "" : "  (not saved)");
        std::fflush(stdout);
    }
    std::printf("median of %d:", runs);
    for (std::size_t i = 0; i < times.size(); ++i) std::printf("  %s %.2f s", names[i], median(times[i]));
    std::printf("\n");
    PROCESS_MEMORY_COUNTERS memory{};
    memory.cb = sizeof memory;
    if (GetProcessMemoryInfo(GetCurrentProcess(), &memory, sizeof memory))
        std::printf("peak memory: working set %.0f MiB, committed %.0f MiB\n", memory.PeakWorkingSetSize / 1048576.0,
                    memory.PeakPagefileUsage / 1048576.0);
    std::printf("%s\n", allShown ? "every drop showed its preview and every save was confirmed"
                                 : "a preview or a save went missing");
    DestroyWindow(window);
    return allShown ? 0 : 1;
}
