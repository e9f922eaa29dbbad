/*
 * Every BusyCursor shares one nesting count. Only the outermost one sets the wait cursor and tells
 * the observer. Only its destruction puts back the cursor saved when it began.
 */
#include "host/core/busy_cursor.h"

#include <windows.h>

#include <utility>

namespace pixmora::host {
namespace {

int busyDepth = 0;
HCURSOR cursorBefore = nullptr;
std::function<void(bool)> busyObserver;

}  // namespace

BusyCursor::BusyCursor() {
    if (busyDepth++ > 0) return;
    cursorBefore = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    if (busyObserver) busyObserver(true);
}

BusyCursor::~BusyCursor() {
    if (--busyDepth > 0) return;
    SetCursor(cursorBefore);
    if (busyObserver) busyObserver(false);
}

bool isBusy() { return busyDepth > 0; }

void setBusyObserver(std::function<void(bool busy)> observer) { busyObserver = std::move(observer); }

}  // namespace pixmora::host
