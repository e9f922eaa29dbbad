// The join tab used through the real window: drops, buttons, settings and saves.
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "host/core/busy_cursor.h"
#include "host/window/control_access.h"
#include "host/dialogs/failure_message.h"
#include "base/parallel.h"
#include "imaging/guid_text.h"
#include "join/join_handlers.h"
#include "state/app_globals.h"
#include "state/kept_pictures.h"
#include "tests/support/main_window_fixture.h"
#include "tests/support/reference_composition.h"
#include "tests/support/test_pictures.h"
#include "tests/support/window_flow.h"
#include "ui/main_window_controls.h"

namespace pixmora {
namespace {

using testing::decodePictureFile;
using testing::textPath;

// Fixture helpers for the join tests, built on the window flow fixture's drops, clicks and folder
// choice.
class JoinTab : public testing::WindowFlowTest {
protected:
    // Three pictures in slots 1 to 3, each 40 x 30 in its own colour.
    void dropThree() {
        // Tests that join these three expect a 120 x 30 row, or a 40 x 90 column when stacked.
        dropOn(ui::kSlotPictures[0], {picture("red.png", 40, 30, 0xFFFF0000)});
        dropOn(ui::kSlotPictures[1], {picture("green.png", 40, 30, 0xFF00FF00)});
        dropOn(ui::kSlotPictures[2], {picture("blue.png", 40, 30, 0xFF0000FF)});
    }
    // Answers the folder dialog with chosenFolder, clicks the choose button and returns the path
    // the output box then holds, a generated file name in that folder.
    std::string chooseOutput(const std::string& chosenFolder) {
        chooseFolder(chosenFolder);
        click(ui::kJoinChooseOutput);
        return host::readText(ui::kJoinOutputBox);
    }
};

TEST_F(JoinTab, DropsCountTheFilledSlotsAndShowThePreview) {
    // Before any drop no slot counts and there is no preview.
    EXPECT_EQ(joinCount, 0);
    EXPECT_FALSE(shown(ui::kJoinPreview));
    dropThree();
    EXPECT_EQ(joinCount, 3);
    ASSERT_TRUE(shown(ui::kJoinPreview));
    // Three 40 x 30 cells side by side, shown at natural size.
    EXPECT_EQ(shown(ui::kJoinPreview)->width, 120);
    EXPECT_EQ(shown(ui::kJoinPreview)->height, 30);
    // Slot 2's own picture box shows the dropped picture as well as the preview.
    EXPECT_TRUE(shown(ui::kSlotPictures[1]));
}

// A slot is filled by holding a file, whatever its label reads.
TEST_F(JoinTab, APictureNamedLikeTheDefaultLabelCounts) {
    dropOn(ui::kSlotPictures[0], {picture("first.png", 40, 30, 0xFFFF0000)});
    // The file name, less its extension, matches slot 2's default label text, so the label reads
    // the same after the drop.
    const std::string defaultNamed = std::string(ui::kSlotLabelDefaults[1]) + ".png";
    dropOn(ui::kSlotPictures[1], {picture(defaultNamed, 80, 60, 0xFF00FF00)});
    EXPECT_EQ(host::readText(ui::kSlotLabels[1]), ui::kSlotLabelDefaults[1]);
    EXPECT_EQ(joinCount, 2);
    // Two 80 x 60 cells, shown at half size.
    EXPECT_EQ(shown(ui::kJoinPreview)->width * 60, shown(ui::kJoinPreview)->height * 160);
    // Dropping the same file again on slot 3 counts as a third filled slot.
    dropOn(ui::kSlotPictures[2], {folder.file(defaultNamed)});
    EXPECT_EQ(joinCount, 3);
}

TEST_F(JoinTab, SlotTwoAloneIsTheJoin) {
    dropOn(ui::kSlotPictures[1], {picture("only.png", 40, 30, 0xFF00FF00)});
    // An empty slot 1 does not stop the join; one 40 x 30 picture gives a 40 x 30 preview.
    EXPECT_EQ(joinCount, 1);
    ASSERT_TRUE(shown(ui::kJoinPreview));
    EXPECT_EQ(shown(ui::kJoinPreview)->width, 40);
    EXPECT_EQ(shown(ui::kJoinPreview)->height, 30);
}

// Every pattern of filled and empty slots, in each arrangement, as saved: a
// row or column holds the filled slots in slot order and nothing for the
// empty ones; the grid keeps each slot in its cell, an empty one in the bar
// colour. Each slot has its own colour, so a picture left out or out of
// place shows.
TEST_F(JoinTab, EveryFilledSlotIsInTheSavedJoin) {
    // One colour per slot, plus the bar colour, which matches the picker value RGB(0x20, 0x20,
    // 0x20) set below with alpha 0xFF.
    constexpr std::uint32_t kColours[] = {0xFFD03020, 0xFF30A050, 0xFF2050C0, 0xFFE0B010};
    constexpr std::uint32_t kBarColour = 0xFF202020;
    std::vector<std::string> files;
    for (std::size_t slot = 0; slot < ui::kSlotCount; ++slot)
        files.push_back(picture("slot" + std::to_string(slot + 1) + ".png", 40, 30, kColours[slot]));
    const ui::ControlName arrangements[] = {ui::kSideBySide, ui::kStacked, ui::kGrid};
    for (ui::ControlName arrangement : arrangements) {
        // Bit i of pattern fills slot i + 1, so 0 to 15 covers every combination of four slots;
        // for example, pattern 5 fills slots 1 and 3.
        for (unsigned pattern = 0; pattern < 16; ++pattern) {
            SCOPED_TRACE(std::string(arrangement) + ", slots filled: " + std::to_string(pattern & 1) +
                         std::to_string(pattern >> 1 & 1) + std::to_string(pattern >> 2 & 1) +
                         std::to_string(pattern >> 3 & 1));
            // Restarts the fixture so each pattern starts from an empty tab.
            SetUp();
            // Thickness 0 and no border keep bars off every sampled pixel, so a cell's centre
            // shows only its picture or, for an empty grid cell, the bar colour.
            host::writeText(ui::kThicknessBox, "0");
            host::writeTickState(ui::kBorderToggle, false);
            host::writeColour(ui::kColourPicker, RGB(0x20, 0x20, 0x20));
            click(arrangement);
            std::vector<std::uint32_t> filled;
            for (std::size_t slot = 0; slot < ui::kSlotCount; ++slot) {
                if (!(pattern >> slot & 1)) continue;
                dropOn(ui::kSlotPictures[slot], {files[slot]});
                filled.push_back(kColours[slot]);
            }
            EXPECT_EQ(joinCount, static_cast<int>(filled.size()));
            const std::string path = chooseOutput(testing::pathText(folder.path()));
            click(ui::kJoinSave);
            // With nothing filled there is no preview, and the save writes no file.
            if (filled.empty()) {
                EXPECT_FALSE(shown(ui::kJoinPreview));
                EXPECT_FALSE(std::filesystem::exists(textPath(path)));
                continue;
            }
            // Exactly one confirmation, naming the saved path.
            ASSERT_EQ(messages, std::vector<std::string>{"文件已保存到" + path});
            const auto saved = decodePictureFile(textPath(path));
            ASSERT_TRUE(saved.loaded);
            const bool grid = arrangement == ui::kGrid;
            const bool stacked = arrangement == ui::kStacked;
            const int count = static_cast<int>(filled.size());
            // The grid is always 2 x 2 cells of 40 x 30, while a row or column grows with the
            // filled slots; three side by side give 120 x 30.
            ASSERT_EQ(saved.picture.width, grid ? 80 : stacked ? 40 : 40 * count);
            ASSERT_EQ(saved.picture.height, grid ? 60 : stacked ? 30 * count : 30);
            EXPECT_EQ(shown(ui::kJoinPreview)->width, saved.picture.width);
            for (int cell = 0; cell < (grid ? 4 : count); ++cell) {
                // Samples the centre of each 40 x 30 cell; grid cell 3 is column 0, row 1, so it
                // is read at (20, 45).
                const int x = (grid ? cell % 2 : stacked ? 0 : cell) * 40 + 20;
                const int y = (grid ? cell / 2 : stacked ? cell : 0) * 30 + 15;
                // A row or column packs the filled slots in order, so with slots 2 and 4 filled,
                // cell 1 holds slot 2's colour; the grid keeps each slot in its own position.
                const std::uint32_t expected = !grid                   ? filled[static_cast<std::size_t>(cell)]
                                               : (pattern >> cell & 1) ? kColours[cell]
                                                                       : kBarColour;
                EXPECT_EQ(saved.picture.at(x, y), expected) << "cell " << cell + 1;
            }
        }
    }
}

// Slot 1 empty: the first filled slot's picture gives the saved file its
// format and resolution.
TEST_F(JoinTab, WithSlotOneEmptyTheFirstFilledSlotGivesTheFormat) {
    // A 300 dpi JPEG goes in slot 2 and a PNG in slot 4, with slot 1 left empty.
    const std::string photo = folder.file("photo.jpg");
    testing::writePicture(textPath(photo), testing::withDpi(testing::solidPicture(40, 30, 0xFF8C6A4F), 300),
                          kJpegFormatText);
    dropOn(ui::kSlotPictures[1], {photo});
    dropOn(ui::kSlotPictures[3], {picture("logo.png", 40, 30, 0xFF2050C0)});
    const std::string path = chooseOutput(testing::pathText(folder.path()));
    click(ui::kJoinSave);
    ASSERT_EQ(messages, std::vector<std::string>{"文件已保存到" + path});
    const auto saved = decodePictureFile(textPath(path));
    ASSERT_TRUE(saved.loaded);
    // Two filled slots side by side make 80 x 30; format and resolution both come from slot 2's
    // JPEG.
    EXPECT_EQ(saved.format, kJpegFormatText);
    EXPECT_NEAR(saved.picture.dpi, 300, 0.01);
    EXPECT_EQ(saved.picture.width, 80);
    EXPECT_EQ(saved.picture.height, 30);
}

TEST_F(JoinTab, ClearEmptiesTheSlotsAndForgetsTheirPictures) {
    dropThree();
    // A larger picture in slot 4, so the later drop shows whether its size was forgotten.
    dropOn(ui::kSlotPictures[3], {picture("big.png", 100, 80, 0xFF000000)});
    click(ui::kJoinClear);
    for (std::size_t slot = 0; slot < ui::kSlotCount; ++slot) {
        EXPECT_EQ(host::readText(ui::kSlotLabels[slot]), ui::kSlotLabelDefaults[slot]);
        EXPECT_FALSE(shown(ui::kSlotPictures[slot]));
    }
    EXPECT_EQ(joinCount, 0);
    EXPECT_FALSE(shown(ui::kJoinPreview));
    // Each slot's remembered path is cleared, not just its box.
    EXPECT_FALSE(slotPath1 || slotPath2 || slotPath3 || slotPath4);
    // A new picture alone is not stretched to the forgotten 100 x 80 one.
    dropOn(ui::kSlotPictures[0], {picture("again.png", 40, 30, 0xFFFF0000)});
    EXPECT_EQ(shown(ui::kJoinPreview)->width, 40);
    EXPECT_EQ(shown(ui::kJoinPreview)->height, 30);
}

TEST_F(JoinTab, SettingsTakeEffectOnRegenerateOnly) {
    dropThree();
    // Ticking stacked alone leaves the 120-wide row in the preview until regenerate composes the
    // 40 x 90 column.
    host::writeTickState(ui::kStacked, true);
    host::writeTickState(ui::kSideBySide, false);
    EXPECT_EQ(shown(ui::kJoinPreview)->width, 120);
    click(ui::kJoinRegenerate);
    EXPECT_EQ(shown(ui::kJoinPreview)->width, 40);
    EXPECT_EQ(shown(ui::kJoinPreview)->height, 90);
}

TEST_F(JoinTab, OutputPathsFromTheChosenFolder) {
    const std::string chosen = testing::pathText(folder.path());
    const std::string first = chooseOutput(chosen);
    // The length is the folder, a separator, the fixed name prefix, six characters and the
    // four-character extension.
    ASSERT_EQ(first.size(), chosen.size() + std::string("\\拼接图_").size() + 6 + 4);
    EXPECT_EQ(first.substr(0, chosen.size() + std::string("\\拼接图_").size()), chosen + "\\拼接图_");
    EXPECT_EQ(first.substr(first.size() - 4), ".JPG");
    // The six characters before the extension are letters or digits.
    for (char c : first.substr(first.size() - 10, 6)) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c))) << c;
    // Choosing the same folder again gives a different name.
    EXPECT_NE(chooseOutput(chosen), first);
    // One separator between folder and name, whether or not the folder ends
    // in one (a drive root, a folder the dialog gives with its separator).
    EXPECT_EQ(chooseOutput("C:\\").substr(0, 3 + std::string("拼接图_").size()), "C:\\拼接图_");
    const std::string withSeparator = chooseOutput(chosen + "\\");
    EXPECT_EQ(withSeparator.substr(0, chosen.size() + std::string("\\拼接图_").size()), chosen + "\\拼接图_");
    EXPECT_EQ(withSeparator.size(), first.size());
}

