#pragma once
// The split picture: the source at its own size with the cut lines of a grid
// of bands drawn over it. Settings in, encoded bytes out; the window reads its
// controls into SplitSettings, a command line can fill it too.
#include <cstdint>
#include <optional>
#include <string>

#include <string_view>

#include "compose/composed_picture.h"
#include "compose/composition_settings.h"
#include "export/picture_saving.h"

namespace pixmora {

struct SplitSettings : CompositionSettings {
    std::optional<std::string> sourcePath;  // none until a picture was given
    double rows = 1;                        // horizontal bands
    double columns = 1;                     // vertical bands
};

// Composes the split picture, encoded in the source's own format unless the
// settings name another.
ComposedPicture composeSplit(const SplitSettings& settings);

// A large JPEG split into a JPEG on two threads from the file to the bytes,
// when the settings give no picture loader: the file cut in two pieces
// (JpegCut) that the threads decode at once, then the rows encoded in
// stripes of the file (striped_jpeg.h), the lines filled over each stripe's
// rows first, each thread taking its own piece's stripes and then any of
// the other's left. The same bytes as composeSplit, without a canvas; none
// when the file is no such JPEG, another format is asked for, or it has
// fewer than `fromPixels` pixels (composeSplit then composes it as usual).
inline constexpr std::int64_t kSplitInTwoPixels = 4 << 20;
std::optional<ComposedPicture> composeSplitJpegInTwo(const SplitSettings& settings,
                                                     std::int64_t fromPixels = kSplitInTwoPixels);

// The same composition up to the canvas, not encoded (see composeJoinCanvas).
ComposedPicture composeSplitCanvas(const SplitSettings& settings);

// The source alone at its own size on a canvas in the pixel format its output
// format is encoded from, without lines and not encoded: the first steps of
// composeSplitCanvas, and what the tiles are cut from. Only the source and
// the format of the settings count.
ComposedPicture composeSplitSourceCanvas(const SplitSettings& settings);

// Composes as composeSplit and writes those very bytes to `path`
// (saveComposedPicture); the picture, with its canvas, is handed back for the
// preview either way.
ExportResult exportSplit(const SplitSettings& settings, std::string_view path);

}  // namespace pixmora
