#pragma once
// What tells one version of a file from the next.
#include <windows.h>

#include <cstdint>
#include <optional>

namespace pixmora {

// One version of a file: its size, its last write time, its change time, and
// which file it is (volume serial number and file index). The change time
// moves on with every write to the file and every change of its times, so a
// file written over with other bytes of the same size and its last write time
// put back still counts as changed, as does a file replaced by another of the
// same size and time.
struct FileStamp {
    std::uint64_t size = 0;
    std::uint64_t lastWrite = 0;
    std::uint64_t change = 0;  // 0 where the system does not tell it
    std::uint32_t volume = 0;
    std::uint64_t index = 0;
    bool operator==(const FileStamp&) const = default;
};

// The stamp of an open file; none for a folder or when the system tells
// nothing about it.
std::optional<FileStamp> fileStamp(HANDLE file);

}  // namespace pixmora