TEST_F(JoinTab, SaveRefusesAPathThatWasNotChosen) {
    dropThree();
    const auto before = shown(ui::kJoinPreview);
    click(ui::kJoinSave);
    chooseOutput("");  // cancelled: the path begins with "\"
    EXPECT_EQ(host::readText(ui::kJoinOutputBox).substr(0, std::string("\\拼接图_").size()), "\\拼接图_");
    // Saves with the cancelled, folderless path.
    click(ui::kJoinSave);
    // Both saves give the same prompt: the one before choosing and the one after the cancelled
    // choice. Neither changes the preview.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0], "请选择正确的保存路径");
    EXPECT_EQ(messages[1], "请选择正确的保存路径");
    EXPECT_EQ(messageTitles[0], "提示");
    EXPECT_EQ(shown(ui::kJoinPreview)->width, before->width);
}

TEST_F(JoinTab, SaveWritesTheFileShowsItAndConfirms) {
    dropThree();
    const std::string path = chooseOutput(testing::pathText(folder.path()));
    // Stacked without regenerating: the save composes with the new setting.
    host::writeTickState(ui::kStacked, true);
    click(ui::kJoinSave);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "文件已保存到" + path);
    const auto saved = decodePictureFile(textPath(path));
    ASSERT_TRUE(saved.loaded);
    EXPECT_EQ(saved.format, kPngFormatText);  // slot 1's format, whatever the name says
    EXPECT_EQ(saved.picture.width, 40);
    EXPECT_EQ(saved.picture.height, 90);
    // y = 10 lies in cell 1 (rows 0 to 29) and y = 75 in cell 3 (rows 60 to 89) of the 40 x 90
    // column.
    EXPECT_EQ(saved.picture.at(20, 10), 0xFFFF0000u);
    EXPECT_EQ(saved.picture.at(20, 75), 0xFF0000FFu);
    EXPECT_EQ(shown(ui::kJoinPreview)->height, 90);
    // The box has a fresh name: a second save makes a new file and leaves
    // the first as it is.
    const std::string next = host::readText(ui::kJoinOutputBox);
    EXPECT_NE(next, path);
    host::writeTickState(ui::kStacked, false);
    click(ui::kJoinSave);
    // Back to side by side: the second file is the 120-wide row, and the first keeps its 40-wide
    // column.
    EXPECT_EQ(decodePictureFile(textPath(next)).picture.width, 120);
    EXPECT_EQ(decodePictureFile(textPath(path)).picture.width, 40);
    EXPECT_EQ(messages.size(), 2u);
    // No question is put to the user on either save.
    EXPECT_TRUE(questions.empty());
}

