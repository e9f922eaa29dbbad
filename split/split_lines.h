#pragma once
// Filling the split's cut lines on a bitmap.
#include <cstdint>

#include "imaging/bitmap_object.h"
#include "split/split_geometry.h"

namespace pixmora {

// Fills the lines in `colour` (0x00BBGGRR) on the bitmap, which holds the
// picture's rows from `firstRow` on.
void fillSplitLines(BitmapObject& target, const SplitGeometry& lines, std::uint32_t colour, std::int32_t firstRow);

}  // namespace pixmora
