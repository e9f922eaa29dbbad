// "田字拼" and "保持比例" used through the real window: drops, the radio
// button, the check box, regenerate and save.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/window/control_access.h"
#include "imaging/guid_text.h"
#include "tests/support/test_pictures.h"
#include "tests/support/window_flow.h"
#include "ui/main_window_controls.h"

namespace pixmora {
namespace {

using testing::decodePictureFile;
using testing::textPath;

constexpr std::uint32_t kRed = 0xFFFF0000;
constexpr std::uint32_t kGreen = 0xFF00FF00;
constexpr std::uint32_t kBlue = 0xFF0000FF;
// No test here sets the bar colour, and bars and empty cells are checked as kWhite.
constexpr std::uint32_t kWhite = 0xFFFFFFFF;

class ArrangedJoinTab : public testing::WindowFlowTest {
protected:
    // Saves to a fresh file in the test's folder and gives its decoded picture.
    testing::Picture save() {
        // The window is pointed at the test's folder before it is asked for an output path; the
        // path it writes into the output box is the one saved and read back.
        chooseFolder(testing::pathText(folder.path()));
        click(ui::kJoinChooseOutput);
        const std::string path = host::readText(ui::kJoinOutputBox);
        // Cleared so the check below sees only the message from this save.
        messages.clear();
        click(ui::kJoinSave);
        // Exactly one message, the saved-to notice naming that path.
        EXPECT_EQ(messages, std::vector<std::string>{"文件已保存到" + path});
        const auto saved = decodePictureFile(textPath(path));
        EXPECT_TRUE(saved.loaded);
        EXPECT_EQ(saved.format, kPngFormatText);
        return saved.picture;
    }
};

TEST_F(ArrangedJoinTab, TheGridRadioPutsThreePicturesTwoOnTopOneBelow) {
    dropOn(ui::kSlotPictures[0], {picture("red.png", 40, 30, kRed)});
    dropOn(ui::kSlotPictures[1], {picture("green.png", 20, 30, kGreen)});
    dropOn(ui::kSlotPictures[2], {picture("blue.png", 40, 10, kBlue)});
    host::writeText(ui::kThicknessBox, "2");
    click(ui::kGrid);
    EXPECT_EQ(host::readTickState(ui::kGrid), 1);
    EXPECT_EQ(host::readTickState(ui::kSideBySide), 0);
    EXPECT_EQ(host::readTickState(ui::kStacked), 0);
    // As the other settings, it takes effect on regenerate.
    EXPECT_EQ(shown(ui::kJoinPreview)->width, 120);
    click(ui::kJoinRegenerate);
    ASSERT_TRUE(shown(ui::kJoinPreview));
    // A grid of 2 x 2 cells of 40 x 30 gives 80 x 60, and the bars 2 thick cover column 39 at x =
    // 40 and row 29 at y = 30.
    EXPECT_EQ(shown(ui::kJoinPreview)->width, 80);
    EXPECT_EQ(shown(ui::kJoinPreview)->height, 60);
    const testing::Picture saved = save();
    ASSERT_EQ(saved.width, 80);
    ASSERT_EQ(saved.height, 60);
    EXPECT_EQ(saved.at(10, 10), kRed);
    EXPECT_EQ(saved.at(39, 10), kWhite);
    EXPECT_EQ(saved.at(60, 15), kGreen);  // stretched to the cell
    EXPECT_EQ(saved.at(20, 29), kWhite);
    EXPECT_EQ(saved.at(20, 45), kBlue);
    EXPECT_EQ(saved.at(60, 45), kWhite);  // the empty cell, in the bar colour
    EXPECT_EQ(saved.at(79, 59), kWhite);  // edge bars
}

TEST_F(ArrangedJoinTab, KeepProportionsScalesEachPictureToTheTallestAndUntickedStretchesAsBefore) {
    dropOn(ui::kSlotPictures[0], {picture("red.png", 40, 30, kRed)});
    dropOn(ui::kSlotPictures[1], {picture("green.png", 20, 60, kGreen)});
    host::writeTickState(ui::kBorderToggle, false);
    // Thickness 0 and no border keep bars out of the widths.
    host::writeText(ui::kThicknessBox, "0");
    click(ui::kKeepProportions);
    EXPECT_EQ(host::readTickState(ui::kKeepProportions), 1);
    click(ui::kJoinRegenerate);
    // Kept: the 40 x 30 red at the tallest height 60 becomes 80 x 60, beside the 20 x 60 green,
    // 100 across in all.
    EXPECT_EQ(shown(ui::kJoinPreview)->width, 100);
    EXPECT_EQ(shown(ui::kJoinPreview)->height, 60);
    const testing::Picture kept = save();
    ASSERT_EQ(kept.width, 100);
    EXPECT_EQ(kept.at(0, 0), kRed);
    EXPECT_EQ(kept.at(79, 59), kRed);
    EXPECT_EQ(kept.at(80, 0), kGreen);

    click(ui::kKeepProportions);
    EXPECT_EQ(host::readTickState(ui::kKeepProportions), 0);
    click(ui::kJoinRegenerate);
    // Unticked, both are stretched into cells 40 across, so the green starts at column 40.
    EXPECT_EQ(shown(ui::kJoinPreview)->width, 80);
    const testing::Picture stretched = save();
    ASSERT_EQ(stretched.width, 80);
    EXPECT_EQ(stretched.at(39, 59), kRed);
    EXPECT_EQ(stretched.at(40, 0), kGreen);
}

TEST_F(ArrangedJoinTab, GridWithKeptProportionsCentresEachPictureInItsCell) {
    dropOn(ui::kSlotPictures[0], {picture("red.png", 40, 30, kRed)});
    dropOn(ui::kSlotPictures[1], {picture("green.png", 20, 60, kGreen)});
    host::writeTickState(ui::kBorderToggle, false);
    host::writeText(ui::kThicknessBox, "0");
    click(ui::kGrid);
    click(ui::kKeepProportions);
    click(ui::kJoinRegenerate);
    // Cells of 40 x 60; the red picture fills the cell's width, 30 high, 15 from the top.
    const testing::Picture saved = save();
    // A 2 x 2 grid of 40 x 60 cells makes 80 x 120, even though only two pictures are dropped.
    ASSERT_EQ(saved.width, 80);
    ASSERT_EQ(saved.height, 120);
    EXPECT_EQ(saved.at(20, 14), kWhite);
    EXPECT_EQ(saved.at(20, 15), kRed);
    EXPECT_EQ(saved.at(20, 44), kRed);
    EXPECT_EQ(saved.at(20, 45), kWhite);
    // The 20 x 60 green fills the height of its 40 x 60 cell and is centred across it, (40 - 20) /
    // 2 = 10 in, covering columns 50 to 69.
    EXPECT_EQ(saved.at(49, 30), kWhite);
    EXPECT_EQ(saved.at(50, 30), kGreen);
    EXPECT_EQ(saved.at(69, 30), kGreen);
    EXPECT_EQ(saved.at(70, 30), kWhite);
    EXPECT_EQ(saved.at(40, 90), kWhite);  // the two empty cells below
}

}  // namespace
}  // namespace pixmora