TEST_F(JoinTab, FailedSavesAreReportedAndNeverConfirmed) {
    // A file with a .png name holding two text bytes, so decoding it fails.
    const std::string notPicture = folder.file("notes.png");
    testing::writeWholeFile(textPath(notPicture), ByteArray{'n', 'o'});
    // One way for a save to fail: a description, and a preparation that fills slots and returns
    // the output path.
    struct Case {
        const char* what;
        std::function<std::string()> prepare;  // gives the output path
    };
    const std::string out = testing::pathText(folder.path());
    const Case cases[] = {
        {"slot 1 not a picture",
         [&] {
             dropOn(ui::kSlotPictures[0], {notPicture});
             dropOn(ui::kSlotPictures[1], {picture("g.png", 10, 10, 0xFF00FF00)});
             return chooseOutput(out);
         }},
        {"folder removed",
         [&] {
             dropThree();
             // The folder exists when chosen and is removed before saving.
             std::filesystem::create_directory(folder.path() / "gone");
             const std::string path = chooseOutput(out + "\\gone");
             std::filesystem::remove(folder.path() / "gone");
             return path;
         }},
        {"read-only file",
         [&] {
             dropThree();
             const std::string path = chooseOutput(out);
             // An existing file made read-only, so the save cannot replace it and its old bytes
             // must survive.
             testing::writeWholeFile(textPath(path), ByteArray{'o', 'l', 'd'});
             SetFileAttributesW(textPath(path).c_str(), FILE_ATTRIBUTE_READONLY);
             return path;
         }},
    };
    for (const Case& c : cases) {
        // Fresh fixture state for each case.
        SetUp();
        const std::string path = c.prepare();
        const bool existed = std::filesystem::exists(textPath(path));
        const ByteArray before = existed ? testing::readWholeFile(textPath(path)) : ByteArray();
        click(ui::kJoinSave);
        ASSERT_EQ(messages.size(), 1u) << c.what;
        // The message must begin with the failure text, the path and a newline.
        EXPECT_EQ(messages[0].rfind("保存失败：" + path + "\n", 0), 0u) << c.what << ": " << messages[0];
        // Something must follow the newline, so the message gives more than the path.
        EXPECT_GT(messages[0].size(), std::string("保存失败：\n").size() + path.size()) << c.what;
        // A failed save neither creates nor deletes the file.
        EXPECT_EQ(std::filesystem::exists(textPath(path)), existed) << c.what;
        if (existed) {
            EXPECT_EQ(testing::readWholeFile(textPath(path)), before) << c.what;
            // Clears the read-only flag so the file can be removed afterwards.
            SetFileAttributesW(textPath(path).c_str(), FILE_ATTRIBUTE_NORMAL);
        }
    }
}

