#pragma once
// Pictures handed to the program when it starts: Explorer's "Send to" and
// "Open with" and a drop on the program's icon all start it with the files'
// paths as its arguments.
#include <windows.h>

#include <cstddef>
#include <string>
#include <vector>

namespace pixmora {

// The arguments after the program's own name in a command line as Windows
// splits it, each made a full path, in UTF-8.
std::vector<std::string> commandLineFiles(const wchar_t* commandLine);

// Fills the join slots in order with the first four paths, exactly as drops
// on their picture boxes would; with more than four it says once that only the
// first four were taken. No paths: nothing changes. Runs once the main window
// is up.
void openStartupFiles(const std::vector<std::string>& paths);

// The message shown when `given` (more than four) pictures were handed over.
std::string tooManyStartupFilesMessage(std::size_t given);

}  // namespace pixmora
