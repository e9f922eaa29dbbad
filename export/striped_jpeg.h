#pragma once
// JPEG encoding of a large canvas on several threads with the very bytes the
// encoder gives for the whole canvas at once: the canvas is cut into
// horizontal stripes at MCU row boundaries, GDI+ encodes each stripe on a
// thread of its own, and the stripes' files are joined into one
// (jpeg/stripe_splicing.h).
#include <cstdint>
#include <optional>
#include <vector>

#include "base/shared_types.h"
#include "imaging/bitmap_object.h"
#include "jpeg/stripe_splicing.h"

namespace pixmora {

// The canvas (24 bits per pixel RGB) encoded as JPEG with the encoder's
// defaults, in `stripes` stripes; none when the canvas is too small to be cut
// or an encoded stripe is not what the joining expects (the caller then
// encodes the canvas whole).
std::optional<ByteArray> encodeJpegInStripes(BitmapObject& canvas, std::int32_t width, std::int32_t height,
                                             std::size_t stripes);

// One stripe (a bitmap of `rows` rows beginning at a multiple of 16 rows)
// encoded and read through, for callers that make the stripes themselves;
// false when it is not what the joining expects.
bool encodeStripe(BitmapObject& stripe, std::int32_t width, std::int32_t rows, jpeg::EncodedStripe& encoded);

}  // namespace pixmora
