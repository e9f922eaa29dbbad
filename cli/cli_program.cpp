/*
 * Carries one run from wide argv to exit status. It converts the arguments to UTF-8 and parses
 * them. Help, version and usage errors are answered without starting GDI+. A run starts GDI+ and
 * hands the options to runCommand. Any std::exception that escapes becomes the out-of-memory line
 * and kExitFailed.
 */
#include "cli/cli_program.h"

#include <exception>
#include <string>
#include <vector>

#include "base/text_conversion.h"
#include "cli/cli_options.h"
#include "cli/cli_run.h"
#include "cli/console_text.h"
#include "program_version.h"
#include "state/startup.h"

namespace pixmora::cli {
namespace {

int runParsed(int argc, const wchar_t* const* argv) {
    std::vector<std::string> arguments;
    // Starts at 1 to skip argv[0], because parseCommandLine expects the arguments without the
    // program name.
    for (int i = 1; i < argc; ++i) arguments.push_back(wideToText(argv[i]));
    const ParsedCommandLine parsed = parseCommandLine(arguments);
    switch (parsed.kind) {
    case ParsedCommandLine::Kind::help: writeText(STD_OUTPUT_HANDLE, usageText()); return 0;
    case ParsedCommandLine::Kind::version:
        writeText(STD_OUTPUT_HANDLE, std::string(kProgramName) + " " PIXMORA_VERSION_TEXT "\n");
        return 0;
    case ParsedCommandLine::Kind::usageError:
        errorLine(parsed.error);
        // The usage text goes to standard error along with the error line, so standard output
        // stays empty after a usage error.
        writeText(STD_ERROR_HANDLE, usageText());
        return kExitUsage;
    case ParsedCommandLine::Kind::run: break;
    }
    if (!startGdiplus()) {
        errorLine("无法启动 GDI+");
        return kExitFailed;
    }
    // errorLine also serves as the timing sink, so timing lines go to standard error with the
    // program name in front.
    const RunResult result = runCommand(parsed.options, errorLine);
    if (!result.message.empty()) errorLine(result.message);
    return result.exitStatus;
}

}  // namespace

void errorLine(std::string_view text) {
    writeText(STD_ERROR_HANDLE, std::string(kProgramName) + ": " + std::string(text) + "\n");
}

int runProgram(int argc, const wchar_t* const* argv) {
    try {
        return runParsed(argc, argv);
    } catch (const std::exception&) {
        // Out of memory for a buffer, most likely: the output was not written.
        errorLine(kOutOfMemoryLine);
        return kExitFailed;
    }
}

}  // namespace pixmora::cli
