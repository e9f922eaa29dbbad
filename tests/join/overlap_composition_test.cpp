// Screenshots of a long page, taken as a designer scrolls, joined with the
// overlaps removed: the result is the page itself, once, under one header and
// above one footer. Checked on the pixels of the encoded files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "imaging/guid_text.h"
#include "join/join_composition.h"
#include "tests/support/composition_support.h"
#include "tests/support/screenshot_pages.h"
#include "tests/support/test_pictures.h"

namespace pixmora {
namespace {

using testing::Picture;

constexpr std::uint32_t kBarWindowsColour = 0x00C0FF;  // 0x00BBGGRR: orange
constexpr std::uint32_t kBar = 0xFFFFC000;

class OverlapComposition : public testing::PictureFolderTest {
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
        settings.colour = kBarWindowsColour;
        return settings;
    }

    static Picture composed(const JoinSettings& settings, ComposedPicture* result = nullptr) {
        ComposedPicture picture = composeJoin(settings);
        EXPECT_EQ(picture.problem, ComposeProblem::none);
        const testing::DecodedPicture decoded = testing::decodePicture(picture.bytes);
        EXPECT_TRUE(decoded.loaded);
        if (result) *result = std::move(picture);
        return decoded.picture;
    }
};

void expectSamePixels(const Picture& actual, const Picture& expected) {
    ASSERT_EQ(actual.width, expected.width);
    ASSERT_EQ(actual.height, expected.height);
    for (int y = 0; y < expected.height; ++y)
        for (int x = 0; x < expected.width; ++x)
            if (actual.at(x, y) != expected.at(x, y)) {
                ADD_FAILURE() << "first different pixel at (" << x << ", " << y << ")";
                return;
            }
}

struct PageCase {
    const char* name;
    testing::PageShape page;
    std::vector<int> steps;
};

const std::vector<PageCase>& pageCases() {
    static const std::vector<PageCase> cases = {
        {"a chat", {240, 1500, 3}, {210, 170, 250, 120}},
        {"long blank stretches", {240, 1500, 5, 70, 90}, {150, 200, 180, 240}},
        {"the same lines again farther apart than a screen", {240, 1500, 7, 0, 0, 400}, {230, 230, 230, 230}},
    };
    return cases;
}

TEST_F(OverlapComposition, PngScreensComeBackAsThePageStackedAndSideBySide) {
    const testing::ScreenShape screen;
    for (const PageCase& c : pageCases()) {
        SCOPED_TRACE(c.name);
        const Picture page = testing::longPage(c.page);
        const std::vector<int> offsets = testing::offsetsOf(c.steps);
        const std::vector<Picture> screens = testing::screensOf(page, screen, offsets);
        expectSamePixels(composed(settingsFor(writeScreens(screens, kPngFormatText), true)),
                         testing::stitchedPage(page, screen, offsets));

        std::vector<Picture> sideways;
        for (const Picture& shot : screens) sideways.push_back(testing::transposed(shot));
        expectSamePixels(composed(settingsFor(writeScreens(sideways, kPngFormatText, "wide"), false)),
                         testing::transposed(testing::stitchedPage(page, screen, offsets)));
    }
}

TEST_F(OverlapComposition, JpegScreensComeBackAsThePageWithinTheEncodersErrors) {
    const testing::ScreenShape screen;
    const PageCase& chat = pageCases().front();
    const Picture page = testing::longPage(chat.page);
    const std::vector<int> offsets = testing::offsetsOf(chat.steps);
    ComposedPicture result;
    const Picture stitched =
        composed(settingsFor(writeScreens(testing::screensOf(page, screen, offsets), kJpegFormatText), true), &result);
    EXPECT_TRUE(result.seamsWithoutOverlap.empty());
    const Picture expected = testing::stitchedPage(page, screen, offsets);
    ASSERT_EQ(stitched.width, expected.width);
    ASSERT_EQ(stitched.height, expected.height);
    // Row by row, the picture's lightness is that of the page within two
    // JPEG encodings' errors (the screens' and the join's), and no row of the
    // page a few rows away is nearer: every row is in its place.
    const auto lightness = [](std::uint32_t argb) {
        return static_cast<int>((((argb >> 16) & 0xFF) * 77 + ((argb >> 8) & 0xFF) * 151 + (argb & 0xFF) * 28) >> 8);
    };
    const auto distance = [&](int y, int pageRow) {
        long total = 0;
        for (int x = 0; x < expected.width; ++x)
            total += std::abs(lightness(stitched.at(x, y)) - lightness(expected.at(x, pageRow)));
        return total / expected.width;
    };
    for (int y = 0; y < expected.height; ++y) {
        const long own = distance(y, y);
        ASSERT_LE(own, 20) << "row " << y;
        for (int other = std::max(0, y - 3); other <= std::min(expected.height - 1, y + 3); ++other)
            ASSERT_LE(own, distance(y, other) + 2) << "row " << y << " is nearer row " << other;
    }
}

TEST_F(OverlapComposition, TwentyScreensOfAPageComeBackWhole) {
    const testing::ScreenShape screen{30, 20, 150};
    const Picture page = testing::longPage({200, 2400, 11});
    const std::vector<int> offsets = testing::offsetsOf(std::vector<int>(19, 90));
    const std::vector<Picture> screens = testing::screensOf(page, screen, offsets);
    expectSamePixels(composed(settingsFor(writeScreens(screens, kPngFormatText), true)),
                     testing::stitchedPage(page, screen, offsets));
}

TEST_F(OverlapComposition, ScreensApartAreJoinedAsTheyAreWithDividersAndTheSeamIsNamed) {
    const testing::ScreenShape screen;
    const Picture page = testing::longPage({240, 1500, 3});
    // The second and third screens overlap; the first and second do not.
    const std::vector<Picture> screens = testing::screensOf(page, screen, {0, 400, 600});
    ComposedPicture result;
    const Picture joined = composed(settingsFor(writeScreens(screens, kPngFormatText), true, 4), &result);
    EXPECT_EQ(result.seamsWithoutOverlap, std::vector<std::size_t>{0});
    EXPECT_EQ(overlapNotFoundText(result.seamsWithoutOverlap), "第1张和第2张之间没有找到重叠");
    const int whole = screen.headerRows + screen.pageRows + screen.footerRows;
    // The first screen whole, a divider, then the second and third as one
    // picture: the second's content and the third's rows after the overlap.
    ASSERT_EQ(joined.height, whole + screen.headerRows + 200 + screen.pageRows + screen.footerRows);
    EXPECT_EQ(joined.at(joined.width / 2, whole - 1), kBar);
    EXPECT_EQ(joined.at(joined.width / 2, whole), kBar);
    EXPECT_EQ(joined.at(3, whole - 3), screens[0].at(3, whole - 3));
    // Edge bars along the bottom and the right; no divider inside the
    // stitched part.
    EXPECT_EQ(joined.at(joined.width / 2, joined.height - 1), kBar);
    EXPECT_EQ(joined.at(joined.width - 1, 10), kBar);
    const Picture expectedTail = testing::stitchedPage(page, screen, {400, 600});
    for (int y = 2; y < expectedTail.height - 4; ++y)
        ASSERT_EQ(joined.at(10, whole + y), expectedTail.at(10, y)) << "row " << y;
}

TEST_F(OverlapComposition, PicturesOfAnotherWidthKeepTheirProportions) {
    const testing::ScreenShape screen;
    const Picture page = testing::longPage({240, 1500, 3});
    std::vector<Picture> screens = testing::screensOf(page, screen, {0, 200});
    const Picture narrow = testing::solidPicture(120, 50, 0xFF3366CC);
    std::vector<std::string> paths = writeScreens(screens, kPngFormatText);
    paths.push_back(write("narrow.png", narrow, kPngFormatText));
    ComposedPicture result;
    const Picture joined = composed(settingsFor(paths, true), &result);
    EXPECT_EQ(result.seamsWithoutOverlap, std::vector<std::size_t>{1});
    EXPECT_EQ(overlapNotFoundText({1, 3}), "第2张和第3张、第4张和第5张之间没有找到重叠");
    const Picture stitched = testing::stitchedPage(page, screen, {0, 200});
    // The narrow picture scaled to the width, its proportions kept.
    ASSERT_EQ(joined.height, stitched.height + 100);
    EXPECT_EQ(joined.at(5, stitched.height + 50), 0xFF3366CCu);
    EXPECT_EQ(joined.at(200, stitched.height - 1), stitched.at(200, stitched.height - 1));
}

TEST_F(OverlapComposition, OneScreenAloneIsItself) {
    const Picture page = testing::longPage({240, 1500, 3});
    const std::vector<Picture> screens = testing::screensOf(page, {}, {100});
    expectSamePixels(composed(settingsFor(writeScreens(screens, kPngFormatText), true)), screens[0]);
}

}  // namespace
}  // namespace pixmora
