#pragma once
// Putting a join's pictures, filled room and bars on its canvas.
#include <cstdint>
#include <vector>

#include "compose/composed_picture.h"
#include "imaging/bitmap_object.h"
#include "join/join_arrangement.h"

namespace pixmora {

// Puts picture k where the arrangement places it, for every k the
// arrangement places; a picture at its own size at a whole-pixel position has
// its pixels copied, the others are drawn by GDI+ (stretched). First the
// areas `overWhite` are filled white (fillWhite: where pictures with
// transparent parts go on a canvas without alpha), then the copies, then, in
// this order, the fills in the bar colour, the drawn pictures and the bars. Each
// picture is let go as soon as it is on the canvas. Gives the index of a
// picture GDI+ could not draw when `stopAtUndrawable` (and stops there),
// -1 otherwise.
int drawJoin(BitmapObject& canvas, std::int32_t canvasFormat, DecodedPictures& pictures,
             const JoinArrangement& arrangement, std::uint32_t colour, bool stopAtUndrawable,
             const std::vector<RectF>& overWhite = {});

}  // namespace pixmora
