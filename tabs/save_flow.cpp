#include "tabs/save_flow.h"

#include <string>

#include "host/busy_cursor.h"
#include "host/control_access.h"
#include "export/output_naming.h"
#include "tabs/save_messages.h"
#include "tabs/preview_showing.h"

namespace pixmora {

void chooseOutputInto(std::string_view outputBox, std::string_view prefix) {
    const std::string folder = host::browseForFolder(host::mainWindowHandle());
    host::writeText(outputBox, chooseOutputPath(folder, prefix));
}

void savePictureWith(std::string_view outputBox, std::string_view previewBox, ExportResult (*exportPicture)()) {
    if (!isAcceptedSavePath(host::readText(outputBox))) {
        host::showMessage(kWrongSavePathMessage);
        return;
    }
    ExportResult result;
    {
        host::BusyCursor busy;
        result = exportPicture();
        showComposedPicture(previewBox, result.picture);
        result.picture.canvas.reset();
    }
    host::showMessage(saveOutcomeMessage(host::readText(outputBox), result.outcome));
}

}  // namespace pixmora
