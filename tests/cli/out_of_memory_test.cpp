// Memory running out on a helper thread of the work ends in pixmora-cli's own
// out-of-memory line and failure status, with nothing written. The failure is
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
#include "imaging/guid_text.h"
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

}  // namespace
}  // namespace pixmora
