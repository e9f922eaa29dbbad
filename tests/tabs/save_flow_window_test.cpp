// 保存 on both tabs through the real window: every save makes a new file in
// the chosen folder, and a file that is already there is replaced only when
// the user answers 是.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "export/output_naming.h"
#include "host/window/control_access.h"
#include "imaging/guid_text.h"
#include "app/main_window_layout.h"
#include "tests/support/reference_composition.h"
#include "tests/support/test_pictures.h"
#include "tests/support/window_flow.h"
#include "ui/main_window_controls.h"

namespace pixmora {
namespace {

using testing::pathText;
using testing::readWholeFile;
using testing::textPath;

// What differs between the two tabs' 保存.
struct Tab {
    const char* name;
    int page;
    ui::ControlName source;  // the picture box the picture is dropped on
    ui::ControlName chooseOutput, save, outputBox, preview;
    std::string_view prefix;
};

const Tab kTabs[] = {
    {"join", kJoinPage, ui::kSlotPictures[0], ui::kJoinChooseOutput, ui::kJoinSave, ui::kJoinOutputBox,
     ui::kJoinPreview, kJoinOutputPrefix},
    {"split", kSplitPage, ui::kSplitSourcePicture, ui::kSplitChooseOutput, ui::kSplitSave, ui::kSplitOutputBox,
     ui::kSplitPreview, kSplitOutputPrefix},
};

std::size_t filesIn(const std::filesystem::path& folder) {
    std::size_t count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) count += entry.is_regular_file() ? 1 : 0;
    return count;
}

class SaveFlow : public testing::WindowFlowTest {
protected:
    // The window as the program starts, on the tab, with a picture dropped on
    // it (a 2 x 3 grid on the split tab) and a folder of the tab's own chosen;
    // gives the output path the choice put into the box.
    std::string prepare(const Tab& tab) {
        WindowFlowTest::SetUp();
        showPage(tab.page);
        source = folder.file(std::string(tab.name) + ".png");
        testing::writePicture(textPath(source), testing::noisePicture(40, 30, 7), kPngFormatText);
        dropOn(tab.source, {source});
        host::writeText(ui::kRowCountBox, "2");
        host::writeText(ui::kColumnCountBox, "3");
        output = folder.path() / tab.name;
        std::filesystem::create_directory(output);
        chooseFolder(pathText(output));
        click(tab.chooseOutput);
        return host::readText(tab.outputBox);
    }

    // The file the tab's 保存 must write with that bar or line thickness: the
    // straightforward composition of the dropped picture.
    ByteArray expectedFile(const Tab& tab, int thickness) const {
        if (tab.page == kJoinPage) {
            JoinSettings settings;
            settings.slotPaths[0] = source;
            settings.count = 1;
            settings.thickness = thickness;
            return testing::referenceJoin(settings);
        }
        SplitSettings settings;
        settings.sourcePath = source;
        settings.rows = 2;
        settings.columns = 3;
        settings.thickness = thickness;
        return testing::referenceSplit(settings);
    }

    // A fresh name in the tab's folder: the prefix, six letters or digits and
    // ".JPG", naming no file yet.
    void expectFreshName(const Tab& tab, const std::string& path) const {
        SCOPED_TRACE(path);
        const std::string start = pathText(output) + std::string(tab.prefix);
        ASSERT_EQ(path.substr(0, start.size()), start);
        const std::string name = path.substr(start.size());
        ASSERT_EQ(name.size(), kOutputNameLength + kOutputExtension.size());
        for (char c : name.substr(0, kOutputNameLength)) EXPECT_NE(kNameAlphabet.find(c), std::string_view::npos);
        EXPECT_EQ(name.substr(kOutputNameLength), kOutputExtension);
        EXPECT_FALSE(std::filesystem::exists(textPath(path)));
    }

