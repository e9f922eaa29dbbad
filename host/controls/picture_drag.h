#pragma once
// Dragging a picture from one picture box onto another of its group, as a
// Windows user drags: the drag begins once the pointer has left the system's
// drag rectangle around the point pressed (a click without movement stays a
// click), the pointer shows a move while over another box of the group and
// "no" elsewhere, that box is framed in the highlight colour, and letting go
// over it runs the group's handler. Letting go anywhere else, Escape, losing
// the mouse to another window, or the box going away, changes nothing; every
// way out lets go of the mouse.
#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

namespace pixmora::host {

// Runs with the names of the box the picture was dragged from and the box it
// was dropped on.
using PictureDragHandler = void (*)(std::string_view fromBox, std::string_view toBox);

// The boxes among which pictures are dragged, and what a drop does.
void attachPictureDrag(std::vector<std::string> boxes, PictureDragHandler handler);
// Detaches every group; a gesture under way ends without a drop.
void detachAllPictureDrags();

// The picture box's own messages, seen first: true when the drag took the
// message.
bool handlePictureDragMessage(HWND box, UINT message, LPARAM lParam);
// For the message loop: Escape pressed while a picture is held (pressed or
// dragged) ends the gesture without a drop; true when it did, and the key
// goes no further.
bool cancelPictureDragOnEscape(const MSG& message);
// True while a dragged picture is over the box: it draws the highlight frame.
bool isPictureDropTarget(HWND box);

// The parts of the gesture that are plain arithmetic.
namespace drag {

// True when the pointer at `now` lies outside the drag rectangle, `size`
// large and centred on the point where the button was pressed.
bool leftDragRectangle(POINT pressed, POINT now, SIZE size);

// The index of the first rectangle (screen coordinates) that holds the
// point, `source` left out; -1 for none.
int boxAt(const std::vector<RECT>& boxes, POINT point, int source);

}  // namespace drag
}  // namespace pixmora::host
