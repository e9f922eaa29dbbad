#pragma once
// What the fast JPEG paths assume of the platform's codec, checked once per
// process on small pictures before those paths are used.
//
// Encoding stripes apart and joining them (striped_jpeg.h) assumes that the
// encoder writes the same headers and standard tables for every stripe, no
// restart markers and nothing that crosses a stripe's border. Decoding a file
// in two pieces (jpeg/jpeg_pieces.h) assumes that the decoder accepts a file
// whose height was cut short and that its smoothing reaches no further than
// the one MCU row of margin. Wine's codec does all this; another may not, and
// then the plain path, which gives the same picture, is taken.
#include <cstdint>

namespace pixmora {

struct CodecChecks {
    bool stripesEncodeAsWhole = false;  // stripes joined give the bytes of the whole encoding
    bool piecesDecodeAsWhole = false;   // two pieces give the pixels of decoding the file whole
};

// Starts the checks on a thread of their own the first time; returns at once.
void startCodecChecks();
// The checks' answers, waiting for them when they are still running (and
// starting them first when they were not yet started).
CodecChecks codecChecks();
// Runs the checks again now, on this thread, and keeps their answers: for
// tests that change how the codec behaves.
CodecChecks recheckCodec();

// The size of the pictures the checks encode and decode whole.
inline constexpr std::int32_t kCodecCheckWidth = 40;
inline constexpr std::int32_t kCodecCheckHeight = 96;

}  // namespace pixmora
