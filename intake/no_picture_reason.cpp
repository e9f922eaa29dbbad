#include "intake/no_picture_reason.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <optional>

#include "base/whole_file.h"
#include "formats/picture_header.h"
#include "imaging/upright_picture.h"
#include "intake/intake_messages.h"

namespace pixmora {
namespace {

// The memory a new picture could still take: the smaller of the address space
// left (the limit of a 32-bit process) and the memory the system can still
// commit.
std::uint64_t availableMemory() {
    MEMORYSTATUSEX status{};
    status.dwLength = sizeof status;
    if (!GlobalMemoryStatusEx(&status)) return UINT64_MAX;
    return std::min<std::uint64_t>(status.ullAvailVirtual, status.ullAvailPageFile);
}

std::string whyNoPictureInFile(std::string_view path, const FileStart& start) {
    if (start.size == 0) return std::string(kEmptyFileReason);
    if (start.size > kLargestReadableFile) return std::string(kHugeFileReason);
    const formats::PictureHeader header = formats::readPictureHeader(start.bytes);
    if (header.format == formats::PictureFormat::unknown) return std::string(kNotPictureReason);
    if (!formats::systemReads(header.format)) return unreadableFormatReason(formats::formatName(header.format));
    if (header.size && tooLargeForMemory(header.size->width, header.size->height, availableMemory()))
        return tooLargePictureReason(header.size->width, header.size->height);
    // The file decodes, but the photo could not be turned upright: it is not shown half turned or sideways.
    if (decodesOnlyAsStored(path)) return std::string(kNotTurnedReason);
    return std::string(kBrokenPictureReason);
}

}  // namespace

bool tooLargeForMemory(std::uint32_t width, std::uint32_t height, std::uint64_t available) {
    const std::uint64_t bytes = std::uint64_t{width} * height * 4;
    // GDI+ addresses a bitmap's rows with a signed 32-bit stride and size.
    return bytes > INT32_MAX || bytes > available;
}

std::string whyNoPicture(std::string_view path) {
    switch (pathKindAt(path)) {
    case PathKind::nothing: return std::string(kMissingFileReason);
    case PathKind::folder: return std::string(kFolderReason);
    case PathKind::file: break;
    }
    const std::optional<FileStart> start = readFileStart(path, formats::kPictureHeaderBytes);
    return start ? whyNoPictureInFile(path, *start) : std::string(kUnopenableFileReason);
}

}  // namespace pixmora
