#pragma once
// Reading and writing whole files by UTF-8 path.
#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/file_stamp.h"
#include "base/shared_types.h"
#include "base/unique_handle.h"

namespace pixmora {

// Files larger than this are no pictures the program handles: they are
// refused rather than read into memory.
inline constexpr std::uint64_t kLargestReadableFile = std::uint64_t{1} << 30;

// The file at the path opened for reading, in the long-path form, so that a
// path past 260 characters opens too; others may go on reading and writing
// it. Invalid when it cannot be opened.
UniqueFile openForReading(std::string_view path);

// The whole file; empty when it cannot be read (missing, a folder, locked, or
// larger than kLargestReadableFile).
ByteArray readWholeFile(std::string_view path);

// A whole file and the stamp of the version that was read, both taken from
// one open handle, the stamp first: a write after it changes the stamp, so a
// copy read while the file changed is never taken for the file's new version.
struct StampedFile {
    ByteArray bytes;
    FileStamp stamp;
};
// None when the file cannot be read (as readWholeFile).
std::optional<StampedFile> readStampedFile(std::string_view path);

// The first `most` bytes of a file (all of a shorter one) and the file's
// whole size; none when it cannot be opened for reading.
struct FileStart {
    ByteArray bytes;
    std::uint64_t size = 0;
};
std::optional<FileStart> readFileStart(std::string_view path, std::size_t most);

// What the path names, whatever its length.
enum class PathKind { nothing, folder, file };
PathKind pathKindAt(std::string_view path);

// The stamp of the file at the path as it is now; none when it cannot be
// opened for reading or is a folder.
std::optional<FileStamp> fileStampAt(std::string_view path);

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
