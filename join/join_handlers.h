#pragma once
// The join tab's handlers: they read the slots from the slots' model
// (state/join_slots.h) and the settings from the main window's controls
// afresh each time, compose, and write the results back; and the view that
// shows the model's slots in the labels and picture boxes.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "compose/composed_picture.h"
#include "export/picture_saving.h"

namespace pixmora {

// Sets joinCount: how many slots are filled.
void countFilledSlots();

// The joined picture for the preview, in the first filled slot's format, on its canvas and
// not encoded (showComposedPicture shows it from there); its problem says why
// there is none.
ComposedPicture renderJoinPreview();
// The same composition, also written to the path in ui::kJoinOutputBox when one
// was chosen.
ExportResult exportJoinPicture();

// ui::kJoinRegenerate clicked, and the slots changed: recount and show the
// preview; the status line's note follows it (a note of an earlier
// arrangement goes, join/preview_note.h).
void refreshJoinPreview();
// The slots' model changed (its observer): the changed slots' labels show
// their names (an empty slot its default text), the preview is composed
// again, and the boxes show the slots' pictures.
void showJoinSlots(const std::vector<std::size_t>& changed);
// ui::kJoinClear clicked: empty the four slots (their kept pictures go).
void clearJoinSlots();
// ui::kJoinChooseOutput clicked: choose a folder and put a fresh output path
// into ui::kJoinOutputBox; gives the folder ("" when none was chosen).
std::string chooseJoinOutput();
// ui::kJoinSave clicked: compose, write the file, show it, and say what happened.
void saveJoinPicture();

// "移除" in a slot's picture-box menu: empty that slot alone.
void removeJoinSlot(std::string_view pictureBox);
// A filled slot's picture dragged from its box onto another slot's box: the
// two slots swap path, name and picture (onto an empty slot it moves there),
// and the preview follows.
void moveJoinSlot(std::string_view fromBox, std::string_view toBox);
// "左移" and "右移" in a slot's picture-box menu: the same with the slot to the
// left or right; nothing at the end of the row or for an empty slot.
void moveJoinSlotLeft(std::string_view pictureBox);
void moveJoinSlotRight(std::string_view pictureBox);
// Ctrl+C and "复制" on the join tab: the join on the clipboard
// (tabs/picture_copying.h), composed with the settings of this moment.
void copyJoinPicture();
// "另存为…" in the preview's menu.
void saveJoinPictureAs();
// The composition of the window's settings in the format, written to the path.
ExportResult exportJoinPictureAs(std::string_view path, const std::string& format);

}  // namespace pixmora
