#pragma once
// Where the joined picture's cells and bars go: pure arithmetic, no GDI+.
#include <array>
#include <cstdint>
#include <vector>

#include "base/shared_types.h"
#include "join/join_arrangement.h"

namespace pixmora {

struct JoinGeometry {
    // Canvas size in pixels; 0 on a side means there is nothing to draw on.
    std::int32_t canvasWidth = 0;
    std::int32_t canvasHeight = 0;
    // Where slot 1 to 4 go, all four whatever the count: a cell beyond the
    // canvas simply leaves no trace.
    std::array<RectF, 4> cells{};
    // In drawing order: the dividers seam by seam, then the edge bars (the
    // bottom bar first when stacked, the right bar first side by side).
    std::vector<RectF> bars;
};

// Layout of `count` cells of cellWidth x cellHeight in one row (or one column
// when stacked), with bars `thickness` pixels thick centred on each seam and,
// with `border`, along the bottom and right edges. Products are formed in
// double and handed on as floats, so an odd thickness gives half-pixel bars.
// The count is a number of slots and is held to 0..4; a thickness that is not
// a finite number counts as 0.
JoinGeometry joinGeometry(int count, std::int32_t cellWidth, std::int32_t cellHeight, double thickness, bool stacked,
                          bool border);

// The same join as an arrangement: the cells of the first `count` slots (held
// to 0..4) are where their pictures go; nothing is filled.
JoinArrangement arrangementOf(const JoinGeometry& geometry, int count);

// One row (or one column when stacked) of pictures that keep their
// proportions: each is scaled to the cell's height (its width when stacked),
// its other side rounded to the nearest whole pixel and at least one, so the
// cells differ in length. A slot without a picture (0 x 0) takes a cell of
// cellWidth x cellHeight, filled in the bar colour. Bars as joinGeometry puts
// them: centred on each seam and, with `border`, along the far end and the
// side. Every picture given gets a cell.
JoinArrangement keptProportionsArrangement(const std::vector<PixelSize>& pictures, std::int32_t cellWidth,
                                           std::int32_t cellHeight, double thickness, bool stacked, bool border);

// The pictures of a join that removes overlaps: as keptProportionsArrangement
// puts them, except that a picture with nothing left along the axis (its
// side across the axis given, 0 along it: wholly inside its neighbours) takes
// no room, and no divider goes on a seam marked in `stitched` (seam k lies
// between picture k and k + 1), where the two are one picture.
JoinArrangement stitchedArrangement(const std::vector<PixelSize>& pictures, const std::vector<bool>& stitched,
                                    std::int32_t cellWidth, std::int32_t cellHeight, double thickness, bool stacked,
                                    bool border);

// A whole-pixel canvas side from a product formed in double, truncated toward
// zero; a side GDI+ could never allocate is held at the largest it accepts,
// where the bitmap creation then fails instead of the size wrapping around.
std::int32_t wholeCanvasSide(double product);

}  // namespace pixmora
