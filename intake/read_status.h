#pragma once
// The status line's text after files were put into slots: what each gave.
#include <string>
#include <vector>

namespace pixmora {

// What putting one file into a slot gave.
struct SlotReading {
    std::string name;  // as the user knows it: the file name, or the pasted picture's label
    bool read = false;
    int width = 0, height = 0;  // of the picture read
    std::string whyNot;         // when none was read
};

// One line for the readings of one drop or paste, in their order: a single
// file's size or why it gave no picture; for several, the names read, or the
// first that gave no picture and how many others also gave none. Empty for
// no readings.
std::string readStatus(const std::vector<SlotReading>& readings);

}  // namespace pixmora