    std::string source;
    std::filesystem::path output;
};

TEST_F(SaveFlow, NineSavesInARowMakeNineFiles) {
    for (const Tab& tab : kTabs) {
        SCOPED_TRACE(tab.name);
        std::string path = prepare(tab);
        expectFreshName(tab, path);
        std::vector<std::string> saved;
        for (int save = 1; save <= 9; ++save) {
            SCOPED_TRACE(save);
            host::writeText(ui::kThicknessBox, std::to_string(save));
            click(tab.save);
            ASSERT_EQ(messages.size(), static_cast<std::size_t>(save));
            EXPECT_EQ(messages.back(), "文件已保存到" + path);
            EXPECT_EQ(host::readText(ui::kStatusLine), "已保存到 " + path);
            saved.push_back(path);
            // The next save goes to a new name in the same folder.
            path = host::readText(tab.outputBox);
            expectFreshName(tab, path);
        }
        EXPECT_TRUE(questions.empty());
        EXPECT_EQ(std::set<std::string>(saved.begin(), saved.end()).size(), 9u);
        EXPECT_EQ(filesIn(output), 9u);
        // Each file holds the picture of its own save.
        for (int save = 1; save <= 9; ++save) {
            SCOPED_TRACE(save);
            const std::string& file = saved[static_cast<std::size_t>(save - 1)];
            const ByteArray expected = expectedFile(tab, save);
            ASSERT_FALSE(expected.empty());
            EXPECT_TRUE(readWholeFile(textPath(file)) == expected);
            const auto decoded = testing::decodePictureFile(textPath(file));
            ASSERT_TRUE(decoded.loaded);
            // Bars and lines are drawn over the picture, in the bar colour.
            EXPECT_EQ(decoded.picture.width, 40);
            EXPECT_EQ(decoded.picture.height, 30);
            EXPECT_EQ(decoded.picture.at(39, 29), 0xFFFFFFFFu);
        }
    }
}

TEST_F(SaveFlow, AFileThatIsThereIsReplacedOnlyWhenTheUserSaysYes) {
    for (const Tab& tab : kTabs) {
        SCOPED_TRACE(tab.name);
        prepare(tab);
        // A path typed into the box, or left there from an earlier run, that
        // names a file of the designer's.
        const std::string old = pathText(output / L"设计稿.JPG");
        const ByteArray oldBytes{'o', 'l', 'd', 0, 1, 2};
        testing::writeWholeFile(textPath(old), oldBytes);
        host::writeText(tab.outputBox, old);
        host::writeText(ui::kThicknessBox, "5");
        const std::optional<RectI> shownBefore = shown(tab.preview);
        const std::string statusBefore = host::readText(ui::kStatusLine);

        answerYes = false;
        click(tab.save);
        ASSERT_EQ(questions.size(), 1u);
        EXPECT_EQ(questions[0], old + "已存在。要替换它吗？");
        EXPECT_EQ(questionTitles[0], "提示");
        EXPECT_EQ(questionFlags[0] & MB_TYPEMASK, static_cast<UINT>(MB_YESNO));
        EXPECT_EQ(questionFlags[0] & MB_DEFMASK, static_cast<UINT>(MB_DEFBUTTON2));
        // 否: nothing written, nothing changed.
        EXPECT_TRUE(messages.empty());
        EXPECT_EQ(readWholeFile(textPath(old)), oldBytes);
        EXPECT_EQ(filesIn(output), 1u);
        EXPECT_EQ(host::readText(tab.outputBox), old);
        EXPECT_EQ(host::readText(ui::kStatusLine), statusBefore);
        ASSERT_TRUE(shownBefore && shown(tab.preview));
        EXPECT_EQ(shown(tab.preview)->width, shownBefore->width);
        EXPECT_EQ(shown(tab.preview)->height, shownBefore->height);

        answerYes = true;
        click(tab.save);
        ASSERT_EQ(questions.size(), 2u);
        EXPECT_EQ(questions[1], questions[0]);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0], "文件已保存到" + old);
        EXPECT_TRUE(readWholeFile(textPath(old)) == expectedFile(tab, 5));
        EXPECT_EQ(filesIn(output), 1u);
        expectFreshName(tab, host::readText(tab.outputBox));
    }
}

}  // namespace
}  // namespace pixmora
