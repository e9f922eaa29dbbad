/*
 * Checks exportJoin, which composes the join settings and writes the resulting bytes to one path,
 * on the real file system inside a temporary folder. A save that succeeds must leave exactly the
 * composed bytes at the path, replacing an earlier file and leaving nothing beside it. A failure,
 * whether in writing or in composing, must write nothing and give a non-empty reason equal to what
 * writeFailureReason or composeProblemText gives for that cause. writeFailureReason is also
 * checked for an error it has no text of its own for.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "imaging/guid_text.h"
#include "join/join_composition.h"
#include "export/picture_saving.h"
#include "tests/support/composition_support.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/test_pictures.h"

namespace pixmora {
namespace {

using testing::textPath;

class PictureSaving : public testing::PictureFolderTest {
protected:
    // Only slot 1 is filled, with a 12x8 PNG; count 1 composes just that slot.
    void SetUp() override {
        settings.slotPaths[0] = write("slot1.png", testing::solidPicture(12, 8, 0xFF0000FF), kPngFormatText);
        settings.count = 1;
    }
    JoinSettings settings;
};

TEST_F(PictureSaving, WritesTheComposedBytesAndReplacesAnEarlierFile) {
    const std::string path = folder.file("拼接图_abc123.JPG");
    testing::writeWholeFile(textPath(path), ByteArray{'o', 'l', 'd'});
    const ExportResult result = exportJoin(settings, path);
    ASSERT_TRUE(result.outcome.written) << result.outcome.reason;
    EXPECT_TRUE(result.outcome.reason.empty());
    ASSERT_FALSE(result.picture.bytes.empty());
    EXPECT_EQ(testing::readWholeFile(textPath(path)), result.picture.bytes);
    // A PNG in slot 1 gives a PNG file, whatever the name says.
    EXPECT_EQ(testing::decodePictureFile(textPath(path)).format, kPngFormatText);
    // Saving again with other settings replaces the file, leaving nothing beside it.
    settings.count = 2;
    // count 2 with slot 2 still empty: the second save must still be written over the first file.
    const ExportResult again = exportJoin(settings, path);
    ASSERT_TRUE(again.outcome.written);
    EXPECT_EQ(testing::readWholeFile(textPath(path)), again.picture.bytes);
    // A width of 24 shows the file now holds the second composition and not the first.
    EXPECT_EQ(testing::decodePictureFile(textPath(path)).picture.width, 24);
    // Two entries: slot1.png and the saved picture, so no temporary or set-aside file was left.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 2);
}

TEST_F(PictureSaving, FailuresWriteNothingAndSayWhy) {
    const std::string kept = folder.file("kept.JPG");
    testing::writeWholeFile(textPath(kept), ByteArray{1, 2, 3});
    // The read-only flag makes writing over kept fail with access denied; it is not cleared
    // afterwards.
    SetFileAttributesW(textPath(kept).c_str(), FILE_ATTRIBUTE_READONLY);
    const std::string metafile = folder.file("drawing.emf");
    testing::writeMetafile(testing::textPath(metafile));
    JoinSettings metafileSettings = settings;
    metafileSettings.slotPaths[0] = metafile;
    // No slot path at all, so composing stops with noFirstSlotPicture before anything is written.
    JoinSettings emptySettings;
    emptySettings.count = 1;

    struct Case {
        const char* name;
        // A reference: settings, metafileSettings and emptySettings all outlive the loop's list of
        // cases.
        const JoinSettings& settings;
        std::string path;
        std::string reason;
    };
    for (const Case& c : {
             Case{"folder gone", settings, folder.file("gone\\拼接图_abc123.JPG"),
                  writeFailureReason(ERROR_PATH_NOT_FOUND)},
             Case{"read-only file", settings, kept, writeFailureReason(ERROR_ACCESS_DENIED)},
             Case{"a folder in the way", settings, testing::pathText(folder.path()),
                  writeFailureReason(ERROR_DIRECTORY)},
             Case{"no encoder", metafileSettings, folder.file("metafile.JPG"),
                  composeProblemText(ComposeProblem::noEncoder)},
             Case{"no picture in slot 1", emptySettings, folder.file("none.JPG"),
                  composeProblemText(ComposeProblem::noFirstSlotPicture)},
         }) {
        SCOPED_TRACE(c.name);
        // Each expected reason comes from the same functions exportJoin is checked against, so
        // only the choice of cause is tested, not the wording.
        const ExportResult result = exportJoin(c.settings, c.path);
        EXPECT_FALSE(result.outcome.written);
        EXPECT_EQ(result.outcome.reason, c.reason);
        EXPECT_FALSE(c.reason.empty());
    }
    // The read-only file is as it was; nothing else appeared.
    EXPECT_EQ(testing::readWholeFile(textPath(kept)), (ByteArray{1, 2, 3}));
    EXPECT_FALSE(std::filesystem::exists(textPath(folder.file("metafile.JPG"))));
    EXPECT_FALSE(std::filesystem::exists(textPath(folder.file("none.JPG"))));
    // Three entries: slot1.png, kept.JPG and drawing.emf, so none of the five failures left a
    // file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 3);
}

// ERROR_INVALID_NAME is 123: the reason must hold that code and be longer than the bare code
// suffix, so some system text comes with it.
TEST(WriteFailureReason, OtherErrorsGiveTheSystemsTextAndTheCode) {
    const std::string reason = writeFailureReason(ERROR_INVALID_NAME);
    EXPECT_NE(reason.find("123"), std::string::npos) << reason;
    EXPECT_GT(reason.size(), std::string("（错误代码 123）").size()) << reason;
    EXPECT_NE(writeFailureReason(ERROR_PATH_NOT_FOUND), writeFailureReason(ERROR_ACCESS_DENIED));
}

}  // namespace
}  // namespace pixmora
