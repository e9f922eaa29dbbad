#pragma once
// The wait cursor while the program composes or saves a picture: the work
// runs on the window's thread, which handles no pointer messages meanwhile,
// so the cursor is set when the work begins and put back when it ends; and
// while it lasts the main window answers WM_SETCURSOR (raised by a message
// box or any other message loop inside the work) with the wait cursor too.
#include <functional>

namespace pixmora::host {

class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

// True while a BusyCursor lives (they nest).
bool isBusy();

// Told when the program becomes busy (true) and idle again (false); none by
// default. For tests and the window benchmark.
void setBusyObserver(std::function<void(bool busy)> observer);

}  // namespace pixmora::host
