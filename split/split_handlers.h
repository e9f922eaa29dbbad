#pragma once
// The split tab's handlers: they read the source and the settings from the
// main window's controls afresh each time, draw the cut lines, and write the
// results back.
#include <string>
#include <string_view>

#include "compose/composed_picture.h"
#include "export/picture_saving.h"

namespace pixmora {

// The source with its cut lines for the preview, in the source's format, on
// its canvas and not encoded; its problem says why there is none.
ComposedPicture renderSplitPreview();
// The same picture, also written to the path in ui::kSplitOutputBox when one was
// chosen.
ExportResult exportSplitPicture();

// ui::kSplitSourceLabel changed, and ui::kSplitRegenerate clicked: show the preview.
void showSplitPreview();
// ui::kSplitClear clicked: forget the source and show it empty.
void clearSplitSource();
// ui::kSplitChooseOutput clicked: choose a folder and put a fresh output path
// into ui::kSplitOutputBox; gives the folder ("" when none was chosen).
std::string chooseSplitOutput();
// ui::kSplitSave clicked: draw, write the file, show it, and say what happened.
void saveSplitPicture();
// ui::kSplitSaveTiles clicked: cut the source into the tiles of the grid and
// write them all, or none, into the folder of the path in ui::kSplitOutputBox,
// named after its file; say how many were saved and where, or why none was.
// The preview is left as it is.
void saveSplitTiles();

// Ctrl+C and "复制" on the split tab: the picture with its lines on the
// clipboard (tabs/picture_copying.h), drawn with the settings of this moment.
void copySplitPicture();
// "另存为…" in the preview's menu.
void saveSplitPictureAs();
// The split picture of the window's settings in the format, written to the path.
ExportResult exportSplitPictureAs(std::string_view path, const std::string& format);

}  // namespace pixmora
