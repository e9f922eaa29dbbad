#pragma once
// Reading and writing whole files by UTF-8 path.
#include <windows.h>

#include <string>
#include <string_view>

#include "base/shared_types.h"

namespace pixmora {

// The whole file; empty when it cannot be read (missing, a folder, locked, or
// larger than any picture the program handles).
ByteArray readWholeFile(std::string_view path);

// Writes the bytes to a new file beside `path` and renames it over `path` only
// when every byte is on disk, so a failure never leaves a truncated file and
// never harms a file already there. Gives ERROR_SUCCESS or the Windows error.
DWORD writeWholeFileReplacing(std::string_view path, const ByteArray& bytes);

// A name beside `target` (a wide path) for a file of the program's own while
// it works, made free by trying again with the next `attempt`:
// target + ".~<process>-<attempt>" + ending.
std::wstring nameBeside(std::wstring_view target, unsigned attempt, std::wstring_view ending);

// Whether a file may be written at `path`, replacing what is there:
// ERROR_DIRECTORY for a folder, ERROR_ACCESS_DENIED for a read-only file,
// ERROR_SUCCESS for any other file or none.
DWORD checkReplaceable(std::string_view path);

// Writes the bytes to a new file beside `path`, named after it with an ending
// of the form ".~<process>-<n>.tmp", and flushes it to disk; its path, in the
// extended-length form, goes to `temporary`. Gives ERROR_SUCCESS, or the
// Windows error with no temporary file left behind.
DWORD writeTemporaryFileBeside(std::string_view path, const ByteArray& bytes, std::string& temporary);

}  // namespace pixmora
