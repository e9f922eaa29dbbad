// The split tab used through the real window: a drop, the settings, clearing and saving.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "host/window/control_access.h"
#include "imaging/guid_text.h"
#include "state/app_globals.h"
#include "app/main_window_layout.h"
#include "tests/support/main_window_fixture.h"
#include "tests/support/reference_composition.h"
#include "tests/support/test_pictures.h"
#include "tests/support/window_flow.h"
#include "ui/main_window_controls.h"

namespace pixmora {
namespace {

using testing::textPath;

// Each test starts from the real main window with the split page shown, so controls are reached by
// their names as in use.
class SplitTab : public testing::WindowFlowTest {
protected:
    void SetUp() override {
        WindowFlowTest::SetUp();
        showPage(kSplitPage);
    }
};

TEST_F(SplitTab, ADropOnTheSourceBoxShowsTheGrid) {
    const std::string source = picture("photo.png", 60, 30, 0xFF000000);
    dropOn(ui::kSplitSourcePicture, {source});
    EXPECT_EQ(splitSourcePath.value_or(""), source);
    // The label shows the file name without folder or extension.
    EXPECT_EQ(host::readText(ui::kSplitSourceLabel), "photo");
    ASSERT_TRUE(shown(ui::kSplitPreview));
    // The preview is drawn at the source's own width of 60.
    EXPECT_EQ(shown(ui::kSplitPreview)->width, 60);
    // The join slot at the same place is untouched.
    EXPECT_FALSE(slotPath1);
}

// A PNG logo with a transparent background shows with its cut lines over the
// box's own background, never black, and the saved PNG keeps the transparency.
TEST_F(SplitTab, TheTransparentPartsOfTheSourceNeverShowBlack) {
    constexpr std::uint32_t kLogoColour = 0x2060C0;
    const std::string logo = folder.file("logo.png");
    // The logo has a transparent background and a half-transparent edge; logoPoints gives where
    // each kind of pixel lies at this size.
    testing::writePicture(textPath(logo), testing::logoPicture(128, 96, kLogoColour), kPngFormatText);
    host::writeText(ui::kRowCountBox, "2");
    host::writeText(ui::kColumnCountBox, "2");
    host::writeText(ui::kThicknessBox, "4");
    host::writeColour(ui::kColourPicker, RGB(255, 0, 0));
    // The settings are written before the drop, so the first preview already uses 2 by 2 bands
    // with lines of thickness 4.
    dropOn(ui::kSplitSourcePicture, {logo});
    const std::optional<RectI> drawn = shown(ui::kSplitPreview);
    ASSERT_TRUE(drawn);
    ASSERT_EQ(drawn->width, 128);
    HWND box = host::controlHandle(ui::kSplitPreview);
    const testing::LogoPoints at = testing::logoPoints(128, 96);
    // A fully transparent pixel shows the button face colour the box is painted with.
    EXPECT_EQ(testing::shownColour(box, drawn->x + at.clearX, drawn->y + at.clearY), GetSysColor(COLOR_BTNFACE));
    EXPECT_TRUE(testing::closeTo(testing::shownColour(box, drawn->x + at.halfX, drawn->y + at.halfY),
                                 testing::overBoxBackground(kLogoColour, testing::kLogoEdgeAlpha)));
    // The cut line across the transparent margin is opaque.
    EXPECT_TRUE(testing::closeTo(testing::shownColour(box, drawn->x + 4, drawn->y + 45), 0xFFFF0000));

    chooseFolder(testing::pathText(folder.path()));
    // The folder is chosen first so that this click puts a name in that folder into the output
    // box.
    click(ui::kSplitChooseOutput);
    // Read before the save, which puts a fresh name into the box.
    const std::string path = host::readText(ui::kSplitOutputBox);
    click(ui::kSplitSave);
    const auto saved = testing::decodePictureFile(textPath(path));
    ASSERT_TRUE(saved.loaded);
    EXPECT_EQ(saved.picture.at(at.clearX, at.clearY) >> 24, 0u);
    // Row 45 lies on the line at 96 / 2 - 4 = 44, which covers rows 44-47, so the saved pixel
    // there is opaque red while the clear point keeps alpha 0.
    EXPECT_EQ(saved.picture.at(4, 45), 0xFFFF0000u);
}

TEST_F(SplitTab, SavedFileHasTheLinesOfTheCurrentSettings) {
    dropOn(ui::kSplitSourcePicture, {picture("photo.png", 60, 30, 0xFF000000)});
    chooseFolder(testing::pathText(folder.path()));
    click(ui::kSplitChooseOutput);
    const std::string path = host::readText(ui::kSplitOutputBox);
    // rfind at position 0 tests that the path starts with the folder, a backslash and the fixed
    // name prefix.
    EXPECT_EQ(path.rfind(testing::pathText(folder.path()) + "\\分割图_", 0), 0u);
    host::writeText(ui::kRowCountBox, "3");
    host::writeText(ui::kColumnCountBox, "2");
    host::writeText(ui::kThicknessBox, "2");
    host::writeColour(ui::kColourPicker, RGB(255, 0, 0));
    // These settings change after the preview was drawn; the saved file must use them.
    host::writeTickState(ui::kBorderToggle, false);
    click(ui::kSplitSave);
    // One message, its fixed text followed by the path.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "文件已保存到" + path);
    const auto saved = testing::decodePictureFile(textPath(path));
    ASSERT_TRUE(saved.loaded);
    EXPECT_EQ(saved.format, kPngFormatText);
    // Lines end at their band boundaries: rows 8-9 and 18-19, columns 28-29.
    EXPECT_EQ(saved.picture.at(5, 8), 0xFFFF0000u);
    EXPECT_EQ(saved.picture.at(5, 19), 0xFFFF0000u);
    EXPECT_EQ(saved.picture.at(29, 3), 0xFFFF0000u);
    EXPECT_EQ(saved.picture.at(5, 10), 0xFF000000u);
    // Pixel (59, 29) is the last column and row; it stays black because the border toggle is off.
    EXPECT_EQ(saved.picture.at(59, 29), 0xFF000000u);  // no border
}

TEST_F(SplitTab, ClearForgetsTheSource) {
    dropOn(ui::kSplitSourcePicture, {picture("photo.png", 60, 30, 0xFF000000)});
    click(ui::kSplitClear);
    // Clearing restores the label's default text and empties the source box, the stored path and
    // the preview.
    EXPECT_EQ(host::readText(ui::kSplitSourceLabel), ui::kSplitSourceLabelDefault);
    EXPECT_FALSE(shown(ui::kSplitSourcePicture));
    EXPECT_FALSE(splitSourcePath);
    EXPECT_FALSE(shown(ui::kSplitPreview));
    // Regenerating with no source leaves the preview empty.
    click(ui::kSplitRegenerate);
    EXPECT_FALSE(shown(ui::kSplitPreview));
    chooseFolder(testing::pathText(folder.path()));
    click(ui::kSplitChooseOutput);
    click(ui::kSplitSave);
    ASSERT_EQ(messages.size(), 1u);
    // The save fails with a message that starts with the failure prefix, and no file appears under
    // the name in the output box.
    EXPECT_EQ(messages[0].rfind("保存失败：", 0), 0u);
    EXPECT_FALSE(std::filesystem::exists(textPath(host::readText(ui::kSplitOutputBox))));
}

// What the picture box shows, pixel by pixel.
std::vector<COLORREF> shownPixels(std::string_view pictureBox) {
    HWND box = host::controlHandle(pictureBox);
    // The repaint is forced to finish before sampling, so the pixels read are those of the current
    // state.
    RedrawWindow(box, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    RECT client;
    GetClientRect(box, &client);
    std::vector<COLORREF> pixels;
    HDC dc = GetDC(box);
    // Every third pixel in each direction, read from the box's client area.
    for (int y = 0; y < client.bottom; y += 3)
        for (int x = 0; x < client.right; x += 3) pixels.push_back(GetPixel(dc, x, y));
    ReleaseDC(box, dc);
    return pixels;
}

TEST_F(SplitTab, SaveRefusesThePlaceholderAndACancelledChoice) {
    dropOn(ui::kSplitSourcePicture, {picture("photo.png", 60, 30, 0xFF000000)});
    const std::vector<COLORREF> before = shownPixels(ui::kSplitPreview);
    // New settings that a save would draw; a refused save draws nothing.
    host::writeText(ui::kRowCountBox, "3");
    host::writeColour(ui::kColourPicker, RGB(255, 0, 0));
    // This save comes before any output was chosen, so the box still holds its placeholder and the
    // save is refused.
    click(ui::kSplitSave);
    // The dialog is answered with no folder, so the next save is refused for the same reason.
    chooseFolder("");
    click(ui::kSplitChooseOutput);
    click(ui::kSplitSave);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0], "请选择正确的保存路径");
    EXPECT_EQ(messages[1], "请选择正确的保存路径");
    // Neither refused save redrew the preview, though new rows and colour were written.
    EXPECT_EQ(shownPixels(ui::kSplitPreview), before);
    // Only the dropped picture is in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

TEST_F(SplitTab, ASecondSaveMakesASecondFile) {
    dropOn(ui::kSplitSourcePicture, {picture("photo.png", 60, 30, 0xFF000000)});
    chooseFolder(testing::pathText(folder.path()));
    click(ui::kSplitChooseOutput);
    const std::string path = host::readText(ui::kSplitOutputBox);
    click(ui::kSplitSave);
    // With the starting settings one white line of thickness 1 runs along the right edge, column
    // 59.
    ASSERT_EQ(testing::decodePictureFile(textPath(path)).picture.at(59, 10), 0xFFFFFFFFu);  // white edge line
    // The box has a fresh name in the same folder.
    const std::string next = host::readText(ui::kSplitOutputBox);
    // After a save the output box holds a new name, so the second save does not overwrite the
    // first file.
    EXPECT_NE(next, path);
    EXPECT_EQ(next.rfind(testing::pathText(folder.path()) + "\\分割图_", 0), 0u);
    // RGB(0, 0, 255) is blue, 0xFF0000FF in ARGB; the first file must keep its white line.
    host::writeColour(ui::kColourPicker, RGB(0, 0, 255));
    click(ui::kSplitSave);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1], "文件已保存到" + next);
    const auto saved = testing::decodePictureFile(textPath(next));
    ASSERT_TRUE(saved.loaded);
    EXPECT_EQ(saved.picture.at(59, 10), 0xFF0000FFu);
    EXPECT_EQ(testing::decodePictureFile(textPath(path)).picture.at(59, 10), 0xFFFFFFFFu);
    // The source and the two saved files, nothing left over.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 3);
    // No question was asked along the way.
    EXPECT_TRUE(questions.empty());
}

