#pragma once
// The joined picture: up to four pictures in a row or a column, each stretched
// to one common cell size, with divider bars between them and, on request,
// bars along the bottom and right edges. Settings in, encoded bytes out; the
// window reads its controls into JoinSettings, a command line can fill it too.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include <string_view>

#include "export/composed_picture.h"
#include "export/composition_settings.h"
#include "export/picture_saving.h"

namespace pixmora {

struct JoinSettings : CompositionSettings {
    // The pictures of slots 1 to 4; a slot without a path was never filled
    // and counts as a picture of 0 x 0 that draws nothing.
    std::array<std::optional<std::string>, 4> slotPaths;
    // How many slots count as filled, 0 to 4: the number of cells.
    int count = 0;
    bool stacked = false;  // one column instead of one row
};

// Composes the joined picture, encoded in the format of slot 1's picture
// (a PNG in slot 1 gives PNG bytes whatever the other slots hold) unless the
// settings name another, with slot 1's resolution. The cell
// is as wide as the widest picture and as high as the highest, taken apart.
ComposedPicture composeJoin(const JoinSettings& settings);

// The same composition up to the canvas, not encoded: the picture's format,
// size and problem as composeJoin gives them, and the canvas itself, whose
// encoding (composing::encodeComposed) is composeJoin's bytes.
ComposedPicture composeJoinCanvas(const JoinSettings& settings);

// Composes as composeJoin and writes those very bytes to `path`
// (saveComposedPicture); the picture, with its canvas, is handed back for the
// preview either way.
ExportResult exportJoin(const JoinSettings& settings, std::string_view path);

}  // namespace pixmora
