/*
 * Carries out the steps that the two tabs' save, save-as and choose-output buttons share. These
 * are checking the path, asking before replacing files, and composing and writing under a busy
 * cursor. The result is then shown in the preview box and reported on the status line and in a
 * message box.
 */
#include "tabs/save_flow.h"

#include <optional>
#include <string>
#include <vector>

#include "base/path_names.h"
#include "base/whole_file.h"
#include "host/core/busy_cursor.h"
#include "host/window/control_access.h"
#include "host/dialogs/save_dialog.h"
#include "export/format_endings.h"
#include "export/output_naming.h"
#include "tabs/save_messages.h"
#include "tabs/preview_showing.h"
#include "ui/main_window_controls.h"

namespace pixmora {
namespace {

const std::vector<host::SaveFileType>& savedTypes() {
    // A filter name, its patterns and one ending for each of the five formats the save-as flow
    // accepts.
    static const std::vector<host::SaveFileType> types = {
        {"JPEG 图片 (*.jpg)", "*.jpg;*.jpeg", ".jpg"}, {"PNG 图片 (*.png)", "*.png", ".png"},
        {"BMP 图片 (*.bmp)", "*.bmp", ".bmp"},         {"GIF 图片 (*.gif)", "*.gif", ".gif"},
        {"TIFF 图片 (*.tif)", "*.tif;*.tiff", ".tif"},
    };
    return types;
}

}  // namespace

std::string chooseOutputInto(std::string_view outputBox, std::string_view prefix) {
    const std::string folder = host::browseForFolder(host::mainWindowHandle());
    // Written even when the dialog is cancelled and the folder is ""; the path built then is
    // refused later by isAcceptedSavePath.
    host::writeText(outputBox, chooseOutputPath(folder, prefix));
    return folder;
}

bool mayReplaceFiles(const std::vector<std::string>& paths) {
    std::vector<std::string> existing;
    for (const std::string& path : paths)
        if (pathKindAt(path) == PathKind::file) existing.push_back(path);
    return existing.empty() || host::askYesNo(replaceQuestion(existing));
}

void savePictureWith(std::string_view outputBox, std::string_view prefix, std::string_view previewBox,
                     ExportResult (*exportPicture)()) {
    const std::string path = host::readText(outputBox);
    if (!isAcceptedSavePath(path)) {
        host::showMessage(kWrongSavePathMessage);
        return;
    }
    if (!mayReplaceFiles({path})) return;
    ExportResult result;
    {
        host::BusyCursor busy;
        result = exportPicture();
        showComposedPicture(previewBox, result.picture);
        // The canvas is freed here, once shown, so it is not held through the messages below.
        result.picture.canvas.reset();
    }
    host::writeText(ui::kStatusLine, saveStatus(path, result.outcome.written));
    // Only after a write does the box get a fresh name in the same folder; after a failure the
    // path stays for another try.
    if (result.outcome.written) host::writeText(outputBox, chooseOutputPath(folderOf(path), prefix));
    host::showMessage(saveOutcomeMessage(path, result.outcome));
}

void saveAsWith(std::string_view previewBox, std::string_view prefix, ExportAs exportPicture) {
    // The prefix begins with the separator that joins it to a folder.
    const std::string suggested = std::string(prefix.substr(1)) + randomName(kOutputNameLength) + ".jpg";
    const std::string path = host::askSavePath(host::mainWindowHandle(), savedTypes(), suggested);
    // An empty path means the dialog gave no name, and nothing is done.
    if (path.empty()) return;
    const std::optional<std::string> format = formatForFileEnding(path);
    if (!format) {
        host::showMessage(kUnknownEndingMessage);
        return;
    }
    ExportResult result;
    {
        host::BusyCursor busy;
        result = exportPicture(path, *format);
        showComposedPicture(previewBox, result.picture);
        result.picture.canvas.reset();
    }
    host::writeText(ui::kStatusLine, saveStatus(path, result.outcome.written));
    host::showMessage(saveOutcomeMessage(path, result.outcome));
}

}  // namespace pixmora
