#pragma once
// Routing of dropped files to the slot under the mouse, and of several files
// to the slots that follow it.
#include <windows.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "intake/read_status.h"

namespace pixmora {

// The program's DropCallback: the name is UTF-16 (the main window registers
// with wide names); a null address counts as an empty name. The names of one
// drop are kept until onDropEnded takes them together.
INT_PTR CALLBACK onFileDropped(const void* name);
// The program's DropEndCallback: routes the names of the drop that ended
// (routeDroppedFiles).
void onDropEnded();

// The slots in the order the routing knows them: join slots 0 to 3
// (ui::kSlotPictures), then the split source (ui::kSplitSourcePicture).
inline constexpr std::size_t kSplitSourceSlot = 4;
// The slot of the named picture box; none for another name.
std::optional<std::size_t> slotOfPictureBox(std::string_view pictureBox);

// Finds the slot whose picture box is under the mouse (only the tab on show
// can match) and routes the paths to it and the join slots that follow
// (fillSlotsFrom); when there are more paths than slots
// from there on, the rest is left out and one message says how many.
// Anywhere else nothing changes.
void routeDroppedFiles(const std::vector<std::string>& paths);

// Fills the slots from `slot` on with the paths in order, as a drop of them
// on that slot's picture box does: all go into the join's slots together
// (joinSlots().changeTogether), so the window shows them and composes the
// preview once; then what they gave, and the preview's note, go into the
// status line, and a message says how many were left out.
void fillSlotsFrom(std::size_t slot, const std::vector<std::string>& paths);

// One dropped path into the slot: a join slot takes it in the slots' model
// (state/join_slots.h), whose observer shows the label, the picture and the
// preview; the split source stores it in splitSourcePath and writes its label
// (which raises the label's handler) and picture box. With no label given,
// the slot is shown by the file's title (fileTitleOf). Gives what the file
// gave, for the status line; none when the window has no such slot.
std::optional<SlotReading> routeDroppedFile(std::size_t slot, const std::string& path,
                                            std::optional<std::string> label = std::nullopt);

// routeDroppedFile, with what the file gave in the status line.
void fillSlot(std::size_t slot, const std::string& path, std::optional<std::string> label = std::nullopt);

// Shows the picture of the slot whose picture box this is again, at the box's
// present size, from the kept decoded pictures (the box changed size). When
// the file's picture cannot be had any more, the box keeps what it shows.
void showSlotPictureAgain(std::string_view pictureBox);

// Whether the slot holds a file (for a join slot, as the slots' model says).
bool slotFilled(std::size_t slot);

// The first join slot that holds no file; none when all four do.
std::optional<std::size_t> firstEmptyJoinSlot();

}  // namespace pixmora
