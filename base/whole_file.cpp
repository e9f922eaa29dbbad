/*
 * Reads and writes whole files by UTF-8 path through Win32 handles, turning each path into the
 * extended-length wide form first. Reads open the file shared, take its size or stamp from the
 * same handle, and hand it to readAll, which reads in chunks and refuses anything over
 * kLargestReadableFile. Writing goes through a temporary file beside the target. That file gets a
 * free name from nameBeside, is filled and flushed by writeAll, closed, and only then renamed over
 * the target. checkReplaceable runs first, so folders and read-only files are left alone.
 */
#include "base/whole_file.h"

#include <algorithm>
#include <string>

#include "base/long_path.h"
#include "base/unique_handle.h"
#include "base/text_conversion.h"

namespace pixmora {
namespace {

bool writeAll(HANDLE file, const ByteArray& bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        // WriteFile takes a DWORD count, so bytes go out at most 64 MiB (1 << 26) per call.
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - written, 1u << 26));
        DWORD done = 0;
        // A call that reports success but writes nothing would loop forever, so it is taken as
        // failure.
        if (!WriteFile(file, bytes.data() + written, chunk, &done, nullptr) || done == 0) return false;
        written += done;
    }
    return true;
}

// Reads the file from where it stands, up to `size` bytes (fewer when it
// ends sooner); false when it cannot be read or is too large.
bool readAll(HANDLE file, std::uint64_t size, ByteArray& bytes) {
    // The limit is checked before resize, so an oversized file never has its size allocated in
    // memory.
    if (size > kLargestReadableFile) return false;
    bytes.resize(static_cast<std::size_t>(size));
    std::size_t read = 0;
    while (read < bytes.size()) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - read, 1u << 26));
        DWORD done = 0;
        if (!ReadFile(file, bytes.data() + read, chunk, &done, nullptr)) return false;
        // Zero bytes with success means end of file. A file that shrank since its size was taken
        // gives what it still holds, trimmed below; one that grew gives only its first size bytes.
        if (done == 0) break;
        read += done;
    }
    bytes.resize(read);
    return true;
}

}  // namespace

