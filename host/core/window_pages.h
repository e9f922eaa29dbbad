#pragma once
// The main window's pages: each control belongs to one page (or to all), and
// the tab control chooses which page shows.
#include <windows.h>

namespace pixmora::host {

// The window's tab control; null before the window has one.
HWND tabControl();

// Shows the controls of `page` and hides those of the others, as after the
// user chose its tab; the focus goes to the tab control when it was on a
// control that is hidden now.
void showPage(int page);

// Shows a page as if the user had chosen its tab, the tab control too.
void selectPage(int page);
int currentPage();

// A new window shows its first page.
void forgetShownPage();

}  // namespace pixmora::host
