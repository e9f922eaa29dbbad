/*
 * Turns the four slots and the extra paths into the ordered list a join loads, with the index of
 * the picture that sets its format.
 */
#include "join/joined_slots.h"

#include <algorithm>

namespace pixmora {

JoinedSlots joinedSlots(const std::array<std::optional<std::string>, 4>& slots, int count, bool grid, bool stitching,
                        const std::vector<std::string>& more) {
    JoinedSlots joined;
    if (grid) {
        joined.paths.assign(slots.begin(), slots.end());
        const auto filled = std::find_if(slots.begin(), slots.end(), [](const auto& path) { return path.has_value(); });
        joined.first = filled == slots.end() ? 0 : static_cast<std::size_t>(filled - slots.begin());
    } else {
        for (const auto& path : slots)
            if (path) joined.paths.push_back(path);
        // Pads back to four with empty entries: slots 1 and 3 filled give 1, 3, none, none;
        // stitching then keeps only the first count.
        joined.paths.resize(slots.size());
        if (stitching) joined.paths.resize(static_cast<std::size_t>(std::clamp(count, 0, 4)));
    }
    if (grid || stitching) joined.paths.insert(joined.paths.end(), more.begin(), more.end());
    return joined;
}

}  // namespace pixmora
