// The real pixmora-cli.exe, run as a child process: exit status, messages,
// the file it writes (the same pixels as the window's composition) and the
// files it must leave alone.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "imaging/guid_text.h"
#include "program_version.h"
#include "join/join_composition.h"
#include "split/split_composition.h"
#include "split/tile_geometry.h"
#include "tests/cli/cli_process.h"
#include "formats/exif_orientation.h"
#include "tests/support/composition_support.h"
#include "tests/support/oriented_pictures.h"
#include "tests/support/reference_composition.h"
#include "tests/support/screenshot_pages.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/test_pictures.h"

namespace pixmora {
namespace {

using testing::CliRun;
using testing::runCli;

// Packed with alpha in the top byte, then red, green and blue, the same order as the decoded
// pixels. The `--colour` text 00ff00 comes back as kGreen, and `clear >> 24` reads alpha.
constexpr std::uint32_t kBlue = 0xFF0000FF;
constexpr std::uint32_t kYellow = 0xFFFFFF00;
constexpr std::uint32_t kGreen = 0xFF00FF00;

// Compares a folder's contents before and after a run. It holds file names only, not full paths,
// in a set, so the order the folder lists them in does not matter.
std::set<std::string> folderEntries(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(testing::pathText(entry.path().filename()));
    return names;
}

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// `write`, `writeBytes` and `folder` come from PictureFolderTest. Each test gets a fresh folder
// holding the two pictures written here and nothing else.
class CliEndToEnd : public testing::PictureFolderTest {
protected:
    void SetUp() override {
        // 40 x 30 in four colour quarters, so the grid and split tests can tell which part of it
        // lands where.
        first = write("first.png", testing::quadrantPicture(40, 30, kBlue, kYellow, kYellow, kBlue), kPngFormatText);
        // 20 x 50 and BMP, so a join of the two has pictures of different widths, heights and
        // formats.
        second = write("second.bmp", testing::solidPicture(20, 50, kYellow), kBmpFormatText);
    }
    std::string first, second;
};

// The screenshots overlap, and the join must find each overlap and keep only one copy of it,
// giving back the long page pixel for pixel.
TEST_F(CliEndToEnd, RemoveOverlapMakesSixScreenshotsThePageAndNamesAPairApart) {
    const testing::ScreenShape screen;
    const testing::Picture page = testing::longPage({240, 2400, 9});
    const std::vector<int> offsets = testing::offsetsOf({200, 180, 220, 160, 240});
    std::vector<std::string> arguments{"join",        "--stacked", "--remove-overlap",
                                       "--no-border", "-o",        folder.file("长图.png")};
    int k = 0;
    // One screenshot per offset, written as PNG so the test compares exact pixels.
    for (const testing::Picture& shot : testing::screensOf(page, screen, offsets))
        arguments.push_back(write("screen" + std::to_string(++k) + ".png", shot, kPngFormatText));
    CliRun run = runCli(arguments);
    EXPECT_EQ(run.exitStatus, 0u) << run.standardError;
    // Every pair overlaps here, so no notice may be printed.
    EXPECT_EQ(run.standardError, "");
    const testing::DecodedPicture written = testing::decodePictureFile(testing::textPath(folder.file("长图.png")));
    ASSERT_TRUE(written.loaded);
    const testing::Picture expected = testing::stitchedPage(page, screen, offsets);
    ASSERT_EQ(written.picture.height, expected.height);
    // PNG is lossless, so the stitched page must equal the expected one exactly.
    EXPECT_EQ(written.picture.pixels, expected.pixels);

    // A screen from farther down: written as it is, and the pair named.
    arguments.push_back(write("apart.png", testing::screensOf(page, screen, {2000})[0], kPngFormatText));
    run = runCli(arguments);
    // A pair with no overlap is still written and only reported: the status stays 0.
    EXPECT_EQ(run.exitStatus, 0u);
    EXPECT_TRUE(contains(run.standardError, "第6张和第7张之间没有找到重叠")) << run.standardError;
}

// The clock, indicator and button change between shots, so the overlap cannot be found by looking
// for identical rows.
TEST_F(CliEndToEnd, RemoveOverlapJoinsALookAlikeListSentAsJpegAndSaysWhatItCannotJoin) {
    // A list whose rows differ only in their number, with a changing clock, a
    // scroll indicator and a floating button, as JPEG.
    const testing::ScreenShape screen{36, 28, 300, true, true, true};
    testing::PageShape shape{240, 2000, 1};
    shape.list = true;
    const testing::Picture page = testing::longPage(shape);
    const std::vector<int> offsets = testing::offsetsOf({96, 230, 20});
    std::vector<std::string> arguments{"join",        "--stacked", "--remove-overlap",
                                       "--no-border", "-o",        folder.file("清单.jpg")};
    int k = 0;
    for (const testing::Picture& shot : testing::screensOf(page, screen, offsets))
        arguments.push_back(write("list" + std::to_string(++k) + ".jpg", shot, kJpegFormatText));
    CliRun run = runCli(arguments);
    EXPECT_EQ(run.exitStatus, 0u) << run.standardError;
    EXPECT_EQ(run.standardError, "");
    testing::DecodedPicture written = testing::decodePictureFile(testing::textPath(folder.file("清单.jpg")));
    ASSERT_TRUE(written.loaded);
    // Only the height is compared. The screenshots and the output are JPEG, which is lossy, so the
    // pixels cannot match exactly.
    EXPECT_EQ(written.picture.height, testing::stitchedPage(page, screen, offsets).height);

    // A narrower picture after them: joined as it is, and named.
    arguments.push_back(write("narrow.png", testing::solidPicture(120, 60, kBlue), kPngFormatText));
    run = runCli(arguments);
    EXPECT_EQ(run.exitStatus, 0u);
    // Three offsets give four screenshots, so the narrow picture is the fifth. A width mismatch is
    // a notice, not a failure.
    EXPECT_TRUE(contains(run.standardError, "第4张和第5张宽度不同")) << run.standardError;
}

TEST_F(CliEndToEnd, JoinWritesTheWindowsPicture) {
    // The name ends in .out and has a space and Chinese characters. The format comes from slot 1,
    // not from the name, and the path must survive the command line.
    const std::string out = folder.file("joined 拼接.out");
    const CliRun run = runCli({"join", "--thickness", "4", "--colour", "00ff00", "-o", out, first, second});
    ASSERT_TRUE(run.started);
    ASSERT_FALSE(run.timedOut);
    EXPECT_EQ(run.exitStatus, 0u) << run.standardError;
    EXPECT_EQ(run.standardError, "");
    const testing::DecodedPicture written = testing::decodePictureFile(testing::textPath(out));
    ASSERT_TRUE(written.loaded);
    EXPECT_EQ(written.format, kPngFormatText);  // slot 1's format
    // The bars do not add to the size: the divider at x 39 and the edge bar at x 79 both fall
    // inside the 80 x 50 picture.
    ASSERT_EQ(written.picture.width, 80);
    ASSERT_EQ(written.picture.height, 50);
    EXPECT_EQ(written.picture.at(39, 25), kGreen);  // the divider over the seam
    EXPECT_EQ(written.picture.at(79, 10), kGreen);  // the right edge bar

    // The same settings given to the window's composition. Equal pixels show that the command line
    // and the window compose alike.
    JoinSettings settings;
    settings.slotPaths = {first, second, std::nullopt, std::nullopt};
    settings.count = 2;
    settings.thickness = 4;
    settings.colour = 0x00FF00;
    const ComposedPicture window = composeJoin(settings);
    ASSERT_EQ(window.problem, ComposeProblem::none);
    const testing::DecodedPicture expected = testing::decodePicture(window.bytes);
    EXPECT_EQ(written.picture.pixels, expected.picture.pixels);
    // Only the output was added: no temporary file remains, and the inputs are still there.
    EXPECT_EQ(folderEntries(folder.path()), (std::set<std::string>{"first.png", "second.bmp", "joined 拼接.out"}));
}

// A designer's logo (a PNG with a transparent background and a soft edge)
// joined with a photo and cut into tiles: a PNG keeps the transparency, a
// JPEG shows it over white, each pixel as the window's composition has it.
TEST_F(CliEndToEnd, TransparentPartsStayTransparentInPngAndTurnWhiteInJpeg) {
    // The colour has no alpha byte. Alpha comes from the logo's own transparency, and the checks
    // OR the edge alpha into the top byte.
    constexpr std::uint32_t kLogoColour = 0x2060C0;
    const std::string logo = write("logo.png", testing::logoPicture(128, 96, kLogoColour), kPngFormatText);
    const std::string photo = write("photo.jpg", testing::solidPicture(128, 96, 0xFF8C6A4F), kJpegFormatText);
    const testing::LogoPoints at = testing::logoPoints(128, 96);
    struct Case {
        const char* name;
        std::vector<std::string> pictures;
        const char* format;
    };
    // Each case puts a different picture in slot 1, so the output format changes with it.
    const std::vector<Case> cases = {
        {"logo.png first", {logo, photo}, kPngFormatText},
        {"photo.jpg first", {photo, logo}, kJpegFormatText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string out = folder.file(std::string("joined-") + c.name);
        const CliRun run = runCli({"join", "--thickness", "0", "--no-border", "-o", out, c.pictures[0], c.pictures[1]});
        ASSERT_FALSE(run.timedOut);
        EXPECT_EQ(run.exitStatus, 0u) << run.standardError;
        const testing::DecodedPicture written = testing::decodePictureFile(testing::textPath(out));
        ASSERT_TRUE(written.loaded);
        EXPECT_EQ(written.format, c.format);
        // Both pictures are 128 wide and there is neither divider nor border. So the logo starts
        // at x 0 when it is first, and at x 128 when it is second.
        const int logoX = c.pictures[0] == logo ? 0 : 128;
        const std::uint32_t clear = written.picture.at(logoX + at.clearX, at.clearY);
        const std::uint32_t half = written.picture.at(logoX + at.halfX, at.halfY);
        if (c.format == kPngFormatText) {
            EXPECT_EQ(clear >> 24, 0u);
            // A tolerance of 1 allows for rounding of the soft edge's alpha.
            EXPECT_NEAR(static_cast<int>(half >> 24), static_cast<int>(testing::kLogoEdgeAlpha), 1);
        } else {
            // JPEG has no alpha: a clear pixel must come out close to white, and the half-clear
            // one close to the logo colour blended over white.
            EXPECT_LE(testing::colourDistance(clear, 0xFFFFFFFF), 10);
            EXPECT_LE(testing::colourDistance(half, testing::overWhite(kLogoColour, testing::kLogoEdgeAlpha)), 10);
        }

        JoinSettings settings;
        settings.slotPaths = {c.pictures[0], c.pictures[1], std::nullopt, std::nullopt};
        settings.count = 2;
        settings.thickness = 0;
        settings.border = false;
        const ComposedPicture window = composeJoin(settings);
        ASSERT_EQ(window.problem, ComposeProblem::none);
        EXPECT_EQ(written.picture.pixels, testing::decodePicture(window.bytes).picture.pixels);
    }

    const std::filesystem::path tiles = folder.path() / "tiles";
    // Tiles writes into a folder named by `-o`, not into a single file.
    const CliRun run = runCli({"tiles", "--rows", "2", "--cols", "2", "-o", testing::pathText(tiles), logo});
    ASSERT_FALSE(run.timedOut);
    EXPECT_EQ(run.exitStatus, 0u) << run.standardError;
    // A tile's name is the source name, an underscore and its number, and it keeps the source's
    // PNG format.
    const testing::DecodedPicture first = testing::decodePictureFile(tiles / "logo_1.png");
    ASSERT_TRUE(first.loaded);
    EXPECT_EQ(first.picture.at(at.clearX, at.clearY) >> 24, 0u);
    // An exact value: at partial alpha the colour bytes stay as drawn in the PNG tile.
    EXPECT_EQ(first.picture.at(at.halfX, 40), (testing::kLogoEdgeAlpha << 24) | kLogoColour);
}

// Five pictures in a grid of three columns, each kept in proportion and
// centred in its cell of the widest x tallest, the empty sixth cell in the bar
// colour: the window's composition's pixels.
TEST_F(CliEndToEnd, AGridOfFivePicturesKeptInProportion) {
    // 40 x 50 and green. Added three times, so the grid holds five pictures in all.
    const std::string third = write("third.png", testing::solidPicture(40, 50, kGreen), kPngFormatText);
    const std::string out = folder.file("grid.png");
    const CliRun run = runCli({"join", "--layout", "grid", "--cols", "3", "--keep-proportions", "--thickness", "0",
                               "--no-border", "--colour", "ff0000", "-o", out, first, second, third, third, third});
    ASSERT_FALSE(run.timedOut);
    EXPECT_EQ(run.exitStatus, 0u) << run.standardError;
    const testing::DecodedPicture written = testing::decodePictureFile(testing::textPath(out));
    ASSERT_TRUE(written.loaded);
    // Three columns and two rows of 40 x 50 cells. 40 is the widest picture and 50 the tallest, so
    // the result is 120 x 100.
    ASSERT_EQ(written.picture.width, 120);
    ASSERT_EQ(written.picture.height, 100);
    constexpr std::uint32_t kRed = 0xFFFF0000;
    // The 40 x 30 first picture, 10 below the top of its 40 x 50 cell.
    EXPECT_EQ(written.picture.at(20, 9), kRed);
    EXPECT_EQ(written.picture.at(5, 15), kBlue);
    EXPECT_EQ(written.picture.at(25, 15), kYellow);
    // The first picture covers rows 10 to 39, since (50 - 30) / 2 = 10, so row 40 is bar colour
    // again.
    EXPECT_EQ(written.picture.at(20, 40), kRed);
    // The 20 x 50 second, 10 right of its cell's left side.
    EXPECT_EQ(written.picture.at(49, 25), kRed);
    EXPECT_EQ(written.picture.at(50, 25), kYellow);
    // The second picture covers x 50 to 69 inside the cell from 40 to 79, so x 70 is bar colour.
    EXPECT_EQ(written.picture.at(70, 25), kRed);
    // The third picture is 40 x 50 and fills its cell, from x 80 to 119, with no bar colour.
    EXPECT_EQ(written.picture.at(100, 25), kGreen);
    EXPECT_EQ(written.picture.at(60, 75), kGreen);
    EXPECT_EQ(written.picture.at(100, 75), kRed);  // no sixth picture

    JoinSettings settings;
    // The window takes four pictures in slots, and any more in morePaths, so the fifth picture
    // goes there.
    settings.slotPaths = {first, second, third, third};
    settings.morePaths = {third};
    settings.grid = true;
    settings.gridColumns = 3;
    // The command line was given only the columns. The window's settings need the row count, and
    // five pictures in three columns take two rows.
    settings.gridRows = 2;
    settings.keepProportions = true;
    settings.thickness = 0;
    settings.border = false;
    // The test expects the same pixels as `--colour ff0000`, so this field holds the colour with
    // red in the low byte, the reverse of the command-line text.
    settings.colour = 0x0000FF;
    const ComposedPicture window = composeJoin(settings);
    ASSERT_EQ(window.problem, ComposeProblem::none);
    EXPECT_EQ(written.picture.pixels, testing::decodePicture(window.bytes).picture.pixels);
}

TEST_F(CliEndToEnd, SplitInAnotherFormatWritesTheWindowsPictureInThatFormat) {
    const std::string out = folder.file("split.jpg");
    // `--format bmp` wins over the .jpg name of the output: the file is checked to be BMP.
    const CliRun run = runCli({"split", "--rows", "3", "--cols", "2", "--thickness", "2", "--no-border", "--format",
                               "bmp", "-o", out, first});
    ASSERT_FALSE(run.timedOut);
    EXPECT_EQ(run.exitStatus, 0u) << run.standardError;
    const testing::DecodedPicture written = testing::decodePictureFile(testing::textPath(out));
    ASSERT_TRUE(written.loaded);
    EXPECT_EQ(written.format, kBmpFormatText);

    SplitSettings settings;
    settings.sourcePath = first;
    settings.rows = 3;
    settings.columns = 2;
    settings.thickness = 2;
    settings.border = false;
    settings.outputFormat = kBmpFormatText;
    const ComposedPicture window = composeSplit(settings);
    ASSERT_EQ(window.problem, ComposeProblem::none);
    EXPECT_EQ(written.picture.pixels, testing::decodePicture(window.bytes).picture.pixels);
    // With no `--colour` given, the cut line comes out white here.
    EXPECT_EQ(written.picture.at(10, 9), 0xFFFFFFFF);  // the first cut line ends at row 10
    EXPECT_EQ(written.picture.at(10, 29), kYellow);    // no edge line
}

TEST_F(CliEndToEnd, TimingsNameEveryPhase) {
    const CliRun run = runCli({"join", "--timings", "-o", folder.file("t.png"), first});
    EXPECT_EQ(run.exitStatus, 0u) << run.standardError;
    // The phase timings go to standard error, and the run still succeeds.
    for (const char* phase : {"decode", "draw", "encode", "write"}) EXPECT_TRUE(contains(run.standardError, phase));
}

TEST_F(CliEndToEnd, UsageErrorsExitWithTwoAndTheUsage) {
    const std::string out = folder.file("never.png");
    // Each argument list is malformed in its own way. Each must exit with status 2, print the
    // usage to standard error and print nothing on standard output.
    for (const std::vector<std::string>& arguments :
         std::vector<std::vector<std::string>>{{},
                                               {"join", out},
                                               {"split", "--rows", "x", "-o", out, first},
                                               {"join", "-o", out, first, first, first, first, first}}) {
        const CliRun run = runCli(arguments);
        ASSERT_FALSE(run.timedOut);
        EXPECT_EQ(run.exitStatus, 2u);
        EXPECT_TRUE(contains(run.standardError, "usage:")) << run.standardError;
        EXPECT_EQ(run.standardOutput, "");
    }
    // None of the refused runs created the output.
    EXPECT_FALSE(std::filesystem::exists(testing::textPath(out)));
    // Asking for help is not an error: the usage goes to standard output with status 0.
    const CliRun help = runCli({"--help"});
    EXPECT_EQ(help.exitStatus, 0u);
    EXPECT_TRUE(contains(help.standardOutput, "usage:"));
    const CliRun version = runCli({"--version"});
    EXPECT_EQ(version.exitStatus, 0u);
    // The version line is compared in full, with its newline.
    EXPECT_EQ(version.standardOutput, "pixmora-cli " PIXMORA_VERSION_TEXT "\n");
}

// The message names the picture that failed, in UTF-8 on a redirected
// standard error, and nothing is written: an output already there keeps its bytes.
TEST_F(CliEndToEnd, AnUnreadablePictureIsNamedAndNothingIsWritten) {
    const std::string out = folder.file("kept.png");
    const ByteArray old = {'o', 'l', 'd'};
    testing::writeWholeFile(testing::textPath(out), old);
    // 100 identical bytes are not a picture in any format: the file opens but does not decode.
    const std::string damaged = writeBytes("坏图 片.png", ByteArray(100, 0x42));
    const std::string missing = folder.file("missing.png");
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    const std::vector<Case> cases = {
        {{"join", "-o", out, first, damaged}, "第2张图片无法解码"},
        {{"join", "-o", out, first, second, missing}, "无法读取第3张图片"},
        {{"join", "-o", out, folder.file("")}, "无法读取第1张图片"},
        {{"split", "-o", out, damaged}, "源图片无法解码"},
    };
    const auto before = folderEntries(folder.path());
    for (const Case& c : cases) {
        const CliRun run = runCli(c.arguments);
        ASSERT_FALSE(run.timedOut);
        EXPECT_EQ(run.exitStatus, 1u);
        EXPECT_TRUE(contains(run.standardError, c.message)) << run.standardError;
        // The message also carries the failing path, which is the last argument in every case.
        EXPECT_TRUE(contains(run.standardError, c.arguments.back())) << run.standardError;
        // One line.
        EXPECT_EQ(run.standardError.find('\n'), run.standardError.size() - 1) << run.standardError;
        // The output named by `-o` keeps its old bytes through every refused run.
        EXPECT_EQ(testing::readWholeFile(testing::textPath(out)), old);
    }
    // No temporary or partial file appears in the folder.
    EXPECT_EQ(folderEntries(folder.path()), before);
}

// A picture GDI+ reads but writes in no format: refused unless another
// format is asked for.
TEST_F(CliEndToEnd, AFormatWithoutEncoderIsRefusedUnlessAnotherIsAsked) {
    const std::string metafile = folder.file("drawing.emf");
    testing::writeMetafile(testing::textPath(metafile));
    const std::string out = folder.file("out.png");
    const CliRun refused = runCli({"split", "-o", out, metafile});
    EXPECT_EQ(refused.exitStatus, 1u);
    // The refusal points the user to `--format`.
    EXPECT_TRUE(contains(refused.standardError, "--format")) << refused.standardError;
    EXPECT_FALSE(std::filesystem::exists(testing::textPath(out)));
    const CliRun converted = runCli({"split", "--format", "png", "-o", out, metafile});
    EXPECT_EQ(converted.exitStatus, 0u) << converted.standardError;
    // With a format given, the metafile is converted and written as PNG.
    EXPECT_EQ(testing::decodePictureFile(testing::textPath(out)).format, kPngFormatText);
}

TEST_F(CliEndToEnd, AFailedWriteKeepsTheOldFileAndSaysWhy) {
    // A read-only output file.
    const std::string readOnly = folder.file("protected.png");
    const ByteArray old = {1, 2, 3};
    testing::writeWholeFile(testing::textPath(readOnly), old);
    // Only the output is read-only. The folder stays writable, so the failure comes from replacing
    // the file.
    SetFileAttributesW(testing::textPath(readOnly).c_str(), FILE_ATTRIBUTE_READONLY);
    const CliRun protectedRun = runCli({"join", "-o", readOnly, first});
    EXPECT_EQ(protectedRun.exitStatus, 1u);
    EXPECT_TRUE(contains(protectedRun.standardError, "保存失败")) << protectedRun.standardError;
    // The message gives the reason as well as the failure.
    EXPECT_TRUE(contains(protectedRun.standardError, "只读")) << protectedRun.standardError;
    EXPECT_EQ(testing::readWholeFile(testing::textPath(readOnly)), old);

    // A folder that was removed.
    const std::filesystem::path gone = folder.path() / "gone";
    std::filesystem::create_directory(gone);
    // Made and then removed, so the path is known not to exist.
    std::filesystem::remove(gone);
    const std::string inGone = testing::pathText(gone / "out.png");
    const CliRun goneRun = runCli({"split", "-o", inGone, first});
    EXPECT_EQ(goneRun.exitStatus, 1u);
    EXPECT_TRUE(contains(goneRun.standardError, "文件夹不存在")) << goneRun.standardError;
    // Unlike tiles, split does not create a missing output folder.
    EXPECT_FALSE(std::filesystem::exists(gone));
    // Neither failed run left a file: only the fixture's two pictures and the protected file
    // remain.
    EXPECT_EQ(folderEntries(folder.path()), (std::set<std::string>{"first.png", "second.bmp", "protected.png"}));
}

// Every pixel a colour of its own.
testing::Picture distinctPixels(int width, int height) {
    // For the 23 x 17 use below, x * 11 is at most 242 and y * 13 at most 208. Each fits in its
    // byte, so no two pixels share a colour and a misplaced tile shows up.
    testing::Picture picture = testing::solidPicture(width, height, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.at(x, y) = 0xFF000000u | static_cast<std::uint32_t>(x * 11) << 16 |
                               static_cast<std::uint32_t>(y * 13) << 8 | static_cast<std::uint32_t>((x ^ y) & 0xFF);
    return picture;
}

// Joined, split and cut, the files keep the resolution of their source (slot
// 1 for the join), as the window's do: the same bytes as the window's split.
TEST_F(CliEndToEnd, EverySavedFileKeepsTheSourcesResolution) {
    for (const char* format : {kJpegFormatText, kPngFormatText}) {
        SCOPED_TRACE(format);
        const std::string name = format == std::string(kJpegFormatText) ? "dpi300.jpg" : "dpi300.png";
        // A 300 dpi source in each format, so the resolution must survive both the JPEG and the
        // PNG encoder.
        const std::string source = write(name, testing::withDpi(testing::noisePicture(48, 36, 7), 300), format);
        const std::string joined = folder.file("joined-" + name);
        const std::string split = folder.file("split-" + name);
        const std::filesystem::path tiles = folder.path() / ("tiles-" + name);
        // Join, split and tiles run from the same source. The join takes the source as slot 1, so
        // it must keep the source's resolution.
        for (const std::vector<std::string>& arguments :
             {std::vector<std::string>{"join", "-o", joined, source, second},
              std::vector<std::string>{"split", "--rows", "2", "--cols", "3", "-o", split, source},
              std::vector<std::string>{"tiles", "--rows", "2", "--cols", "2", "-o", testing::pathText(tiles),
                                       source}}) {
            const CliRun run = runCli(arguments);
            ASSERT_FALSE(run.timedOut);
            EXPECT_EQ(run.exitStatus, 0u) << arguments[0] << ": " << run.standardError;
        }
        std::vector<std::filesystem::path> written = {testing::textPath(joined), testing::textPath(split)};
        for (const auto& entry : std::filesystem::directory_iterator(tiles)) written.push_back(entry.path());
        // The joined file, the split file and the four tiles of a 2 x 2 cut.
        ASSERT_EQ(written.size(), 6u);
        for (const std::filesystem::path& file : written) {
            const testing::DecodedPicture picture = testing::decodePictureFile(file);
            ASSERT_TRUE(picture.loaded) << file;
            EXPECT_EQ(picture.format, format) << file;
            EXPECT_NEAR(picture.picture.dpi, 300, 0.01) << file;
            // The vertical resolution is checked separately from the horizontal one.
            EXPECT_NEAR(picture.verticalDpi, 300, 0.01) << file;
        }
        SplitSettings settings;
        settings.sourcePath = source;
        settings.rows = 2;
        settings.columns = 3;
        // Byte for byte, not just pixels, so the resolution and any other stored data match the
        // window's split as well.
        EXPECT_TRUE(testing::readWholeFile(testing::textPath(split)) == composeSplit(settings).bytes);
    }
}

TEST_F(CliEndToEnd, TilesAreWrittenIntoAFolderMadeForThem) {
    const testing::Picture source = distinctPixels(23, 17);
    const std::string picture = write("照片 一.png", source, kPngFormatText);
    struct Case {
        std::vector<std::string> options;
        int rows, columns;
        const char* ending;
        const char* format;
    };
    for (const Case& c : {Case{{"--rows", "3", "--cols", "4"}, 3, 4, ".png", kPngFormatText},
                          Case{{"--cols", "2", "--format", "bmp", "--timings"}, 1, 2, ".bmp", kBmpFormatText}}) {
        SCOPED_TRACE(c.ending);
        // Two nested folders that do not exist yet. The run must make the whole chain, and the
        // names have spaces and Chinese characters.
        const std::filesystem::path out = folder.path() / (std::string("新 文件夹") + c.ending) / "切片";
        std::vector<std::string> arguments = {"tiles"};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        arguments.insert(arguments.end(), {"-o", testing::pathText(out), picture});
        const CliRun run = runCli(arguments);
        ASSERT_FALSE(run.timedOut);
        EXPECT_EQ(run.exitStatus, 0u) << run.standardError;
        // The same tile areas the program uses, so the test knows each tile's size and place.
        const std::vector<RectI> areas = tileRectangles(23, 17, c.rows, c.columns);
        // Numbers are padded to the digit count of the tile total. Twelve tiles give _01 to _12,
        // and two tiles give _1 and _2.
        const std::size_t digits = std::to_string(areas.size()).size();
        std::set<std::string> expected;
        for (std::size_t k = 1; k <= areas.size(); ++k) {
            const std::string number = std::to_string(k);
            expected.insert("照片 一_" + std::string(digits - number.size(), '0') + number + c.ending);
        }
        // Exactly the numbered tiles, nothing else, in the folder.
        ASSERT_EQ(folderEntries(out), expected);
        testing::Picture rebuilt = testing::solidPicture(23, 17, 0);
        std::size_t k = 0;
        for (const std::string& name : expected) {  // in number order: the names sort as the numbers do
            const RectI& area = areas[k++];
            const testing::DecodedPicture tile = testing::decodePictureFile(out / testing::textPath(name));
            ASSERT_TRUE(tile.loaded) << name;
            EXPECT_EQ(tile.format, c.format);
            ASSERT_EQ(tile.picture.width, area.width);
            ASSERT_EQ(tile.picture.height, area.height);
            for (int y = 0; y < area.height; ++y)
                for (int x = 0; x < area.width; ++x) rebuilt.at(area.x + x, area.y + y) = tile.picture.at(x, y);
        }
        // Every source pixel is distinct, so equality proves each tile holds its own area, in
        // number order.
        EXPECT_EQ(rebuilt.pixels, source.pixels);
    }
}

TEST_F(CliEndToEnd, TilesThatCannotAllBeWrittenLeaveNoneAndSayWhy) {
    const std::string damaged = writeBytes("坏图.png", ByteArray(100, 0x42));
    const std::string aFile = writeBytes("not a folder", ByteArray{1});
    const std::filesystem::path out = folder.path() / "out";
    const std::string outText = testing::pathText(out);
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        unsigned long status;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"a usage error", {"tiles", "--thickness", "2", "-o", outText, first}, 2, "usage:"},
        {"no picture", {"tiles", "-o", outText}, 2, "usage:"},
        {"more rows than pixel rows", {"tiles", "--rows", "31", "-o", outText, first}, 1, "分割数大于图片的像素数"},
        {"more than 10000 tiles",
         {"tiles", "--rows", "10000", "--cols", "10000", "-o", outText, first},
         1,
         "切片太多：最多一次保存10000个切片（横向分割数 10000 × 竖向分割数 10000 = 100000000 个切片）"},
        {"a picture that cannot be decoded", {"tiles", "-o", outText, damaged}, 1, "源图片无法解码"},
        {"a file where the folder should be", {"tiles", "-o", aFile, first}, 1, "无法建立输出文件夹"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CliRun run = runCli(c.arguments);
        ASSERT_FALSE(run.timedOut);
        EXPECT_EQ(run.exitStatus, c.status);
        EXPECT_TRUE(contains(run.standardError, c.message)) << run.standardError;
        // Whether the failure is in the arguments, the source or the folder, the output folder is
        // never created.
        EXPECT_FALSE(std::filesystem::exists(out));
    }
    // The file standing where the folder should be is left as it was.
    EXPECT_EQ(testing::readWholeFile(testing::textPath(aFile)), ByteArray{1});

    // A read-only file with a tile's name: no tile is written, the file is
    // kept, and the folder made for the tiles goes again.
    std::filesystem::create_directory(out);
    // A 2 x 2 cut of `first` gives four tiles of one digit each, so tile 3 is named first_3.png.
    const std::filesystem::path readOnly = out / "first_3.png";
    testing::writeWholeFile(readOnly, ByteArray{7, 7});
    ASSERT_TRUE(SetFileAttributesW(readOnly.c_str(), FILE_ATTRIBUTE_READONLY));
    const CliRun run = runCli({"tiles", "--rows", "2", "--cols", "2", "-o", outText, first});
    EXPECT_EQ(run.exitStatus, 1u);
    EXPECT_TRUE(contains(run.standardError, "保存失败")) << run.standardError;
    EXPECT_TRUE(contains(run.standardError, "只读")) << run.standardError;
    // The message says that no tile was written at all, not just that one failed.
    EXPECT_TRUE(contains(run.standardError, "没有写入任何切片")) << run.standardError;
    EXPECT_EQ(run.standardError.find('\n'), run.standardError.size() - 1) << run.standardError;
    // No other tile remains: none of the tiles, 3 excepted, is left behind.
    EXPECT_EQ(folderEntries(out), std::set<std::string>{"first_3.png"});
    EXPECT_EQ(testing::readWholeFile(readOnly), (ByteArray{7, 7}));
    // Windows refuses to delete a read-only file, so the attribute is cleared before the folder is
    // cleaned up.
    SetFileAttributesW(readOnly.c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(CliEndToEnd, ARelativeOutputGoesToTheCurrentFolderAndReplacesTheOldFile) {
    wchar_t previous[MAX_PATH];
    // The folder to go back to, so later tests do not run inside this test's folder.
    GetCurrentDirectoryW(MAX_PATH, previous);
    // The child inherits this process's current folder.
    ASSERT_TRUE(SetCurrentDirectoryW(folder.path().c_str()));
    testing::writeWholeFile(folder.path() / "relative.png", ByteArray{9, 9});
    // Both the output and the source are relative, so the child must resolve both against the
    // folder it inherited.
    const CliRun run = runCli({"split", "-o", "relative.png", "first.png"});
    // Restored at once, before any check.
    SetCurrentDirectoryW(previous);
    EXPECT_EQ(run.exitStatus, 0u) << run.standardError;
    const testing::DecodedPicture written = testing::decodePictureFile(folder.path() / "relative.png");
    EXPECT_TRUE(written.loaded);
    // The 40-pixel width of `first` shows the old nine-byte file was replaced by the split
    // picture.
    EXPECT_EQ(written.picture.width, 40);
}

// A phone photo is joined, split and cut upright by default; with
// --ignore-orientation its stored pixels are kept.
TEST_F(CliEndToEnd, PhotosAreTurnedUprightUnlessTheOrientationIsIgnored) {
    // All eight EXIF orientations, from 1 (stored upright) through the mirrored and turned ones.
    for (int orientation = 1; orientation <= 8; ++orientation) {
        SCOPED_TRACE(orientation);
        const std::string photo = writeBytes("photo" + std::to_string(orientation) + ".jpg",
                                             testing::orientedPicture(orientation, kJpegFormatText));
        for (const bool ignore : {false, true}) {
            const std::string out = folder.file("joined" + std::to_string(orientation) + (ignore ? "i" : "") + ".jpg");
            std::vector<std::string> arguments = {"join", "--thickness", "0", "--no-border", "-o", out, photo};
            // The option goes right after the command name, before the other options.
            if (ignore) arguments.insert(arguments.begin() + 1, "--ignore-orientation");
            const CliRun run = runCli(arguments);
            ASSERT_TRUE(run.started);
            EXPECT_EQ(run.exitStatus, 0u) << run.standardError;
            const ByteArray bytes = testing::readWholeFile(testing::textPath(out));
            // The written pixels are already upright, so the file must say orientation 1 and not
            // be turned a second time.
            EXPECT_EQ(formats::readExifOrientation(bytes), 1);
            const testing::DecodedPicture written = testing::decodePicture(bytes);
            ASSERT_TRUE(written.loaded);
            // When the orientation is ignored, the result must look like the stored pixels, which
            // is what orientation 1 means.
            EXPECT_TRUE(testing::isUpright(written.picture, ignore ? 1 : orientation));
        }
    }
    // The split and the tiles take the upright picture too.
    const std::string photo = writeBytes("portrait.jpg", testing::orientedPicture(8, kJpegFormatText));
    const std::string split = folder.file("split.png");
    CliRun run = runCli({"split", "--rows", "2", "--format", "png", "-o", split, photo});
    EXPECT_EQ(run.exitStatus, 0u) << run.standardError;
    const testing::DecodedPicture written = testing::decodePictureFile(testing::textPath(split));
    EXPECT_TRUE(testing::isUpright(written.picture, 8));
    run = runCli({"tiles", "--cols", "2", "--format", "png", "-o", folder.file("tiles"), photo});
    EXPECT_EQ(run.exitStatus, 0u) << run.standardError;
    const testing::DecodedPicture tile =
        testing::decodePictureFile(testing::textPath(folder.file("tiles\\portrait_2.png")));
    ASSERT_TRUE(tile.loaded);
    // Half the upright width, with the full upright height, so the tile was cut after turning.
    EXPECT_EQ(tile.picture.width, testing::uprightWidth(8) / 2);
    EXPECT_EQ(tile.picture.height, testing::uprightHeight(8));
    // The tile's colour must be close to the upright picture's colour at 0.75 and 0.25, within the
    // tolerance allowed for JPEG.
    EXPECT_LE(testing::colourDistance(tile.picture.at(10, 15), testing::uprightColourAt(8, 0.75, 0.25)),
              testing::kOrientedJpegTolerance);
}

}  // namespace
}  // namespace pixmora
