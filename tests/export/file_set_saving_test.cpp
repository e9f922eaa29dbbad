// Writing several files as one, on the real file system: all of them or none,
// and nothing that was there harmed.
#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "export/file_set_api.h"
#include "export/file_set_saving.h"
#include "tests/support/stand_in.h"
#include "tests/support/temporary_folder.h"

namespace pixmora {
namespace {

using testing::TemporaryFolder;
using testing::textPath;

std::set<std::string> folderEntries(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(testing::pathText(entry.path().filename()));
    return names;
}

class FileSetSaving : public ::testing::Test {
protected:
    std::vector<std::string> paths(std::initializer_list<const char*> names) {
        std::vector<std::string> result;
        for (const char* name : names) result.push_back(folder.file(name));
        return result;
    }
    TemporaryFolder folder;
    const std::vector<ByteArray> contents = {{1}, {2, 2}, {3, 3, 3}};
};

TEST_F(FileSetSaving, WritesEveryFileAndReplacesThoseThere) {
    const std::vector<std::string> set = paths({"切片_1.JPG", "切片_2.JPG", "切片_3.JPG"});
    testing::writeWholeFile(textPath(set[1]), ByteArray{9, 9, 9, 9, 9});
    const FileSetOutcome outcome = saveFileSet(set, contents);
    ASSERT_TRUE(outcome.written) << outcome.reason;
    EXPECT_EQ(outcome.reason, "");
    for (std::size_t k = 0; k < set.size(); ++k) EXPECT_EQ(testing::readWholeFile(textPath(set[k])), contents[k]);
    // No temporary or set-aside file is left.
    EXPECT_EQ(folderEntries(folder.path()), (std::set<std::string>{"切片_1.JPG", "切片_2.JPG", "切片_3.JPG"}));
}

TEST_F(FileSetSaving, AFileThatMayNotBeReplacedStopsTheWholeSet) {
    struct Case {
        const char* name;
        bool readOnly;  // else a folder has the file's name
        DWORD error;
    };
    for (const Case& c : {Case{"a read-only file", true, static_cast<DWORD>(ERROR_ACCESS_DENIED)},
                          Case{"a folder", false, static_cast<DWORD>(ERROR_DIRECTORY)}}) {
        SCOPED_TRACE(c.name);
        TemporaryFolder place;
        const std::vector<std::string> set = {place.file("t_1.png"), place.file("t_2.png"), place.file("t_3.png")};
        testing::writeWholeFile(textPath(set[0]), ByteArray{7, 7});
        if (c.readOnly) {
            testing::writeWholeFile(textPath(set[2]), ByteArray{8});
            ASSERT_TRUE(SetFileAttributesW(textPath(set[2]).c_str(), FILE_ATTRIBUTE_READONLY));
        } else {
            std::filesystem::create_directory(textPath(set[2]));
        }
        const FileSetOutcome outcome = saveFileSet(set, contents);
        EXPECT_FALSE(outcome.written);
        EXPECT_EQ(outcome.error, c.error);
        EXPECT_EQ(outcome.failedPath, set[2]);
        EXPECT_FALSE(outcome.reason.empty());
        EXPECT_EQ(folderEntries(place.path()), (std::set<std::string>{"t_1.png", "t_3.png"}));
        EXPECT_EQ(testing::readWholeFile(textPath(set[0])), (ByteArray{7, 7}));
        if (c.readOnly) {
            EXPECT_EQ(testing::readWholeFile(textPath(set[2])), ByteArray{8});
            SetFileAttributesW(textPath(set[2]).c_str(), FILE_ATTRIBUTE_NORMAL);
        }
    }
}

TEST_F(FileSetSaving, AFailedWriteLeavesNoPartOfTheSet) {
    // The third file's folder does not exist: the first two were already
    // written to their temporary names when it fails.
    const std::vector<std::string> set = {folder.file("a_1.bmp"), folder.file("a_2.bmp"), folder.file("gone\\a_3.bmp")};
    testing::writeWholeFile(textPath(set[1]), ByteArray{5});
    const FileSetOutcome outcome = saveFileSet(set, contents);
    EXPECT_FALSE(outcome.written);
    EXPECT_EQ(outcome.failedPath, set[2]);
    EXPECT_EQ(outcome.reason, "保存的文件夹不存在（可能已被删除、移动或断开），请重新选择保存位置");
    EXPECT_EQ(folderEntries(folder.path()), std::set<std::string>{"a_2.bmp"});
    EXPECT_EQ(testing::readWholeFile(textPath(set[1])), ByteArray{5});
}

// A file that cannot be set aside (open without sharing deletion) fails the
// set while it goes into place: the files already placed are taken back and
// the files they replaced restored.
TEST_F(FileSetSaving, AFailureWhilePlacingTakesTheSetBack) {
    const std::vector<std::string> set = paths({"b_1.gif", "b_2.gif", "b_3.gif"});
    testing::writeWholeFile(textPath(set[0]), ByteArray{6, 6});
    testing::writeWholeFile(textPath(set[2]), ByteArray{4});
    HANDLE held = CreateFileW(textPath(set[2]).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    const FileSetOutcome outcome = saveFileSet(set, contents);
    CloseHandle(held);
    EXPECT_FALSE(outcome.written);
    EXPECT_EQ(outcome.failedPath, set[2]);
    EXPECT_EQ(folderEntries(folder.path()), (std::set<std::string>{"b_1.gif", "b_3.gif"}));
    EXPECT_EQ(testing::readWholeFile(textPath(set[0])), (ByteArray{6, 6}));
    EXPECT_EQ(testing::readWholeFile(textPath(set[2])), ByteArray{4});
}

// The roll-back's own steps are checked: a set-aside file that cannot be given
// its name back, or a new file that cannot be deleted, is named in the outcome
// and its message, and the roll-back goes on with the other files.
namespace faults {
// The file whose roll-back step fails: putting its old file back over it when
// `putBack`, else deleting it.
std::wstring target;
bool putBack = true;
decltype(&::MoveFileExW) realMove = nullptr;
decltype(&::DeleteFileW) realDelete = nullptr;

BOOL WINAPI moveFailingOntoTarget(LPCWSTR from, LPCWSTR to, DWORD flags) {
    if (putBack && (flags & MOVEFILE_REPLACE_EXISTING) && std::wstring(to).ends_with(target)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    return realMove(from, to, flags);
}

BOOL WINAPI deleteFailingOnTarget(LPCWSTR path) {
    if (!putBack && std::wstring(path).ends_with(target)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    return realDelete(path);
}
}  // namespace faults

TEST_F(FileSetSaving, ARollBackStepThatFailsIsNamedAndTheOthersStillTakeTheirFilesBack) {
    struct Case {
        const char* name;
        bool failPuttingBack;  // else deleting the new file fails
    };
    for (const Case c :
         {Case{"a set-aside file cannot be put back", true}, Case{"a new file cannot be deleted", false}}) {
        SCOPED_TRACE(c.name);
        TemporaryFolder place;
        const std::vector<std::string> set = {place.file("c_1.png"), place.file("c_2.png"), place.file("c_3.png")};
        if (c.failPuttingBack) testing::writeWholeFile(textPath(set[0]), ByteArray{6, 6});
        testing::writeWholeFile(textPath(set[1]), ByteArray{5});
        testing::writeWholeFile(textPath(set[2]), ByteArray{4});
        // The third file cannot be set aside: the set fails after the first two are in place.
        HANDLE held = CreateFileW(textPath(set[2]).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(held, INVALID_HANDLE_VALUE);
        faults::target = textPath(set[0]).filename().wstring();
        faults::putBack = c.failPuttingBack;
        FileSetOutcome outcome;
        {
            testing::StandIn move(filesetapi::MoveFileExW, &faults::moveFailingOntoTarget);
            testing::StandIn remove(filesetapi::DeleteFileW, &faults::deleteFailingOnTarget);
            faults::realMove = move.real();
            faults::realDelete = remove.real();
            outcome = saveFileSet(set, contents);
        }
        CloseHandle(held);
        EXPECT_FALSE(outcome.written);
        EXPECT_EQ(outcome.failedPath, set[2]);
        // The second and third files are as they were.
        EXPECT_EQ(testing::readWholeFile(textPath(set[1])), ByteArray{5});
        EXPECT_EQ(testing::readWholeFile(textPath(set[2])), ByteArray{4});
        std::set<std::string> expected = {"c_2.png", "c_3.png"};
        if (c.failPuttingBack) {
            // The old first file is left under its working name, and said so.
            ASSERT_EQ(outcome.notPutBack.size(), 1u);
            EXPECT_TRUE(outcome.notRemoved.empty());
            const FileLeftAside& left = outcome.notPutBack[0];
            EXPECT_EQ(left.original, set[0]);
            EXPECT_TRUE(left.leftAt.starts_with(set[0]) && left.leftAt.ends_with(".old")) << left.leftAt;
            EXPECT_EQ(testing::readWholeFile(textPath(left.leftAt)), (ByteArray{6, 6}));
            EXPECT_NE(outcome.reason.find("原有文件 " + set[0] + " 未能恢复，现在的文件名是 " + left.leftAt),
                      std::string::npos)
                << outcome.reason;
            expected.insert(testing::pathText(textPath(left.leftAt).filename()));
        } else {
            // The new first file stays, and said so.
            EXPECT_TRUE(outcome.notPutBack.empty());
            EXPECT_EQ(outcome.notRemoved, std::vector<std::string>{set[0]});
            EXPECT_EQ(testing::readWholeFile(textPath(set[0])), contents[0]);
            EXPECT_NE(outcome.reason.find("未能删除已写入的文件 " + set[0]), std::string::npos) << outcome.reason;
            expected.insert("c_1.png");
        }
        EXPECT_EQ(outcome.reason.find('\n'), std::string::npos);
        EXPECT_EQ(folderEntries(place.path()), expected);
    }
}

}  // namespace
}  // namespace pixmora
