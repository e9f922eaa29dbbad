// The status line of the real main window: what a dropped file gave, why a
// file gave no picture (a photo that could not be turned upright too), and
// where the last save went.
#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host/core/control_text.h"
#include "imaging/gdiplus_api.h"
#include "imaging/guid_text.h"
#include "intake/intake_messages.h"
#include "intake/read_status.h"
#include "app/main_window_layout.h"
#include "state/app_globals.h"
#include "tabs/save_messages.h"
#include "tests/support/failing_mirror.h"
#include "tests/support/oriented_pictures.h"
#include "tests/support/stand_in.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/test_pictures.h"
#include "tests/support/window_flow.h"
#include "ui/main_window_controls.h"

namespace pixmora {
namespace {

using testing::pathText;
using testing::writeWholeFile;

constexpr std::uint32_t kRed = 0xFFFF0000;

std::string statusLine() { return host::readText(ui::kStatusLine); }

// A PNG whose header promises 100000 × 100000 pixels (40 GB as a bitmap) and
// whose data is a few bytes.
ByteArray hugePngHeader() {
    const unsigned char bytes[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0,    0, 0,    13,
                                   'I',  'H', 'D', 'R', 0,    1,    0x86, 0xA0, 0,    1, 0x86, 0xA0,
                                   8,    6,   0,   0,   0,    0x3D, 0x2A, 0x55, 0x11, 0, 0,    0,
                                   0,    'I', 'E', 'N', 'D',  0xAE, 0x42, 0x60, 0x82};
    return ByteArray(std::begin(bytes), std::end(bytes));
}

class StatusLine : public testing::WindowFlowTest {};

TEST_F(StatusLine, StartsEmptyAndSaysWhatADroppedPictureIs) {
    EXPECT_EQ(statusLine(), "");
    dropOn(ui::kSlotPictures[0], {picture("p1.png", 60, 40, kRed)});
    EXPECT_EQ(statusLine(), "已读取 p1.png，60 × 40");
    EXPECT_TRUE(messages.empty());
}

TEST_F(StatusLine, SaysWhyAFileGaveNoPictureAndTheSlotBehavesAsBefore) {
    const std::filesystem::path& root = folder.path();
    ByteArray png = testing::encodePicture(testing::solidPicture(64, 64, kRed), kPngFormatText);
    png.resize(png.size() / 2);
    writeWholeFile(root / "half.png", png);
    writeWholeFile(root / "notes.txt", ByteArray{'h', 'e', 'l', 'l', 'o'});
    writeWholeFile(root / "empty.jpg", ByteArray{});
    writeWholeFile(root / "huge.png", hugePngHeader());
    const char webp[] = "RIFF\x1A\0\0\0WEBPVP8 \x0E\0\0\0\x30\x01\0\x9D\x01\x2A\x01\0\x01\0";
    writeWholeFile(root / "photo.webp", ByteArray(webp, webp + sizeof webp - 1));
    std::filesystem::create_directory(root / testing::textPath("拼图素材"));
    writeWholeFile(root / "locked.png", testing::encodePicture(testing::solidPicture(4, 4, kRed), kPngFormatText));
    // Opened by another program that lets nobody else read it.
    const HANDLE lock = CreateFileW((root / "locked.png").wstring().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(lock, INVALID_HANDLE_VALUE);
    const struct {
        const char* name;
        std::string why;
    } cases[] = {
        {"notes.txt", std::string(kNotPictureReason)},       {"half.png", std::string(kBrokenPictureReason)},
        {"empty.jpg", std::string(kEmptyFileReason)},        {"拼图素材", std::string(kFolderReason)},
        {"huge.png", tooLargePictureReason(100000, 100000)}, {"photo.webp", unreadableFormatReason("WebP")},
        {"locked.png", std::string(kUnopenableFileReason)},  {"gone.png", std::string(kMissingFileReason)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        const std::string path = pathText(root / testing::textPath(c.name));
        dropOn(ui::kSlotPictures[1], {path});
        EXPECT_EQ(statusLine(), noPictureStatus(c.name, c.why));
        // The slot takes the name and shows no picture, as it always has.
        EXPECT_EQ(slotPath2.value_or(""), path);
        EXPECT_EQ(host::readText(ui::kSlotLabels[1]), pathText(testing::textPath(c.name).stem()));
        EXPECT_FALSE(shown(ui::kSlotPictures[1]));
        EXPECT_TRUE(messages.empty());
    }
    CloseHandle(lock);
    // The split source says so too.
    SetUp();
    showPage(kSplitPage);
    dropOn(ui::kSplitSourcePicture, {pathText(root / "notes.txt")});
    EXPECT_EQ(statusLine(), noPictureStatus("notes.txt", kNotPictureReason));
}

// A phone photo whose turn upright cannot be finished (orientation 5: a turn,
// then a mirror that fails) is not shown half turned: the slot and the split
// source show no picture and the status line names the file and says why.
TEST_F(StatusLine, APhotoThatCannotBeTurnedUprightIsNamedAndNotShown) {
    const std::string path = pathText(folder.path() / "phone.jpg");
    writeWholeFile(testing::textPath(path), testing::orientedPicture(5, kJpegFormatText));
    {
        testing::FailingMirror mirrorFails;
        dropOn(ui::kSlotPictures[0], {path});
        EXPECT_EQ(statusLine(), noPictureStatus("phone.jpg", kNotTurnedReason));
        EXPECT_FALSE(shown(ui::kSlotPictures[0]));
        EXPECT_FALSE(shown(ui::kJoinPreview));
        SetUp();
        showPage(kSplitPage);
        dropOn(ui::kSplitSourcePicture, {path});
        EXPECT_EQ(statusLine(), noPictureStatus("phone.jpg", kNotTurnedReason));
        EXPECT_FALSE(shown(ui::kSplitSourcePicture));
    }
    // With the turn whole again, the photo comes in upright: 40 wide, 60 tall.
    SetUp();
    dropOn(ui::kSlotPictures[0], {path});
    EXPECT_EQ(statusLine(), "已读取 phone.jpg，40 × 60");
    EXPECT_TRUE(shown(ui::kSlotPictures[0]));
}

TEST_F(StatusLine, SeveralFilesInOneDropNameTheFirstThatFailed) {
    const std::string a = picture("a.png", 10, 10, kRed);
    const std::string b = picture("b.png", 12, 10, kRed);
    const std::string text = folder.file("c.txt");
    writeWholeFile(testing::textPath(text), ByteArray{'x'});
    dropOn(ui::kSlotPictures[0], {a, b});
    EXPECT_EQ(statusLine(), "已读取 2 张图片：a.png，b.png");
    SetUp();
    dropOn(ui::kSlotPictures[0], {a, text, folder.file("d.png"), b});
    EXPECT_EQ(statusLine(), noPictureStatus("c.txt", kNotPictureReason) + "（另有 1 个文件也未能读取）");
}

TEST_F(StatusLine, SaysWhereTheLastSaveWent) {
    dropOn(ui::kSlotPictures[0], {picture("p1.png", 20, 10, kRed)});
    chooseFolder(pathText(folder.path()));
    click(ui::kJoinChooseOutput);
    const std::string path = host::readText(ui::kJoinOutputBox);
    click(ui::kJoinSave);
    EXPECT_EQ(statusLine(), "已保存到 " + path);
    ASSERT_TRUE(std::filesystem::exists(testing::textPath(path)));
    // A file that cannot be replaced, named in the box again and replacing it
    // agreed to: the message box says why, the line says it was not saved there.
    SetFileAttributesW(testing::textPath(path).wstring().c_str(), FILE_ATTRIBUTE_READONLY);
    host::writeText(ui::kJoinOutputBox, path);
    click(ui::kJoinSave);
    EXPECT_EQ(questions.size(), 1u);
    EXPECT_EQ(statusLine(), "未能保存到 " + path);
    SetFileAttributesW(testing::textPath(path).wstring().c_str(), FILE_ATTRIBUTE_NORMAL);
    // Tiles on the split tab.
    showPage(kSplitPage);
    dropOn(ui::kSplitSourcePicture, {picture("s.png", 20, 20, kRed)});
    host::writeText(ui::kRowCountBox, "2");
    click(ui::kSplitChooseOutput);
    click(ui::kSplitSaveTiles);
    EXPECT_EQ(statusLine(), "已保存 2 个切片到 " + pathText(folder.path()));
}

TEST(ReadStatus, OneLineForTheReadingsOfADrop) {
    const SlotReading read{"a.jpg", true, 6000, 4000, ""};
    const SlotReading alsoRead{"b.png", true, 1, 1, ""};
    const SlotReading folder{"c", false, 0, 0, std::string(kFolderReason)};
    const SlotReading text{"d.txt", false, 0, 0, std::string(kNotPictureReason)};
    EXPECT_EQ(readStatus({}), "");
    EXPECT_EQ(readStatus({read}), "已读取 a.jpg，6000 × 4000");
    EXPECT_EQ(readStatus({read, alsoRead}), "已读取 2 张图片：a.jpg，b.png");
    EXPECT_EQ(readStatus({read, folder}), "未能读取 c：" + std::string(kFolderReason));
    EXPECT_EQ(readStatus({text, read, folder}),
              "未能读取 d.txt：" + std::string(kNotPictureReason) + "（另有 1 个文件也未能读取）");
}

}  // namespace
}  // namespace pixmora
