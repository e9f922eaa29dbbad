#pragma once
// A test of joins that remove overlaps: screenshots written as files in a
// folder of the test's own, joined as the window and the command line join
// them, and the result decoded.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "imaging/guid_text.h"
#include "join/join_composition.h"
#include "tests/support/composition_support.h"
#include "tests/support/test_pictures.h"

namespace pixmora::testing {

inline constexpr std::uint32_t kStitchBarWindowsColour = 0x00C0FF;  // 0x00BBGGRR: orange

class StitchingTest : public PictureFolderTest {
protected:
    // Writes the screens as files of one format and gives their paths.
    std::vector<std::string> writeScreens(const std::vector<Picture>& screens, const char* format,
                                          const std::string& stem = "shot") {
        std::vector<std::string> paths;
        const std::string ending = format == std::string(kJpegFormatText) ? ".jpg" : ".png";
        for (std::size_t k = 0; k < screens.size(); ++k)
            paths.push_back(write(stem + std::to_string(k + 1) + ending, screens[k], format));
        return paths;
    }

    // The pictures stacked (or side by side) with the overlaps removed, bars of
    // `thickness` pixels; the first four in the slots, the rest after them.
    static JoinSettings settingsFor(const std::vector<std::string>& paths, bool stacked, double thickness = 0) {
        JoinSettings settings;
        for (std::size_t k = 0; k < paths.size(); ++k) {
            if (k < 4)
                settings.slotPaths[k] = paths[k];
            else
                settings.morePaths.push_back(paths[k]);
        }
        settings.count = static_cast<int>(std::min<std::size_t>(paths.size(), 4));
        settings.stacked = stacked;
        settings.removeOverlap = true;
        settings.thickness = thickness;
        settings.border = thickness > 0;
        settings.colour = kStitchBarWindowsColour;
        return settings;
    }

    static Picture composed(const JoinSettings& settings, ComposedPicture* result = nullptr) {
        ComposedPicture picture = composeJoin(settings);
        EXPECT_EQ(picture.problem, ComposeProblem::none);
        const DecodedPicture decoded = decodePicture(picture.bytes);
        EXPECT_TRUE(decoded.loaded);
        if (result) *result = std::move(picture);
        return decoded.picture;
    }
};

}  // namespace pixmora::testing
