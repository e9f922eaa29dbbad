#pragma once
// Which of a join's slots its pictures come from, and in what order: plain
// lists, no GDI+.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace pixmora {

struct JoinedSlots {
    // The paths the composition loads, in the order it places them.
    std::vector<std::optional<std::string>> paths;
    // The path among them whose picture gives the join its format and
    // resolution: the first filled slot's.
    std::size_t first = 0;
};

// A row or column (stacked) takes the filled slots in slot order, an empty
// slot leaving no gap: slots 1 and 3 filled give two cells, 1 then 3. The
// empty slots follow the filled ones, as nothing, so a row has a place for
// each of the four however many are counted. A grid keeps every slot in its
// own cell, slot k in cell k, an empty one included. `more` (the command
// line's pictures after the fourth) follows in a grid and in a row that
// removes overlaps (`stitching`), whose row holds only the first `count`
// filled slots.
JoinedSlots joinedSlots(const std::array<std::optional<std::string>, 4>& slots, int count, bool grid, bool stitching,
                        const std::vector<std::string>& more);

}  // namespace pixmora
