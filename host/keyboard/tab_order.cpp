/*
 * Orders controls for Tab. Each control goes into the first holder whose rectangle contains it; a
 * control inside no holder forms a block of its own. The blocks are sorted into lines, and then
 * the controls lying on each holder are sorted into lines the same way. A line starts with its
 * topmost item and takes every item whose top is above that item's bottom. Each line is read left
 * to right, and a holder comes before its members.
 */
#include "host/keyboard/tab_order.h"

#include <algorithm>

namespace pixmora::host {
namespace {

// A holder with the controls lying on it, or a control standing alone.
struct Block {
    RECT place{};
    // The pointers point into the vector passed to readingOrder, which must outlive the blocks.
    std::vector<const PlacedControl*> members;  // the holder first
};

bool liesOn(const RECT& inner, const RECT& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// Sorts the items into lines, each line left to right.
template <typename Item, typename PlaceOf>
void sortInLines(std::vector<Item>& items, PlaceOf placeOf) {
    auto byTop = [&](const Item& a, const Item& b) {
        const RECT &p = placeOf(a), &q = placeOf(b);
        // Sorting by top, then left, puts the topmost item of each line first, and that item's
        // bottom bounds the line.
        return p.top != q.top ? p.top < q.top : p.left < q.left;
    };
    auto byLeft = [&](const Item& a, const Item& b) {
        const RECT &p = placeOf(a), &q = placeOf(b);
        return p.left != q.left ? p.left < q.left : p.top < q.top;
    };
    // Stable sorts keep the input order for items at the same place.
    std::stable_sort(items.begin(), items.end(), byTop);
    for (auto line = items.begin(); line != items.end();) {
        const LONG bottom = placeOf(*line).bottom;
        // Because the items are sorted by top, the first one at or below the line's bottom ends
        // the line. For example, tops 10, 15 and 40 with a first bottom of 30 give a line of two
        // items and a new line starting at 40.
        auto end = std::find_if(line + 1, items.end(), [&](const Item& item) { return placeOf(item).top >= bottom; });
        std::stable_sort(line, end, byLeft);
        line = end;
    }
}

std::vector<Block> blocksOf(const std::vector<PlacedControl>& controls) {
    std::vector<Block> blocks;
    for (const PlacedControl& control : controls)
        if (control.holdsOthers) blocks.push_back({control.place, {&control}});
    for (const PlacedControl& control : controls) {
        if (control.holdsOthers) continue;
        // A control that lies inside several holders goes to the first one in input order.
        auto holder = std::find_if(blocks.begin(), blocks.end(),
                                   [&](const Block& block) { return liesOn(control.place, block.place); });
        if (holder != blocks.end())
            holder->members.push_back(&control);
        else
            blocks.push_back({control.place, {&control}});
    }
    return blocks;
}

}  // namespace

std::vector<HWND> readingOrder(const std::vector<PlacedControl>& controls) {
    std::vector<Block> blocks = blocksOf(controls);
    sortInLines(blocks, [](const Block& block) -> const RECT& { return block.place; });
    std::vector<HWND> order;
    for (Block& block : blocks) {
        order.push_back(block.members.front()->window);
        // members.front() is the holder, or the lone control, so only the rest are sorted.
        std::vector<const PlacedControl*> lying(block.members.begin() + 1, block.members.end());
        sortInLines(lying, [](const PlacedControl* control) -> const RECT& { return control->place; });
        for (const PlacedControl* control : lying) order.push_back(control->window);
    }
    return order;
}

}  // namespace pixmora::host
