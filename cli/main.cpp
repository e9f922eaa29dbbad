// pixmora-cli: the join, the split and the split's tiles of the window, from the command line.
#include <windows.h>

#include <exception>
#include <string>

#include "cli/cli_program.h"
#include "cli/cli_run.h"

namespace {

// A fault inside a decoder must end in a message and status 1, not in a crash
// dialog or a debugger waiting for someone to answer it.
LONG WINAPI reportFault(EXCEPTION_POINTERS* exception) {
    char code[16];
    wsprintfA(code, "%08lX", exception && exception->ExceptionRecord ? exception->ExceptionRecord->ExceptionCode : 0);
    pixmora::cli::errorLine(std::string("程序内部出错，未写入任何文件（异常代码 0x") + code + "）");
    TerminateProcess(GetCurrentProcess(), pixmora::cli::kExitFailed);
    return EXCEPTION_EXECUTE_HANDLER;
}

// The C++ runtime's last resort (an exception that nothing catches, on any
// thread) would end the program with status 3 and no word on standard error:
// say it, as for a fault.
[[noreturn]] void reportTermination() {
    pixmora::cli::errorLine("程序内部出错，意外终止");
    TerminateProcess(GetCurrentProcess(), pixmora::cli::kExitFailed);
    ExitProcess(pixmora::cli::kExitFailed);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    SetUnhandledExceptionFilter(reportFault);
    std::set_terminate(reportTermination);
    return pixmora::cli::runProgram(argc, argv);
}
