#pragma once
// The right-click menus of the picture boxes and previews, and Ctrl+C and
// Ctrl+V, which act on the tab on show.
namespace pixmora {

void attachClipboardEvents();

// Ctrl+C: the join tab's picture or the split tab's on the clipboard.
void copyShownPicture();
// Ctrl+V: into the first empty join slot, or into the split tab's source box.
void pasteOnShownPage();

}  // namespace pixmora
