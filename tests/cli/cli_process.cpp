/*
 * Starts pixmora-cli as a child process with its standard output and error redirected into two
 * temporary files. It waits for the process up to a time limit, then returns the exit status and
 * the captured bytes in a CliRun. CaptureFile owns each file and its handle. The files must exist
 * before CreateProcessW so the child can inherit the handles, and they are read only after the
 * child has ended. quoteArgument builds each piece of the command line so the child's C runtime
 * splits it back into the same arguments.
 */
#include "tests/cli/cli_process.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>

#include "base/text_conversion.h"
#include "tests/support/temporary_folder.h"

namespace pixmora::testing {
namespace {

// A temporary file the child's output goes to, read back after it ends.
class CaptureFile {
public:
    // The handle is inheritable so the child can write through it. Read and write sharing lets
    // readWholeFile open the file by path while this handle is still open. CREATE_ALWAYS empties
    // any file left over under the same name.
    explicit CaptureFile(const std::wstring& path) : path_(path) {
        SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
        handle_ = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                              CREATE_ALWAYS, FILE_ATTRIBUTE_TEMPORARY, nullptr);
    }
    // The handle is closed before DeleteFileW, because the file was opened without delete sharing
    // and could not be deleted while open.
    ~CaptureFile() {
        if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
        DeleteFileW(path_.c_str());
    }
    HANDLE handle() const { return handle_; }
    // Reads by path rather than through the handle, so the handle's file position does not matter.
    std::string contents() const {
        const ByteArray bytes = readWholeFile(std::filesystem::path(path_));
        return std::string(bytes.begin(), bytes.end());
    }

private:
    std::wstring path_;
    HANDLE handle_;
};

}  // namespace

std::string cliExecutable() { return windowsPath(PIXMORA_CLI_EXE); }

std::wstring quoteArgument(const std::wstring& argument) {
    // An empty argument is still quoted, as "", so it does not disappear from the command line.
    if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring::npos) return argument;
    std::wstring quoted = L"\"";
    for (std::size_t i = 0;; ++i) {
        std::size_t backslashes = 0;
        // This loop moves i past a run of backslashes and counts them, so the character after the
        // run decides how they are written.
        while (i < argument.size() && argument[i] == L'\\') {
            ++i;
            ++backslashes;
        }
        // Trailing backslashes are doubled so they cannot escape the closing quote.
        if (i == argument.size()) {
            quoted.append(backslashes * 2, L'\\');
            break;
        }
        if (argument[i] == L'"') {
            quoted.append(backslashes * 2 + 1, L'\\');
        } else {
            quoted.append(backslashes, L'\\');
        }
        quoted.push_back(argument[i]);
    }
    quoted.push_back(L'"');
    return quoted;
}

CliRun runCli(const std::vector<std::string>& arguments, unsigned timeoutMs) {
    // The process id and an increasing counter give each run its own file names, both within one
    // test program and across test programs running at once.
    static unsigned counter = 0;
    wchar_t folder[MAX_PATH];
    GetTempPathW(MAX_PATH, folder);
    const std::wstring stem = std::wstring(folder) + L"pixmora-cli-run-" + std::to_wstring(GetCurrentProcessId()) +
                              L"-" + std::to_wstring(++counter);
    CaptureFile output(stem + L".out");
    CaptureFile error(stem + L".err");

    // The executable's path is quoted as well, because with a null application name CreateProcessW
    // takes the program from the first token.
    std::wstring commandLine = quoteArgument(toWideText(cliExecutable()));
    for (const std::string& argument : arguments) commandLine += L" " + quoteArgument(toWideText(argument));

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    // STARTF_USESTDHANDLES together with the TRUE inherit argument below is what gives the child
    // the two capture handles.
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = output.handle();
    startup.hStdError = error.handle();
    PROCESS_INFORMATION process{};
    CliRun run;
    // Wine, on a busy machine, now and then fails to start a process at all;
    // that says nothing of pixmora-cli, so a start is tried three times, and
    // each failure is told on the test's output with Windows' error code.
    for (int attempt = 1; attempt <= 3 && !run.started; ++attempt) {
        // Gets a writable buffer, as CreateProcessW requires for its command line.
        run.started = CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr,
                                     nullptr, &startup, &process);
        if (run.started) break;
        run.startError = GetLastError();
        std::fprintf(stderr, "pixmora-cli did not start (attempt %d, error %lu)\n", attempt, run.startError);
        Sleep(500);
    }
    if (!run.started) return run;
    // A child that runs too long is killed with status 255. The wait that follows, of up to 5
    // seconds, lets it actually end before its exit code and files are read.
    if (WaitForSingleObject(process.hProcess, timeoutMs) == WAIT_TIMEOUT) {
        run.timedOut = true;
        TerminateProcess(process.hProcess, 255);
        WaitForSingleObject(process.hProcess, 5000);
    }
    GetExitCodeProcess(process.hProcess, &run.exitStatus);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    // Read only after the child has ended, so all its writes are in the files. Both files are
    // deleted when the CaptureFile objects go out of scope on return.
    run.standardOutput = output.contents();
    run.standardError = error.contents();
    return run;
}

}  // namespace pixmora::testing