// The colour the picture box shows in the middle of its picture.
COLORREF shownColour(const char* pictureBox) {
    // Repaints the box at once so the pixel read reflects the current picture. Returns CLR_INVALID
    // when the box draws no picture, otherwise the pixel at the centre of the drawn rectangle.
    HWND box = host::controlHandle(pictureBox);
    RedrawWindow(box, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const auto drawn = host::pictureDrawnRectangle(pictureBox);
    if (!drawn) return CLR_INVALID;
    HDC dc = GetDC(box);
    const COLORREF colour = GetPixel(dc, drawn->x + drawn->width / 2, drawn->y + drawn->height / 2);
    ReleaseDC(box, dc);
    return colour;
}

// Compares the saved file byte for byte with testing::referenceJoin built from the same files and
// settings.
TEST_F(JoinTab, TheSavedFileIsTheStraightforwardCompositionOfTheFilesOnDisk) {
    JoinSettings expected;
    expected.slotPaths[0] = folder.file("first.jpg");
    expected.slotPaths[1] = folder.file("second.png");
    expected.slotPaths[2] = folder.file("third.jpg");
    // The slot pictures differ in size, format and resolution: a 48 x 32 JPEG at 300 dpi, a 30 x
    // 20 PNG at 72 dpi, and a 48 x 32 JPEG with no resolution set.
    testing::writePicture(textPath(*expected.slotPaths[0]), testing::withDpi(testing::noisePicture(48, 32, 1), 300),
                          kJpegFormatText);
    testing::writePicture(textPath(*expected.slotPaths[1]), testing::withDpi(testing::noisePicture(30, 20, 2), 72),
                          kPngFormatText);
    testing::writePicture(textPath(*expected.slotPaths[2]), testing::noisePicture(48, 32, 3), kJpegFormatText);
    // These controls are reached by their window names rather than the ui constants.
    for (int slot = 0; slot < 3; ++slot)
        dropOn(("图片框" + std::to_string(slot + 1)).c_str(), {*expected.slotPaths[static_cast<std::size_t>(slot)]});
    host::writeText("调节器", "3");
    host::writeColour("颜色选择", RGB(250, 120, 10));
    host::writeTickState("竖拼", true);
    host::writeTickState("横拼", false);
    click("重新生成");
    const std::string path = chooseOutput(testing::pathText(folder.path()));
    click("保存");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "文件已保存到" + path);
    // The same count, arrangement, thickness and colour as set in the window.
    expected.count = 3;
    expected.stacked = true;
    expected.thickness = 3;
    expected.colour = RGB(250, 120, 10);
    const ByteArray reference = testing::referenceJoin(expected);
    ASSERT_FALSE(reference.empty());
    EXPECT_TRUE(testing::readWholeFile(textPath(path)) == reference);
    // The file keeps slot 1's resolution.
    EXPECT_NEAR(testing::decodePictureFile(textPath(path)).picture.dpi, 300, 0.01);
    // 96 is three stacked cells, each 32 high like slot 1, with the bars adding nothing to the
    // canvas, as the geometry cases show.
    EXPECT_EQ(shown("图片框存")->height, 96);
}

