#pragma once
// JPEG encoding of a large canvas on several threads with the very bytes the
// encoder gives for the whole canvas at once.
//
// The canvas is cut into horizontal stripes at MCU row boundaries; each
// stripe is encoded by GDI+ on a thread of its own. A baseline JPEG encodes
// every MCU row on its own except for one thing: the DC coefficient of each
// component's first block in a row is written as the difference to the last
// block before it, and at the start of a stripe that "last block" is taken as
// 0. So the stripes' entropy-coded data are read through (Huffman-decoded) to
// find those first DC codes and each stripe's last DC values; the joined file
// is the first stripe's headers with the whole height, the stripes' data one
// after the other with each stripe's first DC codes written again against the
// stripe before it, padded and ended as the encoder ends a file.
#include <cstdint>
#include <optional>
#include <vector>

#include "imaging/bitmap_object.h"
#include "base/shared_types.h"
#include "export/jpeg_scan.h"

namespace pixmora {

// The canvas (24 bits per pixel RGB) encoded as JPEG with the encoder's
// defaults, in `stripes` stripes; none when the canvas is too small to be cut
// or an encoded stripe is not what the joining expects (the caller then
// encodes the canvas whole).
std::optional<ByteArray> encodeJpegInStripes(BitmapObject& canvas, std::int32_t width, std::int32_t height,
                                             std::size_t stripes);

// The steps of it for callers that make the stripes themselves: one stripe
// (a bitmap of `rows` rows beginning at a multiple of 16 rows) encoded and
// read through, false when it is not what the joining expects; and the
// stripes, top to bottom, joined into the file of the whole height.
bool encodeStripe(BitmapObject& stripe, std::int32_t width, std::int32_t rows, jpeg::JpegScan& encoded);
std::optional<ByteArray> joinStripes(std::vector<jpeg::JpegScan>& stripes, std::int32_t height);

}  // namespace pixmora
