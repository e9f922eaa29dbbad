#pragma once
// Pictures taken from the clipboard into the slots: files copied in Explorer
// go in exactly as a drop of them; a PNG or a bitmap is kept as a PNG file in
// the program's temporary folder and goes in like a dropped file of its own,
// its label "剪贴板图片" with the time.
#include <string_view>

namespace pixmora {

// Ctrl+V on the join tab: from the first empty slot on. With all four slots
// filled nothing is replaced and a message says so.
void pasteIntoFirstEmptySlot();

// "粘贴" in the menu of a picture box (a join slot or the split source): from
// that slot on, replacing what it holds.
void pasteIntoPictureBox(std::string_view pictureBox);

}  // namespace pixmora