// A PNG logo with a transparent background shows in the preview over the
// box's own background, as the slot's box shows it, never black; beside a
// JPEG photo in slot 1, whose format the join takes, over white as the saved
// JPEG has it.
TEST_F(JoinTab, TheTransparentPartsOfAPictureNeverShowBlackInThePreview) {
    constexpr std::uint32_t kLogoColour = 0x2060C0;
    const std::string logo = folder.file("logo.png");
    testing::writePicture(textPath(logo), testing::logoPicture(128, 96, kLogoColour), kPngFormatText);
    const std::string photo = folder.file("photo.jpg");
    testing::writePicture(textPath(photo), testing::solidPicture(128, 96, 0xFF8C6A4F), kJpegFormatText);
    // logoPoints gives offsets in the 128 x 96 logo of a clear point, a half-transparent edge
    // point and a solid point.
    const testing::LogoPoints at = testing::logoPoints(128, 96);
    HWND box = host::controlHandle(ui::kJoinPreview);
    // Thickness 0, so no bar covers the sampled points.
    host::writeText(ui::kThicknessBox, "0");

    dropOn(ui::kSlotPictures[0], {logo});
    const std::optional<RectI> alone = shown(ui::kJoinPreview);
    ASSERT_TRUE(alone);
    ASSERT_EQ(alone->width, 128);
    // Alone in the join, a clear point shows the button-face colour, which is the box's
    // background.
    EXPECT_EQ(testing::shownColour(box, alone->x + at.clearX, alone->y + at.clearY), GetSysColor(COLOR_BTNFACE));
    EXPECT_TRUE(testing::closeTo(testing::shownColour(box, alone->x + at.halfX, alone->y + at.halfY),
                                 testing::overBoxBackground(kLogoColour, testing::kLogoEdgeAlpha)));
    EXPECT_TRUE(testing::closeTo(testing::shownColour(box, alone->x + at.solidX, alone->y + at.solidY), kLogoColour));

    // A JPEG photo in slot 1 and the logo in slot 2: the join takes the JPEG format, which has no
    // transparency.
    dropOn(ui::kSlotPictures[0], {photo});
    dropOn(ui::kSlotPictures[1], {logo});
    const std::optional<RectI> beside = shown(ui::kJoinPreview);
    ASSERT_TRUE(beside);
    ASSERT_EQ(beside->width, 256);
    // The logo is the second 128-wide cell, so its points are offset by 128.
    const int logoX = beside->x + 128;
    // Clear parts now show white, and the edge blends with white instead of the box background.
    EXPECT_TRUE(testing::closeTo(testing::shownColour(box, logoX + at.clearX, beside->y + at.clearY), 0xFFFFFFFF));
    EXPECT_TRUE(testing::closeTo(testing::shownColour(box, logoX + at.halfX, beside->y + at.halfY),
                                 testing::overWhite(kLogoColour, testing::kLogoEdgeAlpha)));
}

