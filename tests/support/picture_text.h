#pragma once
// Text drawn onto test pictures with GDI+, in a font that has Chinese
// characters, as screenshots of chats and lists show it.
#include <cstdint>
#include <string_view>

#include "tests/support/test_pictures.h"

namespace pixmora::testing {

// Draws `text` (UTF-8) with its top left at (x, y), `size` pixels high, in
// `argb`, smoothed as screens draw text: one line at most `width` pixels
// long, the characters that do not fit left out. False when no such font is
// there.
bool drawText(Picture& picture, int x, int y, int width, std::string_view text, float size, std::uint32_t argb);

}  // namespace pixmora::testing
