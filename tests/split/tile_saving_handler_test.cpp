// 保存切片 on the split tab, used through the real window: a drop, the counts,
// a folder chosen in the (hooked) folder dialog, the click, and the files and
// the message that follow.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "host/window/control_access.h"
#include "imaging/guid_text.h"
#include "app/main_window_layout.h"
#include "split/tile_geometry.h"
#include "tests/support/test_pictures.h"
#include "tests/support/window_flow.h"
#include "ui/main_window_controls.h"

namespace pixmora {
namespace {

using testing::pathText;
using testing::Picture;
using testing::textPath;

// Every pixel a colour of its own.
Picture distinctPixels(int width, int height) {
    // Red is x * 7, green y * 9 and blue (x + y) & 0xFF, all at full alpha. For the 30 by 21
    // source, x * 7 ≤ 203 and y * 9 ≤ 180 both fit in a byte, so the red and green pair alone
    // tells each pixel apart.
    Picture picture = testing::solidPicture(width, height, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.at(x, y) = 0xFF000000u | static_cast<std::uint32_t>(x * 7) << 16 |
                               static_cast<std::uint32_t>(y * 9) << 8 | static_cast<std::uint32_t>((x + y) & 0xFF);
    return picture;
}

// Keeps only the file names, in a sorted set, so comparisons ignore the listing order;
// directory_iterator throws if the folder is missing.
std::set<std::string> folderEntries(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(pathText(entry.path().filename()));
    return names;
}

// Each test starts on the split page with a 30 by 21 source at 300 dpi, saved as PNG, and an empty
// output folder beside it.
class TileSaving : public testing::WindowFlowTest {
protected:
    // The base setup runs first because showPage and folder come from WindowFlowTest.
    void SetUp() override {
        WindowFlowTest::SetUp();
        showPage(kSplitPage);
        source = testing::withDpi(distinctPixels(30, 21), 300);
        sourcePath = folder.file("photo.png");
        testing::writePicture(textPath(sourcePath), source, kPngFormatText);
        // The output folder has a non-ASCII name, so every path check goes through the pathText
        // and textPath conversions.
        output = folder.path() / L"切片";
        std::filesystem::create_directory(output);
    }

    // Drops the source, sets the counts and chooses the output folder; gives
    // the output path chosen, without its ".JPG".
    std::string prepare(const char* rows, const char* columns) {
        dropOn(ui::kSplitSourcePicture, {sourcePath});
        host::writeText(ui::kRowCountBox, rows);
        host::writeText(ui::kColumnCountBox, columns);
        // The hooked dialog's answer is set before the click that opens it.
        chooseFolder(pathText(output));
        click(ui::kSplitChooseOutput);
        const std::string path = host::readText(ui::kSplitOutputBox);
        EXPECT_TRUE(path.ends_with(".JPG"));
        // Dropping the four characters of ".JPG" leaves the stem that every tile name is built on,
        // as stem_k.JPG.
        return path.substr(0, path.size() - 4);
    }

    Picture source;
    std::string sourcePath;
    std::filesystem::path output;
};

TEST_F(TileSaving, NineTilesNamedAfterTheChosenFileHoldTheSourcesPixels) {
    const std::string stem = prepare("3", "3");
    // Lines the tiles must not show.
    host::writeText(ui::kThicknessBox, "4");
    host::writeColour(ui::kColourPicker, RGB(255, 0, 0));
    // The thickness and colour set above must not reach the saved tiles, which the exact pixel
    // comparison below checks.
    click(ui::kSplitSaveTiles);
    const std::string name = pathText(textPath(stem).filename());
    std::set<std::string> expected;
    // With fewer than ten tiles, the numbers carry no leading zero.
    for (int k = 1; k <= 9; ++k) expected.insert(name + "_" + std::to_string(k) + ".JPG");
    EXPECT_EQ(folderEntries(output), expected);
    ASSERT_EQ(messages.size(), 1u);
    // The message gives the count, the folder, and the first and last file names joined by an
    // ellipsis.
    EXPECT_EQ(messages[0], "9个切片已保存到" + pathText(output) + "\n" + name + "_1.JPG … " + name + "_9.JPG");
    // The expected areas come from the same geometry function; here each tile is 30 / 3 = 10 wide
    // and 21 / 3 = 7 tall.
    const std::vector<RectI> areas = tileRectangles(30, 21, 3, 3);
    for (int k = 1; k <= 9; ++k) {
        SCOPED_TRACE(k);
        const auto tile = testing::decodePictureFile(textPath(stem + "_" + std::to_string(k) + ".JPG"));
        ASSERT_TRUE(tile.loaded);
        EXPECT_EQ(tile.format, kPngFormatText);  // the source's format and resolution, as the split save keeps them
        EXPECT_NEAR(tile.picture.dpi, 300, 0.01);
        const RectI& area = areas[k - 1];
        ASSERT_EQ(tile.picture.width, area.width);
        ASSERT_EQ(tile.picture.height, area.height);
        // The comparison is exact, which holds because the tiles keep the source's PNG format
        // despite the .JPG name.
        for (int y = 0; y < area.height; ++y)
            for (int x = 0; x < area.width; ++x)
                ASSERT_EQ(tile.picture.at(x, y), source.at(area.x + x, area.y + y)) << x << "," << y;
    }
}

TEST_F(TileSaving, TwelveTilesAreNumberedWithTwoDigits) {
    const std::string stem = prepare("4", "3");
    click(ui::kSplitSaveTiles);
    ASSERT_EQ(messages.size(), 1u);
    const std::string name = pathText(textPath(stem).filename());
    // Twelve tiles give two-digit numbers, so the names run from _01 to _12.
    EXPECT_EQ(messages[0], "12个切片已保存到" + pathText(output) + "\n" + name + "_01.JPG … " + name + "_12.JPG");
    EXPECT_EQ(folderEntries(output).size(), 12u);
    EXPECT_TRUE(std::filesystem::exists(textPath(stem + "_07.JPG")));
}

// One read-only file among the targets must stop the whole save. The other target already there
// must keep its bytes, and no other tile may be written.
TEST_F(TileSaving, AReadOnlyFileInTheWayLeavesEverythingAsItWas) {
    const std::string stem = prepare("3", "3");
    const std::string readOnly = stem + "_5.JPG";
    const std::string older = stem + "_2.JPG";
    testing::writeWholeFile(textPath(readOnly), ByteArray{1, 2, 3});
    testing::writeWholeFile(textPath(older), ByteArray{4, 5, 6});
    // Windows' read-only attribute is what makes the write of tile 5 fail.
    ASSERT_TRUE(SetFileAttributesW(textPath(readOnly).c_str(), FILE_ATTRIBUTE_READONLY));
    click(ui::kSplitSaveTiles);
    ASSERT_EQ(messages.size(), 1u);
    // The failure message names the blocking file, gives the reason, and says that no tile was
    // saved.
    EXPECT_EQ(messages[0],
              "保存失败：" + readOnly + "\n文件或文件夹是只读的，或没有写入权限，请重新选择保存位置\n没有保存任何切片");
    // Nothing new, nothing left over, and the two files untouched.
    const std::string name = pathText(textPath(stem).filename());
    EXPECT_EQ(folderEntries(output), (std::set<std::string>{name + "_2.JPG", name + "_5.JPG"}));
    EXPECT_EQ(testing::readWholeFile(textPath(readOnly)), (ByteArray{1, 2, 3}));
    EXPECT_EQ(testing::readWholeFile(textPath(older)), (ByteArray{4, 5, 6}));

    // Once the file may be replaced, the whole set is written over both.
    ASSERT_TRUE(SetFileAttributesW(textPath(readOnly).c_str(), FILE_ATTRIBUTE_NORMAL));
    // The same click succeeds once the attribute is cleared.
    click(ui::kSplitSaveTiles);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1].rfind("9个切片已保存到", 0), 0u);
    EXPECT_EQ(folderEntries(output).size(), 9u);
    const auto second = testing::decodePictureFile(textPath(older));
    ASSERT_TRUE(second.loaded);
    // Tile 2 of a 3 by 3 cut starts at x = 30 / 3 = 10, so its first pixel is the source's (10,
    // 0).
    EXPECT_EQ(second.picture.at(0, 0), source.at(10, 0));
}

TEST_F(TileSaving, TilesThatAreThereAreReplacedAfterOneQuestion) {
    const std::string stem = prepare("3", "3");
    const std::string name = pathText(textPath(stem).filename());
    click(ui::kSplitSaveTiles);
    EXPECT_TRUE(questions.empty());
    ASSERT_EQ(messages.size(), 1u);
    // The box keeps its name: the same set is saved again only when asked.
    EXPECT_EQ(host::readText(ui::kSplitOutputBox), stem + ".JPG");
    std::vector<ByteArray> before;
    for (int k = 1; k <= 9; ++k)
        before.push_back(testing::readWholeFile(textPath(stem + "_" + std::to_string(k) + ".JPG")));
    const std::string statusBefore = host::readText(ui::kStatusLine);

    // All nine there: one question for the set, naming the first and the count.
    answerYes = false;
    host::writeText(ui::kThicknessBox, "3");
    click(ui::kSplitSaveTiles);
    ASSERT_EQ(questions.size(), 1u);
    // When all the targets exist, a single question names the first file and the total count.
    EXPECT_EQ(questions[0], stem + "_1.JPG等9个文件已存在。要替换它们吗？");
    EXPECT_EQ(questionTitles[0], "提示");
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(host::readText(ui::kStatusLine), statusBefore);
    for (int k = 1; k <= 9; ++k)
        EXPECT_EQ(testing::readWholeFile(textPath(stem + "_" + std::to_string(k) + ".JPG")),
                  before[static_cast<std::size_t>(k - 1)])
            << k;

    // One of them there (a 2 x 2 cut now): the question names it alone; 是
    // writes the whole set.
    for (int k = 1; k <= 9; ++k) std::filesystem::remove(textPath(stem + "_" + std::to_string(k) + ".JPG"));
    // After the removals only _3 exists, and a 2 by 2 cut still writes a _3, so exactly one target
    // is in the way.
    testing::writeWholeFile(textPath(stem + "_3.JPG"), ByteArray{7, 8, 9});
    host::writeText(ui::kRowCountBox, "2");
    host::writeText(ui::kColumnCountBox, "2");
    answerYes = true;
    click(ui::kSplitSaveTiles);
    ASSERT_EQ(questions.size(), 2u);
    // With one file in the way, the question uses the singular form and names that file.
    EXPECT_EQ(questions[1], stem + "_3.JPG已存在。要替换它吗？");
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1], "4个切片已保存到" + pathText(output) + "\n" + name + "_1.JPG … " + name + "_4.JPG");
    EXPECT_EQ(folderEntries(output).size(), 4u);
    // For 2 by 2, the rows split at trunc(21 / 2) = 10, so the third tile is x 0, y 10, 15 wide
    // and 11 tall, and its first pixel must be the source's (0, 10).
    const RectI third = tileRectangles(30, 21, 2, 2)[2];
    const auto replaced = testing::decodePictureFile(textPath(stem + "_3.JPG"));
    ASSERT_TRUE(replaced.loaded);
    EXPECT_EQ(replaced.picture.width, third.width);
    EXPECT_EQ(replaced.picture.at(0, 0), source.at(third.x, third.y));
}

