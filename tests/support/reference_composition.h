#pragma once
// The straightforward compositions the program's fast ones must match byte
// for byte: every picture loaded from its file as it is now and drawn by GDI+
// into a 32-bit RGB canvas (join cells with drawImageSampledInside, the split
// source with a plain draw), bars and lines filled by GDI+, the canvas encoded
// with the first picture's (or the asked) format and the first picture's
// resolution. Nothing is kept or copied. When a picture drawn has pixels that
// are not opaque, the canvas is 32-bit ARGB, starting transparent, for PNG
// and TIFF; for any other format the whole pixels under such a picture are
// filled white before anything is drawn.
#include "base/shared_types.h"
#include "join/join_composition.h"
#include "split/split_composition.h"
#include "tests/support/test_pictures.h"

namespace pixmora::testing {

// The encoded file; empty when the composition gives none.
ByteArray referenceJoin(const JoinSettings& settings);
ByteArray referenceSplit(const SplitSettings& settings);

// A picture of pseudo-random colours (seeded), so that any resampling or
// shifted pixel shows. With `alphaStep` nonzero, alpha steps through
// 0, alphaStep, 2 * alphaStep, ... instead of being opaque.
Picture noisePicture(int width, int height, std::uint32_t seed, std::uint32_t alphaStep = 0);

}  // namespace pixmora::testing
