#pragma once
// The handlers attached to the main window and its controls, and the raising
// of their events. A control without an attached handler runs nothing.
#include <string_view>

namespace pixmora::host {

using EventHandler = void (*)();
using SpinnerHandler = void (*)(int direction);  // +1 increase arrow, -1 decrease arrow
using PictureBoxHandler = void (*)(std::string_view pictureBox);

// Attaching nullptr detaches the handler.
void attachCreated(EventHandler handler);
void attachTextChanged(std::string_view controlName, EventHandler handler);
void attachClicked(std::string_view controlName, EventHandler handler);
void attachSpinnerPressed(std::string_view controlName, SpinnerHandler handler);
// A picture box showing a picture changed size: the handler shows it again.
void attachPictureResized(std::string_view controlName, PictureBoxHandler handler);
void detachAllEvents();

// Each runs the attached handler to completion, if there is one; an exception
// it lets out ends in a message box (runShowingFailure), not in the window.
void raiseCreated();
void raiseTextChanged(std::string_view controlName);
void raiseClicked(std::string_view controlName);
void raiseSpinnerPressed(std::string_view controlName, int direction);
void raisePictureResized(std::string_view controlName);

}  // namespace pixmora::host