// The folder is removed after it was chosen; the save must report it missing and must not create
// it again.
TEST_F(TileSaving, AFolderThatIsGoneSaysSo) {
    prepare("2", "2");
    std::filesystem::remove(output);
    click(ui::kSplitSaveTiles);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("保存的文件夹不存在"), std::string::npos) << messages[0];
    EXPECT_NE(messages[0].find("没有保存任何切片"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(output));
}

// Each case must end in one message and an empty output folder.
TEST_F(TileSaving, RefusedWithTheReasonAndNothingWritten) {
    struct Case {
        const char* name;
        bool drop, chooseFolder;
        const char* rows;
        const char* columns;
        std::string message;  // "" = the folder's text + the reason follows
        const char* reason;
    };
    // In "more than 10000 tiles", 10000 × 10000 = 100000000 is over the limit; in the rows case,
    // 22 rows exceed the 21-pixel height.
    const std::vector<Case> cases = {
        {"no folder chosen", true, false, "3", "3", "请选择正确的保存路径", ""},
        {"no picture dropped", false, true, "3", "3", "", "没有可以读取的源图片"},
        {"more rows than the picture's pixel rows", true, true, "22", "3", "",
         "分割数大于图片的像素数：横向分割数不能大于图片的高度，竖向分割数不能大于图片的宽度（图片宽 30 像素、高 21 "
         "像素，横向分割数 22，竖向分割数 3）"},
        {"no columns", true, true, "2", "0", "", "横向分割数和竖向分割数必须是不小于1的整数"},
        {"an empty count", true, true, "", "2", "", "横向分割数和竖向分割数必须是不小于1的整数"},
        {"more than 10000 tiles", true, true, "10000", "10000", "",
         "切片太多：最多一次保存10000个切片（横向分割数 10000 × 竖向分割数 10000 = 100000000 个切片）"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The window as the program starts, on the split tab.
        WindowFlowTest::SetUp();
        showPage(kSplitPage);
        // Without the drop there is no source; without the folder choice the output box keeps its
        // starting text.
        if (c.drop) dropOn(ui::kSplitSourcePicture, {sourcePath});
        if (c.chooseFolder) {
            chooseFolder(pathText(output));
            click(ui::kSplitChooseOutput);
        }
        host::writeText(ui::kRowCountBox, c.rows);
        host::writeText(ui::kColumnCountBox, c.columns);
        click(ui::kSplitSaveTiles);
        ASSERT_EQ(messages.size(), 1u);
        const std::string expected =
            c.message.empty() ? "保存失败：" + pathText(output) + "\n" + c.reason + "\n没有保存任何切片" : c.message;
        EXPECT_EQ(messages[0], expected);
        // No refusal may write anything into the output folder.
        EXPECT_TRUE(folderEntries(output).empty());
    }
}

}  // namespace
}  // namespace pixmora
