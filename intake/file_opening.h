#pragma once
// Pictures taken into the slots from the system's open dialog (Ctrl+O), so
// that the program is usable without dragging: the chosen files go in exactly
// as a drop of them would, with the same message when some are left out.
#include <string_view>

namespace pixmora {

// On the join tab: from the first empty slot on. With all four slots filled
// nothing is replaced, no dialog opens and a message says so.
void openIntoFirstEmptySlot();

// Into the named picture box (the split source): from that slot on,
// replacing what it holds.
void openIntoPictureBox(std::string_view pictureBox);

}  // namespace pixmora
