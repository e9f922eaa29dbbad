#pragma once
// Why a file put into a slot gave no picture, told from what is at its path
// and from its first bytes, for the status line.
#include <cstdint>
#include <string>
#include <string_view>

namespace pixmora {

// One short clause, in the window's language ("这不是图片文件"), for a file
// that the program could not decode: nothing at the path, a folder, a file
// that cannot be opened, an empty or over-large file, not a picture, a
// picture format the system does not read, a picture too large for memory,
// a photo that decodes but could not be turned upright, or else a broken or
// incomplete picture.
std::string whyNoPicture(std::string_view path);

// Whether a decoded picture of the size could not fit: its pixels (four bytes
// each) past what one bitmap can hold or past `available` bytes.
bool tooLargeForMemory(std::uint32_t width, std::uint32_t height, std::uint64_t available);

}  // namespace pixmora
