#pragma once
// pixmora-cli from its arguments to its exit status: all of the program but
// its entry point, so that tests can run it in their own process.
#include <windows.h>

#include <string_view>

namespace pixmora::cli {

inline constexpr std::string_view kProgramName = "pixmora-cli";
inline constexpr std::string_view kOutOfMemoryLine = "内存不足，未写入任何文件";

// Writes "pixmora-cli: " and the text as one line to standard error.
void errorLine(std::string_view text);

// Runs pixmora-cli with its command line (argv[0] the program, the others its
// arguments) and gives its exit status; what it has to say goes to standard
// output and standard error. An exception the run lets out, out of memory for
// a buffer most likely, thrown on this thread or on a helper thread of the
// work, ends in kOutOfMemoryLine and kExitFailed: nothing was written.
int runProgram(int argc, const wchar_t* const* argv);

}  // namespace pixmora::cli
