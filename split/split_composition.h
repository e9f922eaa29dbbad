#pragma once
// The split picture: the source at its own size with the cut lines of a grid
// of bands drawn over it. Settings in, encoded bytes out; the window reads its
// controls into SplitSettings, a command line can fill it too.
#include <cstdint>
#include <optional>
#include <string>

#include <string_view>

#include "export/composed_picture.h"
#include "export/composition_settings.h"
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

// The same composition up to the canvas, not encoded (see composeJoinCanvas).
ComposedPicture composeSplitCanvas(const SplitSettings& settings);

// Composes as composeSplit and writes those very bytes to `path`
// (saveComposedPicture); the picture, with its canvas, is handed back for the
// preview either way.
ExportResult exportSplit(const SplitSettings& settings, std::string_view path);

}  // namespace pixmora
