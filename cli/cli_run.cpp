/*
 * Turns parsed Options into settings, runs the composers and exporters, and turns their outcome
 * into an exit status and one message line. runCommand chooses by command: join and split go
 * through exportJoin or exportSplit to one file, and tiles goes through composeTiles and
 * saveFileSet into a folder. applySharedOptions fills the settings all three share. failureMessage
 * maps a problem or a failed save to text; for an unreadable picture it checks the file again on
 * disk to say why it failed.
 */
#include "cli/cli_run.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "base/path_names.h"
#include "cli/cli_paths.h"
#include "export/file_set_saving.h"
#include "export/output_naming.h"
#include "imaging/guid_text.h"
#include "imaging/upright_picture.h"
#include "join/join_composition.h"
#include "split/split_composition.h"
#include "split/tile_composition.h"

namespace pixmora::cli {
namespace {

PhaseObserver observerFor(const Options& options, const std::function<void(std::string_view)>& timingLine) {
    // Without --timings or a sink, the observer is empty, so every PhaseClock reports nothing.
    if (!options.timings || !timingLine) return {};
    // The lambda keeps only a reference to timingLine. That works because the observer is made and
    // used within the one runCommand call that owns timingLine.
    return [&timingLine](ComposePhase phase, double seconds) {
        char line[64];
        // The phase name is left-aligned in 7 characters and the seconds fill 8 with 3 decimals:
        // decode taking 1.25 s gives "decode     1.250 s".
        std::snprintf(line, sizeof line, "%-7s %8.3f s", composePhaseName(phase), seconds);
        timingLine(line);
    };
}

std::string pictureName(const Options& options, int index) {
    // Split and tiles have one source, so it gets a fixed name. Join counts from 1 for the user,
    // so index 0 is named the first picture.
    if (options.command != Command::join) return "源图片";
    return "第" + std::to_string(index + 1) + "张图片";
}

}  // namespace

std::string failureMessage(const Options& options, const ComposedPicture& picture, const SaveOutcome& outcome) {
    // The index is used only when it points into options.pictures. Otherwise the problem falls
    // through to its generic text below.
    if (picture.problem == ComposeProblem::pictureUnreadable && picture.unreadablePicture >= 0 &&
        static_cast<std::size_t>(picture.unreadablePicture) < options.pictures.size()) {
        const std::string& path = options.pictures[static_cast<std::size_t>(picture.unreadablePicture)];
        const std::string name = pictureName(options, picture.unreadablePicture);
        // The file is probed again to tell the cases apart: it does not open at all, it decodes
        // only as stored (so the turn failed), or it does not decode.
        if (!canOpenForReading(usablePath(path)))
            return "无法读取" + name + "（文件不存在、是文件夹或无法打开）：" + path;
        if (!options.ignoreOrientation && decodesOnlyAsStored(usablePath(path)))
            return name + "无法按拍摄方向转正（可能是内存不足；加 --ignore-orientation 则按存储的方向读取）：" + path;
        return name + "无法解码（不是可以读取的图片，或文件已损坏）：" + path;
    }
    if (picture.problem == ComposeProblem::noEncoder)
        return options.format ? "没有可以写出 " + options.formatName + " 格式的编码器"
                              : composeProblemText(ComposeProblem::noEncoder) + "，或用 --format 指定输出格式";
    if (picture.problem == ComposeProblem::tooLargeForFormat)
        return composeProblemText(picture.problem) + "（" + std::to_string(picture.width) + " x " +
               std::to_string(picture.height) + "），可用 --format png 保存为PNG";
    if (picture.problem != ComposeProblem::none) return composeProblemText(picture.problem);
    // Composition succeeded here, so the only failure left is the save, with its own reason.
    if (!outcome.written) return std::string(kSaveFailedPrefix) + options.output + "：" + outcome.reason;
    return {};
}

namespace {

// The settings join and split take alike from the command line. Unlike the
// window, the tool refuses a picture it cannot read instead of leaving it out.
void applySharedOptions(CompositionSettings& settings, const Options& options, const PhaseObserver& observer) {
    settings.thickness = options.thickness;
    settings.colour = options.colour;
    settings.border = options.border;
    settings.outputFormat = options.format;
    // The command line refuses a picture it cannot read instead of leaving it out, so
    // failureMessage can name it.
    settings.refuseUnreadablePictures = true;
    settings.phaseObserver = observer;
    settings.orientation = options.ignoreOrientation ? PictureOrientation::asStored : PictureOrientation::upright;
}

// The usual file name ending of a format; "" for one without.
std::string_view extensionOfFormat(std::string_view format) {
    // Matched against the format GUID texts. An unlisted format gives "", and the tiles then get
    // no ending.
    if (format == kJpegFormatText) return ".jpg";
    if (format == kPngFormatText) return ".png";
    if (format == kBmpFormatText) return ".bmp";
    if (format == kGifFormatText) return ".gif";
    if (format == kTiffFormatText) return ".tif";
    return {};
}

// The tiles of the picture written into the folder -o names, made when
// missing, as <name>_1<ending> and on (tilePathsFor's numbers): the picture's own ending, or the
// format's when another format is asked for or the name has none. Every tile
// is written or none, and a folder made for them goes again when none is.
RunResult runTiles(const Options& options, const PhaseObserver& observer) {
    SplitSettings settings;
    // An empty picture list leaves sourcePath at its default.
    if (!options.pictures.empty()) settings.sourcePath = usablePath(options.pictures.front());
    settings.rows = options.rows;
    settings.columns = options.cols;
    applySharedOptions(settings, options, observer);
    const ComposedTiles tiles = composeTiles(settings);
    // These two problems need the settings' row and column counts for their message, so they go to
    // tilesProblemText instead of failureMessage.
    if (tiles.problem == ComposeProblem::tileCountTooLarge || tiles.problem == ComposeProblem::tooManyTiles)
        return {kExitFailed, tilesProblemText(tiles, settings)};
    if (tiles.problem != ComposeProblem::none) {
        // Other problems are wrapped in a ComposedPicture with a default SaveOutcome. The problem
        // is never none here, so failureMessage returns before it reads the outcome.
        ComposedPicture failed;
        failed.problem = tiles.problem;
        failed.unreadablePicture = tiles.unreadablePicture;
        return {kExitFailed, failureMessage(options, failed, {})};
    }

    const std::string_view picture = options.pictures.front();
    const std::string_view ending =
        options.format || fileExtensionOf(picture).empty() ? extensionOfFormat(tiles.format) : fileExtensionOf(picture);
    std::vector<std::string> made;
    // Folders are made only after composition succeeded, so a failed composition leaves nothing on
    // disk.
    const DWORD folderError = makeFolders(options.output, made);
    if (folderError != ERROR_SUCCESS) {
        removeMadeFolders(made);
        const std::string reason =
            folderError == ERROR_ALREADY_EXISTS ? "已有同名的文件，不是文件夹" : writeFailureReason(folderError);
        return {kExitFailed, "无法建立输出文件夹 " + options.output + "：" + reason};
    }
    // The stem comes from the picture as given, not its extended-length form, so tile names match
    // what the user typed.
    const std::string tileName = std::string(fileStemOf(picture)) + std::string(ending);
    const std::vector<std::string> paths =
        tilePathsFor(pathInFolder(usablePath(options.output), tileName), tiles.tiles.size());
    // The clock starts after the folders exist, so the write phase times only the saving.
    composing::PhaseClock clock(observer);
    const FileSetOutcome outcome = saveFileSet(paths, tiles.tiles);
    if (!outcome.written) {
        // No tile was written, so the folders made for them are empty and removeMadeFolders can
        // delete them.
        removeMadeFolders(made);
        return {kExitFailed,
                std::string(kSaveFailedPrefix) + outcome.failedPath + "：" + outcome.reason + "（没有写入任何切片）"};
    }
    clock.finished(ComposePhase::write);
    return {kExitWritten, {}};
}

}  // namespace

RunResult runCommand(const Options& options, const std::function<void(std::string_view)>& timingLine) {
    const PhaseObserver observer = observerFor(options, timingLine);
    // Tiles branches off before the output is resolved as a single file path.
    if (options.command == Command::tiles) return runTiles(options, observer);
    const std::string output = usablePath(options.output);
    ExportResult result;
    if (options.command == Command::join) {
        JoinSettings settings;
        for (std::size_t k = 0; k < options.pictures.size(); ++k) {
            // The first slotPaths.size() pictures fill the slots. Extra pictures go to morePaths
            // only for a grid or overlap removal; otherwise they are dropped.
            if (k < settings.slotPaths.size())
                settings.slotPaths[k] = usablePath(options.pictures[k]);
            else if (options.grid || options.removeOverlap)
                settings.morePaths.push_back(usablePath(options.pictures[k]));
        }
        // count covers the filled slots only; pictures in morePaths are not counted in it.
        settings.count = static_cast<int>(std::min<std::size_t>(options.pictures.size(), settings.slotPaths.size()));
        settings.stacked = options.stacked;
        settings.grid = options.grid;
        settings.gridColumns = options.gridColumns;
        // As many rows as the pictures fill.
        const int pictures = static_cast<int>(options.pictures.size());
        // Rounds up: 5 pictures in 2 columns give (5 + 1) / 2 = 3 rows. The max guards the
        // division against zero columns.
        settings.gridRows = (pictures + options.gridColumns - 1) / std::max(1, options.gridColumns);
        settings.keepProportions = options.keepProportions;
        settings.removeOverlap = options.removeOverlap;
        applySharedOptions(settings, options, observer);
        result = exportJoin(settings, output);
    } else {
        SplitSettings settings;
        if (!options.pictures.empty()) settings.sourcePath = usablePath(options.pictures.front());
        settings.rows = options.rows;
        settings.columns = options.cols;
        applySharedOptions(settings, options, observer);
        result = exportSplit(settings, output);
    }
    // A written result can still carry a note naming the seams where no overlap was found.
    if (result.outcome.written) return {kExitWritten, overlapNotFoundText(result.picture.seamsWithoutOverlap)};
    return {kExitFailed, failureMessage(options, result.picture, result.outcome)};
}

}  // namespace pixmora::cli
