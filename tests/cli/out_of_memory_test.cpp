// Memory running out on a helper thread of the work ends in pixmora-cli's own
// out-of-memory line and failure status, with nothing written; a photo that
// cannot be turned upright is named, with nothing written. The failure is
// made by base/parallel's helper-thread hook, which only code in the same
// process can set, so the program runs here, in the test's process, through
// the function its entry point calls, with its standard error going to a file.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "base/parallel.h"
#include "base/text_conversion.h"
#include "cli/cli_program.h"
#include "cli/cli_run.h"
#include "imaging/gdiplus_api.h"
#include "imaging/guid_text.h"
#include "tests/support/failing_mirror.h"
#include "tests/support/oriented_pictures.h"
#include "tests/support/stand_in.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/test_pictures.h"

namespace pixmora {
namespace {

// Standard error goes to a file of its own while the object lives.
class StandardErrorCaptured {
public:
    explicit StandardErrorCaptured(const std::filesystem::path& file)
        : path_(file),
          previous_(GetStdHandle(STD_ERROR_HANDLE)),
          file_(CreateFileW(file.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS, 0, nullptr)) {
        SetStdHandle(STD_ERROR_HANDLE, file_);
    }
    ~StandardErrorCaptured() { restore(); }
    // Puts standard error back and gives what was written to it.
    std::string text() {
        restore();
        const ByteArray bytes = testing::readWholeFile(path_);
        return std::string(bytes.begin(), bytes.end());
    }

private:
    void restore() {
        if (file_ == INVALID_HANDLE_VALUE) return;
        SetStdHandle(STD_ERROR_HANDLE, previous_);
        CloseHandle(file_);
        file_ = INVALID_HANDLE_VALUE;
    }
    std::filesystem::path path_;
    HANDLE previous_;
    HANDLE file_;
};

int runCliHere(const std::vector<std::string>& arguments) {
    std::vector<std::wstring> wide{L"pixmora-cli"};
    for (const std::string& argument : arguments) wide.push_back(toWideText(argument));
    std::vector<const wchar_t*> argv;
    for (const std::wstring& argument : wide) argv.push_back(argument.c_str());
    return cli::runProgram(static_cast<int>(argv.size()), argv.data());
}

TEST(CliOutOfMemory, MemoryRunningOutOnAHelperThreadEndsInTheOutOfMemoryLineAndNothingWritten) {
    if (pictureThreads() < 2) GTEST_SKIP() << "one processor: the work has no helper threads";
    testing::TemporaryFolder folder, said;
    const std::string first = folder.file("a.png"), second = folder.file("b.png");
    testing::writePicture(testing::textPath(first), testing::solidPicture(30, 20, 0xFFFF0000), kPngFormatText);
    testing::writePicture(testing::textPath(second), testing::solidPicture(30, 20, 0xFF0000FF), kPngFormatText);
    const std::string output = folder.file("joined.png");
    const std::vector<std::string> arguments = {"join", "-o", output, first, second};

    setHelperThreadHook([] { throw std::bad_alloc(); });
    StandardErrorCaptured captured(said.path() / "stderr.txt");
    const int status = runCliHere(arguments);
    const std::string text = captured.text();
    setHelperThreadHook(nullptr);
    EXPECT_EQ(status, cli::kExitFailed);
    EXPECT_EQ(text, "pixmora-cli: " + std::string(cli::kOutOfMemoryLine) + "\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 2);

    // The same command with memory to spare writes the picture.
    EXPECT_EQ(runCliHere(arguments), cli::kExitWritten);
    EXPECT_EQ(testing::decodePictureFile(testing::textPath(output)).picture.at(0, 0), 0xFFFF0000u);
}

// A phone photo whose turn upright cannot be finished (orientation 7: a turn,
// then a mirror that fails) is named on standard error and nothing is
// written, never joined half turned.
TEST(CliOutOfMemory, APhotoThatCannotBeTurnedUprightIsNamedAndNothingWritten) {
    testing::TemporaryFolder folder, said;
    const std::string photo = folder.file("phone.jpg"), other = folder.file("b.png");
    testing::writeWholeFile(testing::textPath(photo), testing::orientedPicture(7, kJpegFormatText));
    testing::writePicture(testing::textPath(other), testing::solidPicture(40, 60, 0xFF0000FF), kPngFormatText);
    const std::string output = folder.file("joined.png");
    testing::FailingMirror mirrorFails;

    StandardErrorCaptured captured(said.path() / "stderr.txt");
    const int status = runCliHere({"join", "-o", output, photo, other});
    const std::string text = captured.text();
    EXPECT_EQ(status, cli::kExitFailed);
    EXPECT_EQ(text,
              "pixmora-cli: 第1张图片无法按拍摄方向转正（可能是内存不足；加 --ignore-orientation "
              "则按存储的方向读取）：" +
                  photo + "\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 2);

    // Kept as stored, as asked, it needs no turn and is joined.
    EXPECT_EQ(runCliHere({"join", "--ignore-orientation", "-o", output, photo, other}), cli::kExitWritten);
    EXPECT_TRUE(testing::decodePictureFile(testing::textPath(output)).loaded);
}

}  // namespace
}  // namespace pixmora
