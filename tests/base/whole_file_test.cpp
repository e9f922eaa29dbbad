/*
 * Checks readWholeFile and writeWholeFileReplacing inside a temporary folder. Written bytes read
 * back unchanged, and a replacement leaves only the target file. A failed write returns an error
 * code and leaves the old content, and things that cannot be read give no bytes. The last test
 * writes a target of exactly 255 characters, with a folder name made long enough to reach that.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "base/whole_file.h"
#include "tests/support/temporary_folder.h"

namespace pixmora {
namespace {

using pixmora::testing::TemporaryFolder;
using pixmora::testing::textPath;

TEST(WholeFile, ReadsWhatWasWrittenUnderAChineseName) {
    TemporaryFolder folder;
    const std::string path = folder.file("图片 一.bin");
    const ByteArray bytes = {0, 1, 2, 255, 254};
    ASSERT_EQ(writeWholeFileReplacing(path, bytes), static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_EQ(readWholeFile(path), bytes);
    // Replacing leaves exactly the new content and no temporary file.
    ASSERT_EQ(writeWholeFileReplacing(path, ByteArray{7}), static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_EQ(readWholeFile(path), ByteArray{7});
    // A single entry in the folder shows the replacement left no temporary file behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

TEST(WholeFile, UnreadableThingsGiveNoBytes) {
    TemporaryFolder folder;
    EXPECT_TRUE(readWholeFile(folder.file("missing.png")).empty());
    // A folder and an empty path read like a missing file, as no bytes.
    EXPECT_TRUE(readWholeFile(pixmora::testing::pathText(folder.path())).empty());
    EXPECT_TRUE(readWholeFile("").empty());
}

TEST(WholeFile, FailedWritesLeaveEverythingAsItWas) {
    TemporaryFolder folder;
    // A file in a folder that does not exist cannot be written, and the folder check at the end
    // shows nothing was created.
    EXPECT_NE(writeWholeFileReplacing(folder.file("gone\\x.JPG"), ByteArray{1}), static_cast<DWORD>(ERROR_SUCCESS));
    const std::string locked = folder.file("locked.JPG");
    ASSERT_EQ(writeWholeFileReplacing(locked, ByteArray{1, 2, 3}), static_cast<DWORD>(ERROR_SUCCESS));
    SetFileAttributesW(textPath(locked).c_str(), FILE_ATTRIBUTE_READONLY);
    // A read-only target fails with ERROR_ACCESS_DENIED, and its three bytes stay as they were.
    EXPECT_EQ(writeWholeFileReplacing(locked, ByteArray{9}), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_EQ(readWholeFile(locked), (ByteArray{1, 2, 3}));
    EXPECT_NE(writeWholeFileReplacing(pixmora::testing::pathText(folder.path()), ByteArray{1}),
              static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

// A target of 255 characters can be written although its temporary name is
// past the 260 characters a path may have without the long-path form.
TEST(WholeFile, WritesATargetNearTheLengthLimit) {
    TemporaryFolder folder;
    std::wstring folderPath = folder.path().wstring();
    const std::wstring name = L"\\拼接图_abc123.JPG";
    // room is the length of the extra folder name that makes the target exactly 255: 255 minus the
    // file name with its backslash, minus the temporary folder, minus the separator before the new
    // folder.
    const std::size_t room = 255 - name.size() - folderPath.size() - 1;
    ASSERT_GT(room, 10u);
    folderPath += L"\\" + std::wstring(room, L'd');
    ASSERT_TRUE(CreateDirectoryW((L"\\\\?\\" + folderPath).c_str(), nullptr));
    const std::wstring target = folderPath + name;
    ASSERT_EQ(target.size(), 255u);
    const std::string path = pixmora::testing::pathText(target);
    const ByteArray bytes = {1, 2, 3, 4};
    ASSERT_EQ(writeWholeFileReplacing(path, bytes), static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_EQ(readWholeFile(path), bytes);
    ASSERT_EQ(writeWholeFileReplacing(path, ByteArray{5}), static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_EQ(readWholeFile(path), ByteArray{5});
    // Only the target is left in its folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(L"\\\\?\\" + folderPath), {}), 1);
}

}  // namespace
}  // namespace pixmora
