// Times the overlap search on phone screenshots of 1080 x 2400 (ten unless
// told: a long page scrolled by varying steps, a status bar whose clock
// changes, a title bar, an input bar, a scroll indicator and a floating
// button), as PNG and as JPEG: decoding, reading the pixels, the search
// itself (furniture, shifts), and the whole composition with encoding.
// Prints each figure in seconds, the median of the runs.
//
//   pixmora-overlap-bench FOLDER [RUNS [SCREENSHOTS]]
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "base/text_conversion.h"
#include "imaging/guid_text.h"
#include "state/startup.h"
#include "join/join_composition.h"
#include "join/stitch_plan.h"
#include "join/scan_lines.h"
#include "tests/support/screenshot_pages.h"
#include "tests/support/temporary_folder.h"

using namespace pixmora;

namespace {

using Clock = std::chrono::steady_clock;

// Gives the time elapsed since start on the steady clock, in seconds.
double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// Takes a copy so it can sort it. An odd count gives the middle value; an even count gives the
// upper of the two middle ones (four runs give the third smallest). Every caller passes at least
// one run, so the vector is never empty.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

std::vector<std::string> writeScreens(const std::string& folder, const char* format, const char* ending, int count) {
    const testing::ScreenShape screen{180, 150, 2070, true, true, true};
    std::vector<int> steps;
    // Makes count - 1 scroll steps cycling through nine sizes: 1100, 1197 and so on up to 1876 at
    // k = 8, then 1100 again at k = 9.
    for (int k = 0; k + 1 < count; ++k) steps.push_back(1100 + 97 * (k % 9));
    int length = 2070;
    // The page length is 2070 plus every step; with count 3 the steps are 1100 and 1197, giving
    // 4367 rows.
    for (const int step : steps) length += step;
    const testing::Picture page = testing::longPage({1080, length, 42});
    std::vector<std::string> paths;
    int k = 0;
    for (const testing::Picture& shot : testing::screensOf(page, screen, testing::offsetsOf(steps))) {
        // The files are numbered from 1 inside the folder: shot1.png, shot2.png and so on.
        paths.push_back(folder + "\\shot" + std::to_string(++k) + ending);
        testing::writePicture(testing::textPath(paths.back()), shot, format);
    }
    return paths;
}

void timeFormat(const std::string& folder, const char* name, const char* format, const char* ending, int runs,
                int count) {
    const std::vector<std::string> paths = writeScreens(folder, format, ending, count);
    std::vector<double> decode, lines, search, compose;
    std::size_t notFound = 0;
    for (int run = 0; run < runs; ++run) {
        auto start = Clock::now();
        // The pictures are decoded again in every run, so each timing includes a whole decode.
        DecodedPictures pictures = decodePictures({paths.begin(), paths.end()});
        decode.push_back(secondsSince(start));
        start = Clock::now();
        const PictureScanLines read(pictures, true);
        lines.push_back(secondsSince(start));
        start = Clock::now();
        const StitchPlan plan = planStitching(read.lines(), true);
        search.push_back(secondsSince(start));
        // Only the last run's count of unstitched seams is kept for printing.
        notFound = plan.notStitched.size();

        JoinSettings settings;
        for (std::size_t k = 0; k < paths.size(); ++k)
            k < 4 ? void(settings.slotPaths[k] = paths[k]) : settings.morePaths.push_back(paths[k]);
        settings.count = 4;
        settings.stacked = true;
        settings.removeOverlap = true;
        start = Clock::now();
        const ComposedPicture composed = composeJoin(settings);
        compose.push_back(secondsSince(start));
        if (composed.problem != ComposeProblem::none)
            std::printf("%s: no picture: %s\n", name, composeProblemText(composed.problem).c_str());
    }
    std::printf("%s, %d screenshots of 1080 x 2400 (%zu seams without overlap):\n", name, count, notFound);
    // The matching figure is the sum of the two medians, not the median of per-run sums.
    std::printf("  decode %.3f s, read lines %.3f s, search %.3f s (matching: %.3f s); whole join %.3f s\n",
                median(decode), median(lines), median(search), median(lines) + median(search), median(compose));
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: pixmora-overlap-bench FOLDER [RUNS]\n");
        return 2;
    }
    const std::string folder = wideToText(argv[1]);
    // An unreadable RUNS reads as 0 and becomes one run; without RUNS, five runs are made.
    const int runs = argc > 2 ? std::max(1, _wtoi(argv[2])) : 5;
    // The screenshot count is kept between 2 and 64; without it, ten screenshots are made.
    const int count = argc > 3 ? std::clamp(_wtoi(argv[3]), 2, 64) : 10;
    // GDI+ is started before any picture is written or decoded; if it cannot start, the bench ends
    // with 1.
    if (!startGdiplus()) return 1;
    timeFormat(folder, "PNG", kPngFormatText, ".png", runs, count);
    timeFormat(folder, "JPEG", kJpegFormatText, ".jpg", runs, count);
    return 0;
}
