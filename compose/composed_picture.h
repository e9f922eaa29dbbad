#pragma once
// The outcome of composing a joined or split picture: its encoded bytes, or
// why there are none.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "imaging/bitmap_object.h"
#include "imaging/decoded_picture.h"
#include "base/shared_types.h"
#include "compose/unstitched_seam.h"

namespace pixmora {

enum class ComposeProblem {
    none,
    noFirstSlotPicture,  // join: no slot is filled, or the first filled one gives no picture
    noSplitSource,       // split: no source, or it cannot be read or decoded
    noEncoder,           // the source's format cannot be written (an icon, a metafile)
    emptyCanvas,         // nothing to draw on: no filled slot, or a picture without pixels
    canvasFailed,        // the canvas could not be created (too large for memory)
    encodingFailed,      // the encoder gave no bytes
    tooLargeForFormat,   // wider or taller than the format can hold (JPEG and GIF: 65535 pixels)
    pictureUnreadable,   // a given picture cannot be read or decoded (only when asked to refuse them)
    tileCountNotWhole,   // tiles: a count is not a whole number from 1 on
    tileCountTooLarge,   // tiles: more rows than pixel rows, or more columns than pixel columns
    tooManyTiles,        // tiles: more than are saved at once (kMostTilesAtOnce)
};

// The phases of composing and saving a picture, in the order they run.
enum class ComposePhase {
    decode,  // loading the pictures
    draw,    // creating the canvas and drawing the pictures and bars
    encode,  // encoding the canvas
    write,   // writing the file (export only)
};

// Told how long each phase took, in seconds, as soon as it ends.
using PhaseObserver = std::function<void(ComposePhase phase, double seconds)>;

// Gives the decoded pictures at the paths, null where there is none or it
// cannot be read or decoded, each as its file is at the moment of the call.
using PictureLoader = std::function<DecodedPictures(const std::vector<std::optional<std::string>>& paths)>;

// The phase's name in English: "decode", "draw", "encode", "write".
const char* composePhaseName(ComposePhase phase);

struct ComposedPicture {
    ByteArray bytes;         // the encoded picture; empty unless problem is none
    std::string format;      // format identifier of the bytes (the source's)
    std::int32_t width = 0;  // canvas size in pixels
    std::int32_t height = 0;
    ComposeProblem problem = ComposeProblem::none;
    // With pictureUnreadable: which picture, counted from 0 (the slot, or 0
    // for the split source); -1 otherwise.
    int unreadablePicture = -1;
    // A join that removes overlaps: the seams joined as they are, each with
    // why, in order of the seams.
    std::vector<UnstitchedSeam> seamsWithoutOverlap;
    // The composed canvas the bytes are (or are to be) the encoding of; kept
    // while a picture box is to show it, null otherwise.
    std::shared_ptr<BitmapObject> canvas;
};

// Why there is no picture, in words for the user; "" for none.
std::string composeProblemText(ComposeProblem problem);

// Shared steps of the composers.
namespace composing {

// Whole pixels of a picture's float dimension, truncated toward zero.
std::int32_t wholePixels(float size);

// A picture that did not come about, for the given reason.
ComposedPicture failed(ComposeProblem problem, std::string format = {});

// Times the phases for an observer; does nothing without one.
class PhaseClock {
public:
    explicit PhaseClock(const PhaseObserver& observer);
    // Reports the time since the clock was made or last reported, as `phase`.
    void finished(ComposePhase phase);

private:
    const PhaseObserver& observer_;
    std::chrono::steady_clock::time_point start_;
};

// A given picture that could not be read, decoded or drawn.
ComposedPicture unreadable(int picture, std::string format = {});

// Creates the canvas in the pixel format, with the resolution of the picture
// it is made from (keepResolutionOf), and tells why it could not be.
ComposeProblem createCanvas(BitmapObject& canvas, std::int32_t width, std::int32_t height, std::int32_t pixelFormat,
                            ImageObject& madeFrom);

// Gives the bitmap the resolution (dots per inch) of the picture, so that the
// file it is saved to keeps the resolution of its source whatever way it is
// composed; a picture without one (0) leaves the bitmap's own. Within 0.02 of
// a whole number it is taken as that number.
void keepResolutionOf(BitmapObject& bitmap, ImageObject& picture);

}  // namespace composing
}  // namespace pixmora
