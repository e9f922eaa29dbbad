#pragma once
// The keyboard shortcuts that act on the tab on show: Ctrl+S saves, F5
// regenerates, Ctrl+O opens pictures. (Ctrl+C and Ctrl+V are attached with
// the clipboard's events.)
namespace pixmora {

// Attaches the shortcuts; after attachClipboardEvents, which starts the
// shortcuts afresh.
void attachKeyboardEvents();

// Ctrl+S: "保存" of the tab on show.
void saveShownPicture();
// F5: "重新生成" of the tab on show.
void regenerateShownPicture();
// Ctrl+O: the open dialog, into the first empty join slot or the split source.
void openOnShownPage();

}  // namespace pixmora