TEST_F(JoinTab, APictureChangedOnDiskIsComposedAsItIsNow) {
    const std::string path = picture("changing.png", 40, 30, 0xFFFF0000);
    dropOn("图片框1", {path});
    // Composed once, so the preview shows red.
    EXPECT_EQ(shownColour("图片框存"), RGB(255, 0, 0));
    // Rewritten in place, with the same size, a moment later.
    picture("changing.png", 40, 30, 0xFF0000FF);
    HANDLE file = CreateFileW(textPath(path).c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    FILETIME time{};
    GetFileTime(file, nullptr, nullptr, &time);
    // Adding 1 to the high 32 bits moves the write time by 2^32 × 100 ns, about seven minutes. The
    // time then surely differs from the one seen at the drop, even though the size is unchanged.
    time.dwHighDateTime += 1;
    SetFileTime(file, nullptr, nullptr, &time);
    CloseHandle(file);
    click("重新生成");
    // Regenerate and save both read the rewritten blue picture.
    EXPECT_EQ(shownColour("图片框存"), RGB(0, 0, 255));
    const std::string output = chooseOutput(testing::pathText(folder.path()));
    click("保存");
    EXPECT_EQ(decodePictureFile(textPath(output)).picture.at(20, 10), 0xFF0000FFu);
}

TEST_F(JoinTab, TheWindowIsBusyWhileItComposesAndSaves) {
    std::vector<bool> told;
    // While busy, the pointer over the window and its controls shows the wait cursor.
    std::vector<HCURSOR> cursors;
    // Records each busy change. When busy work starts, it asks the preview box through
    // WM_SETCURSOR which cursor it sets, and keeps that cursor.
    host::setBusyObserver([&](bool busy) {
        told.push_back(busy);
        if (!busy) return;
        HWND box = host::controlHandle("图片框存");
        // Sets the arrow first, so a wait cursor afterwards can only come from the box's handling.
        SetCursor(LoadCursorW(nullptr, IDC_ARROW));
        SendMessageW(box, WM_SETCURSOR, reinterpret_cast<WPARAM>(box), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        cursors.push_back(GetCursor());
    });
    dropOn("图片框1", {picture("red.png", 40, 30, 0xFFFF0000)});
    // One drop is one busy period, and the wait cursor is gone once it ends.
    EXPECT_EQ(told, (std::vector<bool>{true, false}));
    ASSERT_EQ(cursors.size(), 1u);
    EXPECT_EQ(cursors[0], LoadCursorW(nullptr, IDC_WAIT));
    EXPECT_NE(GetCursor(), LoadCursorW(nullptr, IDC_WAIT));
    click("重新生成");
    // Regenerate adds a second on-off pair.
    EXPECT_EQ(told.size(), 4u);
    chooseOutput(testing::pathText(folder.path()));
    told.clear();
    bool busyAtMessage = true;
    // Records whether the window is still busy when the confirmation message appears.
    host::setMessageBoxHook([&](const std::string&, const std::string& text, UINT) {
        messages.push_back(text);
        busyAtMessage = host::isBusy();
    });
    click("保存");
    EXPECT_EQ(told, (std::vector<bool>{true, false}));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_FALSE(busyAtMessage);  // the message waits for the user without the wait cursor
    // Removes the observer so later tests get no callbacks.
    host::setBusyObserver(nullptr);
}

TEST_F(JoinTab, ClearLetsGoOfTheKeptPictures) {
    // Starts from no kept pictures, so the count is only this test's three.
    keptPictures().forgetAll();
    dropThree();
    EXPECT_EQ(keptPictures().keptCount(), 3u);
    click("清空");
    EXPECT_EQ(keptPictures().keptCount(), 0u);
}

// Memory running out on a helper thread of a composition ends in the
// program's message, without the wait cursor, and the window goes on.
TEST_F(JoinTab, MemoryRunningOutOnAHelperThreadEndsInAMessageAndTheWindowGoesOn) {
    // Helper threads exist only with at least two picture threads; otherwise the hook below would
    // never run.
    if (pictureThreads() < 2) GTEST_SKIP() << "one processor: the work has no helper threads";
    dropOn(ui::kSlotPictures[0], {picture("red.png", 40, 30, 0xFFFF0000)});
    dropOn(ui::kSlotPictures[1], {picture("green.png", 40, 30, 0xFF00FF00)});
    ASSERT_TRUE(shown(ui::kJoinPreview));
    // Both pictures are decoded again at the next regeneration, on two threads.
    keptPictures().forgetAll();
    // Empties the preview so a failed regeneration shows as no preview.
    host::writePicture(ui::kJoinPreview, {});
    messages.clear();
    bool busyAtMessage = true;
    host::setMessageBoxHook([&](const std::string& title, const std::string& text, UINT) {
        messageTitles.push_back(title);
        messages.push_back(text);
        busyAtMessage = host::isBusy();
    });
    // Every helper thread throws bad_alloc, for this regeneration only.
    setHelperThreadHook([] { throw std::bad_alloc(); });
    click(ui::kJoinRegenerate);
    setHelperThreadHook(nullptr);
    // Exactly one out-of-memory message under the usual title, shown after the busy state ends.
    EXPECT_EQ(messages, std::vector<std::string>{std::string(host::kOutOfMemoryMessage)});
    EXPECT_EQ(messageTitles, std::vector<std::string>{"提示"});
    EXPECT_FALSE(busyAtMessage);
    EXPECT_FALSE(shown(ui::kJoinPreview));
    // The next regeneration, with memory to spare, shows the join.
    click(ui::kJoinRegenerate);
    ASSERT_TRUE(shown(ui::kJoinPreview));
    // Two 40-wide cells side by side, with no further message.
    EXPECT_EQ(shown(ui::kJoinPreview)->width, 80);
    EXPECT_EQ(messages.size(), 1u);
}

}  // namespace
}  // namespace pixmora
