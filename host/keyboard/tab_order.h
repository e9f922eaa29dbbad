#pragma once
// The order in which Tab visits the controls of a window: reading order, top
// to bottom and left to right. A control that holds others (the tab control
// and the controls lying on its page) is read as one block: the holder
// first, then what lies on it, before whatever stands beside the block.
#include <windows.h>

#include <vector>

namespace pixmora::host {

struct PlacedControl {
    HWND window = nullptr;
    RECT place{};  // in the parent's client coordinates
    bool holdsOthers = false;
};

// Controls that start above the bottom of the first control of a line belong
// to that line and are read left to right; the next line starts below it.
std::vector<HWND> readingOrder(const std::vector<PlacedControl>& controls);

}  // namespace pixmora::host
