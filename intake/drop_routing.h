#pragma once
// Routing of dropped files to the slot under the mouse.
#include <windows.h>

#include <cstddef>
#include <string>

namespace pixmora {

// The program's DropCallback: the name is UTF-16 (the main window registers
// with wide names); a null address counts as an empty name.
INT_PTR CALLBACK onFileDropped(const void* name);

// Finds the slot whose picture box is under the mouse (ui::kSlotPictures of
// the join tab, ui::kSplitSourcePicture of the split tab; only the tab on show
// can match), stores the path in the slot's path global, writes the file's
// title into the slot's label (which raises the label's handler) and the
// file's bytes into the slot's picture box. Anywhere else nothing changes.
void routeDroppedFile(const std::string& path);

// Fills join slot `slot` (0 … 3) with the path exactly as a drop on its
// picture box does: path global, label (raising its handler) and picture box.
// Nothing happens for another number or while the window has no such box.
void fillJoinSlot(std::size_t slot, const std::string& path);

}  // namespace pixmora