TEST_F(SplitTab, TheSavedFileIsTheStraightforwardCompositionOfTheFileOnDisk) {
    SplitSettings expected;
    // A noise JPEG of 61 x 40 at 300 dpi, sizes that do not divide evenly into 3 rows or 4
    // columns.
    expected.sourcePath = folder.file("photo.jpg");
    testing::writePicture(textPath(*expected.sourcePath), testing::withDpi(testing::noisePicture(61, 40, 4), 300),
                          kJpegFormatText);
    dropOn("图片框5", {*expected.sourcePath});
    host::writeText("横数量", "3");
    host::writeText("竖数量", "4");
    host::writeText("调节器", "3");
    host::writeColour("颜色选择", RGB(0, 200, 100));
    chooseFolder(testing::pathText(folder.path()));
    click("保存位1");
    const std::string path = host::readText("保存框1");
    click("保存1");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "文件已保存到" + path);
    expected.rows = 3;
    expected.columns = 4;
    expected.thickness = 3;
    expected.colour = RGB(0, 200, 100);
    // referenceSplit composes the expected file from the settings and the file on disk; border and
    // the other unset settings keep their defaults, and the saved file must equal it byte for
    // byte.
    const ByteArray reference = testing::referenceSplit(expected);
    ASSERT_FALSE(reference.empty());
    EXPECT_TRUE(testing::readWholeFile(textPath(path)) == reference);
    // The file keeps the source's resolution.
    EXPECT_NEAR(testing::decodePictureFile(textPath(path)).picture.dpi, 300, 0.01);
}

}  // namespace
}  // namespace pixmora
