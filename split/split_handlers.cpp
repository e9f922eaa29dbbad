#include "split/split_handlers.h"

#include <string>

#include "host/busy_cursor.h"
#include "host/control_access.h"
#include "export/output_naming.h"
#include "tabs/save_flow.h"
#include "tabs/shared_settings.h"
#include "export/save_messages.h"
#include "state/app_globals.h"
#include "state/kept_pictures.h"
#include "tabs/preview_showing.h"
#include "split/split_composition.h"

namespace pixmora {
namespace {

constexpr const char* kSourceLabel = "地框5";
constexpr const char* kSourceLabelDefault = "图片拖入";
constexpr const char* kSourcePicture = "图片框5";
constexpr const char* kPreview = "图片框存1";
constexpr const char* kOutputBox = "保存框1";

SplitSettings readSplitSettings() {
    SplitSettings settings;
    settings.sourcePath = splitSourcePath;
    settings.rows = host::textToNumber(host::readText("横数量"));
    settings.columns = host::textToNumber(host::readText("竖数量"));
    readSharedSettings(settings);
    settings.loadPictures = [](const auto& paths) { return keptPictures().load(paths); };
    return settings;
}

}  // namespace

ByteArray renderSplitPreview() { return composeSplit(readSplitSettings()).bytes; }

ExportResult exportSplitPicture() {
    const SplitSettings settings = readSplitSettings();
    const std::string path = host::readText(kOutputBox);
    if (path == kNoSavePathYet) return {composeSplit(settings), {}};
    return exportSplit(settings, path);
}

void showSplitPreview() {
    host::BusyCursor busy;
    ComposedPicture preview = composeSplitCanvas(readSplitSettings());
    showComposedPicture(kPreview, preview);
}

void clearSplitSource() {
    // The path goes first, so that the preview the label write raises never
    // brings the cleared picture back.
    keptPictures().forget(splitSourcePath);
    splitSourcePath.reset();
    host::writeText(kSourceLabel, kSourceLabelDefault);
    host::writePicture(kSourcePicture, {});
}

void chooseSplitOutput() { chooseOutputInto(kOutputBox, kSplitOutputPrefix); }

void saveSplitPicture() { savePictureWith(kOutputBox, kPreview, exportSplitPicture); }

}  // namespace pixmora
