#pragma once
// The joined picture: up to four pictures in a row or a column, each stretched
// to one common cell size, with divider bars between them and, on request,
// bars along the bottom and right edges; or the pictures in a grid; and in
// either, on request, each picture keeping its proportions. Settings in, encoded bytes out; the
// window reads its controls into JoinSettings, a command line can fill it too.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "compose/composed_picture.h"
#include "compose/composition_settings.h"
#include "export/picture_saving.h"

namespace pixmora {

struct JoinSettings : CompositionSettings {
    // The pictures of slots 1 to 4; a slot without a path is empty. A row or
    // column takes the filled slots in slot order, skipping the empty ones; a
    // grid keeps each slot in its cell (joinedSlots).
    std::array<std::optional<std::string>, 4> slotPaths;
    // How many slots are filled, 0 to 4: the number of cells of a row or
    // column, taken from the first filled slots on.
    int count = 0;
    bool stacked = false;  // one column instead of one row
    // A grid of gridColumns x gridRows cells, filled row by row (slot k in
    // cell k), instead of one row or column; count and stacked are then not
    // looked at, and a cell without a picture is filled in the bar colour.
    bool grid = false;
    int gridColumns = 2;
    int gridRows = 2;
    // The pictures after the fourth, for a grid of more cells (the command
    // line's); left out of a row or column.
    std::vector<std::string> morePaths;
    // No picture is distorted: in a row every picture is scaled to the height
    // of the tallest, in a column to the width of the widest, with its own
    // proportions; in a grid each is scaled to the largest size that fits the
    // cell and centred in it, the rest of the cell in the bar colour.
    bool keepProportions = false;
    // A row or column of overlapping screenshots made one long picture: the
    // header and footer every picture of the same width repeats are kept once
    // and the lines two neighbours have in common only once, without
    // dividers where pictures meet that way (planStitching). Each picture
    // keeps its proportions, at its own size when it is as wide (high) as the
    // widest (highest). The row or column holds the counted slots followed by
    // morePaths. Not for a grid.
    bool removeOverlap = false;
};

// What the status line and the command line say of the seams joined as they
// are (seam k lies between picture k + 1 and k + 2), one clause for each
// reason, the pairs one after another: "第2张和第3张之间没有找到重叠",
// "第2张和第3张内容重复，无法确定重叠位置", "第2张和第3张宽度不同" (高度不同
// side by side), joined by "；"; "" for none.
std::string overlapNotFoundText(const std::vector<UnstitchedSeam>& seams);

// Composes the joined picture, encoded in the format of the first filled
// slot's picture (a PNG there gives PNG bytes whatever the other slots hold)
// unless the settings name another, with that picture's resolution; when the
// first filled slot gives no picture (or none is filled) there is none
// (noFirstSlotPicture). The cell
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