UniqueFile openForReading(std::string_view path) {
    // An empty path gives an invalid handle without asking the system.
    if (path.empty()) return UniqueFile();
    const std::wstring widePath = extendedLengthPath(toWideText(path));
    return UniqueFile(CreateFileW(widePath.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
}

ByteArray readWholeFile(std::string_view path) {
    const UniqueFile file = openForReading(path);
    LARGE_INTEGER size{};
    // The size comes from the same open handle that is read, so it describes the file actually
    // read.
    if (!file.valid() || !GetFileSizeEx(file.get(), &size) || size.QuadPart < 0) return {};
    ByteArray bytes;
    if (!readAll(file.get(), static_cast<std::uint64_t>(size.QuadPart), bytes)) return {};
    return bytes;
}

std::optional<StampedFile> readStampedFile(std::string_view path) {
    const UniqueFile file = openForReading(path);
    // The stamp is taken before any byte is read, and its size, not a second query, bounds the
    // read.
    const std::optional<FileStamp> stamp = fileStamp(file.get());
    if (!stamp) return std::nullopt;
    StampedFile read{{}, *stamp};
    if (!readAll(file.get(), stamp->size, read.bytes)) return std::nullopt;
    return read;
}

std::optional<FileStart> readFileStart(std::string_view path, std::size_t most) {
    const UniqueFile file = openForReading(path);
    LARGE_INTEGER size{};
    if (!file.valid() || !GetFileSizeEx(file.get(), &size) || size.QuadPart < 0) return std::nullopt;
    FileStart start{{}, static_cast<std::uint64_t>(size.QuadPart)};
    // Only min(size, most) bytes are read, yet size keeps the whole length: a 5000-byte file with
    // most 512 gives 512 bytes and size 5000.
    if (!readAll(file.get(), std::min<std::uint64_t>(start.size, most), start.bytes)) return std::nullopt;
    return start;
}

PathKind pathKindAt(std::string_view path) {
    if (path.empty()) return PathKind::nothing;
    const DWORD attributes = GetFileAttributesW(extendedLengthPath(toWideText(path)).c_str());
    // A missing path and one whose attributes cannot be read both count as nothing.
    if (attributes == INVALID_FILE_ATTRIBUTES) return PathKind::nothing;
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) ? PathKind::folder : PathKind::file;
}

std::optional<FileStamp> fileStampAt(std::string_view path) { return fileStamp(openForReading(path).get()); }

// Example: target C:\pics\a.png, process 1234, attempt 3 and ending .tmp give
// C:\pics\a.png.~1234-3.tmp. The process id keeps two processes running at once from choosing the
// same name.
std::wstring nameBeside(std::wstring_view target, unsigned attempt, std::wstring_view ending) {
    return std::wstring(target) + L".~" + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(attempt) +
           std::wstring(ending);
}

DWORD writeTemporaryFileBeside(std::string_view path, const ByteArray& bytes, std::string& temporary) {
    if (path.empty()) return ERROR_INVALID_NAME;
    // The temporary name is longer than the target: in the extended-length
    // form both can be written whenever the target can.
    const std::wstring target = extendedLengthPath(toWideText(path));
    DWORD error = ERROR_SUCCESS;
    // CREATE_NEW never opens an existing file, so a name already taken moves on to the next
    // attempt. After 100 taken names, the last error is returned.
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
        const std::wstring name = nameBeside(target, attempt, L".tmp");
        UniqueFile file(
            CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file.valid()) {
            error = GetLastError();
            if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) continue;
            return error;
        }
        const bool complete = writeAll(file.get(), bytes) && FlushFileBuffers(file.get());
        error = complete ? ERROR_SUCCESS : GetLastError();
        // The handle is closed before the file is deleted or renamed by the caller. The file was
        // opened without sharing, so both would fail while it is open.
        file.reset();
        if (complete) {
            temporary = wideToText(name);
            return ERROR_SUCCESS;
        }
        DeleteFileW(name.c_str());
        // Some failures leave GetLastError reading success, such as a write that stored zero
        // bytes. These are reported as ERROR_WRITE_FAULT, so the caller never sees success.
        return error == ERROR_SUCCESS ? ERROR_WRITE_FAULT : error;
    }
    return error;
}

DWORD checkReplaceable(std::string_view path) {
    if (path.empty()) return ERROR_INVALID_NAME;
    // A read-only file is not replaced: renaming over it would succeed on some
    // systems and lose the protection the user gave it.
    const DWORD attributes = GetFileAttributesW(extendedLengthPath(toWideText(path)).c_str());
    // When nothing is at the path, or its attributes cannot be read, there is nothing to protect,
    // and the write may go ahead.
    if (attributes == INVALID_FILE_ATTRIBUTES) return ERROR_SUCCESS;
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return ERROR_DIRECTORY;
    if (attributes & FILE_ATTRIBUTE_READONLY) return ERROR_ACCESS_DENIED;
    return ERROR_SUCCESS;
}

DWORD writeWholeFileReplacing(std::string_view path, const ByteArray& bytes) {
    if (const DWORD refused = checkReplaceable(path); refused != ERROR_SUCCESS) return refused;
    const std::wstring target = extendedLengthPath(toWideText(path));
    std::string written;
    const DWORD error = writeTemporaryFileBeside(path, bytes, written);
    if (error != ERROR_SUCCESS) return error;
    const std::wstring temporary = toWideText(written);
    // MOVEFILE_REPLACE_EXISTING renames over an existing target, and MOVEFILE_WRITE_THROUGH
    // returns only once the move is on disk. The target keeps its old content until this rename
    // succeeds.
    if (MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return ERROR_SUCCESS;
    const DWORD moveError = GetLastError();
    // The temporary file is removed, so a failed rename leaves only the old target.
    DeleteFileW(temporary.c_str());
    return moveError == ERROR_SUCCESS ? ERROR_WRITE_FAULT : moveError;
}

}  // namespace pixmora
