// The texts the save buttons show, and which output paths they accept.
#include <gtest/gtest.h>

#include <string>

#include "export/output_naming.h"
#include "tabs/save_messages.h"
#include "ui/main_window_controls.h"

namespace pixmora {
namespace {

TEST(SaveMessages, TextsAndTheSavePathRule) {
    EXPECT_EQ(savedMessage("C:\\x\\拼接图_abc123.JPG"), "文件已保存到C:\\x\\拼接图_abc123.JPG");
    EXPECT_EQ(saveFailedMessage("D:\\a.JPG", "原因"), "保存失败：D:\\a.JPG\n原因");
    EXPECT_EQ(saveOutcomeMessage("D:\\a.JPG", {true, {}}), "文件已保存到D:\\a.JPG");
    EXPECT_EQ(saveOutcomeMessage("D:\\a.JPG", {false, "原因"}), "保存失败：D:\\a.JPG\n原因");
    // Several tiles give their count, the folder of the first path, then the first and last file
    // names joined by " … "; a single tile shows only its name.
    EXPECT_EQ(tilesSavedMessage({"D:\\x\\p_1.JPG", "D:\\x\\p_2.JPG", "D:\\x\\p_3.JPG"}),
              "3个切片已保存到D:\\x\np_1.JPG … p_3.JPG");
    EXPECT_EQ(tilesSavedMessage({"D:\\x\\p_1.JPG"}), "1个切片已保存到D:\\x\np_1.JPG");
    // The folder is the text before the last backslash, so a doubled backslash leaves one behind
    // it.
    EXPECT_EQ(tilesSavedMessage({"D:\\\\p_1.JPG", "D:\\\\p_2.JPG"}), "2个切片已保存到D:\\\np_1.JPG … p_2.JPG");
    EXPECT_EQ(tilesNotSavedMessage("D:\\x", "原因"), "保存失败：D:\\x\n原因\n没有保存任何切片");
    // No existing files give an empty question.
    EXPECT_EQ(replaceQuestion({}), "");
    EXPECT_EQ(replaceQuestion({"D:\\x\\拼接图_abc123.JPG"}), "D:\\x\\拼接图_abc123.JPG已存在。要替换它吗？");
    // With several existing files, only the first path is named, followed by the count of files.
    EXPECT_EQ(replaceQuestion({"D:\\x\\p_2.JPG", "D:\\x\\p_5.JPG", "D:\\x\\p_9.JPG"}),
              "D:\\x\\p_2.JPG等3个文件已存在。要替换它们吗？");
    struct Case {
        std::string path;
        bool accepted;
    };
    // The placeholder text is refused only as an exact match; with a trailing space it counts as a
    // path.
    const std::string unchosen(ui::kNoOutputChosenText);
    // A name built with an empty folder is refused.
    const std::string noFolder = outputPath("", kSplitOutputPrefix, "aB3xYz");
    for (const Case& c : {Case{unchosen, false}, Case{"\\拼接图_abc123.JPG", false}, Case{noFolder, false},
                          Case{"C:\\x\\拼接图_abc123.JPG", true}, Case{"D:\\\\分割图_abc123.JPG", true},
                          Case{unchosen + " ", true}, Case{"", false}})
        EXPECT_EQ(isAcceptedSavePath(c.path), c.accepted) << c.path;
}

}  // namespace
}  // namespace pixmora
