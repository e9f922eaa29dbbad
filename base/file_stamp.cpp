#include "base/file_stamp.h"

#include "base/runtime_binding.h"

namespace pixmora {
namespace sys {

// From Windows Vista on; bound by name like every system function the program
// calls.
PIXMORA_BIND(L"kernel32.dll", GetFileInformationByHandleEx);

}  // namespace sys
namespace {

std::uint64_t joined(DWORD high, DWORD low) { return (std::uint64_t{high} << 32) | low; }

// The change time, which the older GetFileInformationByHandle does not give;
// 0 when it cannot be had.
std::uint64_t changeTime(HANDLE file) {
    FILE_BASIC_INFO basic{};
    if (!sys::GetFileInformationByHandleEx(file, FileBasicInfo, &basic, sizeof basic)) return 0;
    return static_cast<std::uint64_t>(basic.ChangeTime.QuadPart);
}

}  // namespace

std::optional<FileStamp> fileStamp(HANDLE file) {
    BY_HANDLE_FILE_INFORMATION information{};
    if (file == INVALID_HANDLE_VALUE || !GetFileInformationByHandle(file, &information)) return std::nullopt;
    if (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return std::nullopt;
    FileStamp stamp;
    stamp.size = joined(information.nFileSizeHigh, information.nFileSizeLow);
    stamp.lastWrite = joined(information.ftLastWriteTime.dwHighDateTime, information.ftLastWriteTime.dwLowDateTime);
    stamp.change = changeTime(file);
    stamp.volume = information.dwVolumeSerialNumber;
    stamp.index = joined(information.nFileIndexHigh, information.nFileIndexLow);
    return stamp;
}

}  // namespace pixmora
