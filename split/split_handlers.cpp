/*
 * Gives the split tab's button and menu handlers. Each handler reads the source path and the
 * counts from the window afresh through readSplitSettings, then composes the lined picture or the
 * tiles and writes the result to a preview, the clipboard or files. The picture handlers share
 * that one reader, so the preview, saving, save-as and copying all use the same settings. Saving
 * tiles checks the path first, cuts the tiles under a busy cursor, asks once whether files may be
 * replaced, and then writes them.
 */
#include "split/split_handlers.h"

#include <string>
#include <vector>

#include "base/path_names.h"

#include "host/core/busy_cursor.h"
#include "host/window/control_access.h"
#include "export/file_set_saving.h"
#include "export/output_naming.h"
#include "tabs/save_flow.h"
#include "tabs/shared_settings.h"
#include "tabs/save_messages.h"
#include "state/app_globals.h"
#include "state/kept_pictures.h"
#include "tabs/picture_copying.h"
#include "tabs/preview_showing.h"
#include "split/split_composition.h"
#include "split/tile_composition.h"
#include "ui/main_window_controls.h"

namespace pixmora {
namespace {

SplitSettings readSplitSettings() {
    SplitSettings settings;
    settings.sourcePath = splitSourcePath;
    settings.rows = host::textToNumber(host::readText(ui::kRowCountBox));
    settings.columns = host::textToNumber(host::readText(ui::kColumnCountBox));
    readSharedSettings(settings);
    // Pictures are loaded through the kept-pictures store, so a source already held there is
    // reused rather than read again.
    settings.loadPictures = [](const auto& paths) { return keptPictures().load(paths); };
    return settings;
}

}  // namespace

ComposedPicture renderSplitPreview() { return composeSplitCanvas(readSplitSettings()); }

ExportResult exportSplitPicture() {
    const SplitSettings settings = readSplitSettings();
    const std::string path = host::readText(ui::kSplitOutputBox);
    // The placeholder text means no file was chosen: the picture is still composed and returned,
    // with an empty save result.
    if (path == ui::kNoOutputChosenText) return {composeSplit(settings), {}};
    return exportSplit(settings, path);
}

void showSplitPreview() {
    host::BusyCursor busy;
    ComposedPicture preview = renderSplitPreview();
    showComposedPicture(ui::kSplitPreview, preview);
}

void clearSplitSource() {
    // The path goes first, so that the preview the label write raises never
    // brings the cleared picture back.
    keptPictures().forget(splitSourcePath);
    // Only after the store has forgotten it is the path dropped, so nothing left in the store or
    // in splitSourcePath can refer to the cleared source.
    splitSourcePath.reset();
    host::writeText(ui::kSplitSourceLabel, ui::kSplitSourceLabelDefault);
    host::writePicture(ui::kSplitSourcePicture, {});
}

std::string chooseSplitOutput() { return chooseOutputInto(ui::kSplitOutputBox, kSplitOutputPrefix); }

void saveSplitPicture() {
    savePictureWith(ui::kSplitOutputBox, kSplitOutputPrefix, ui::kSplitPreview, exportSplitPicture);
}

void copySplitPicture() {
    const SplitSettings settings = readSplitSettings();
    // The settings are read now and captured by value, so edits made while the copy runs do not
    // change what reaches the clipboard.
    copyPictureWith(ui::kSplitPreview, [settings] { return composeSplitCanvas(settings); });
}

ExportResult exportSplitPictureAs(std::string_view path, const std::string& format) {
    SplitSettings settings = readSplitSettings();
    // The format asked for in the save-as dialog takes the place of the source's own format.
    settings.outputFormat = format;
    return exportSplit(settings, path);
}

void saveSplitPictureAs() { saveAsWith(ui::kSplitPreview, kSplitOutputPrefix, exportSplitPictureAs); }

void saveSplitTiles() {
    const std::string path = host::readText(ui::kSplitOutputBox);
    // The path is checked before anything is decoded, so a wrong path costs no work and leaves the
    // status line as it was.
    if (!isAcceptedSavePath(path)) {
        host::showMessage(kWrongSavePathMessage);
        return;
    }
    SplitSettings settings;
    ComposedTiles tiles;
    {
        host::BusyCursor busy;
        settings = readSplitSettings();
        tiles = composeTiles(settings);
    }
    if (tiles.problem != ComposeProblem::none) {
        // The status line is written with no paths and a failure flag before the reason is shown.
        host::writeText(ui::kStatusLine, tilesSaveStatus({}, false));
        host::showMessage(tilesNotSavedMessage(folderOf(path), tilesProblemText(tiles, settings)));
        return;
    }
    // One output path is made for each tile from the chosen path, in the order the tiles were cut.
    const std::vector<std::string> paths = tilePathsFor(path, tiles.tiles.size());
    // One question for the whole set, asked once the tiles are cut, so that
    // 是 writes at once and 否 leaves every file as it is.
    if (!mayReplaceFiles(paths)) return;
    FileSetOutcome outcome;
    {
        // A second busy cursor covers only the writing, after the user has answered.
        host::BusyCursor busy;
        outcome = saveFileSet(paths, tiles.tiles);
    }
    host::writeText(ui::kStatusLine, tilesSaveStatus(paths, outcome.written));
    host::showMessage(outcome.written ? tilesSavedMessage(paths)
                                      : tilesNotSavedMessage(outcome.failedPath, outcome.reason));
}

}  // namespace pixmora
