/*
 * Tests composeSplit and exportSplit end to end: a source picture is written into the test folder,
 * the settings are filled in, and the composed bytes are decoded and compared pixel by pixel with
 * the source painted with the expected lines. Simple grids list their lines as whole rows and
 * columns, while crowded grids are compared with a canvas drawn line by line with the same
 * graphics objects. Further cases check that the source's format is kept, that huge counts finish,
 * that an unusable source gives no bytes and no file, and that export writes exactly the composed
 * bytes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "imaging/bitmap_object.h"
#include "imaging/brush_object.h"
#include "imaging/graphics_object.h"
#include "imaging/guid_text.h"
#include "split/split_composition.h"
#include "tests/support/composition_support.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/test_pictures.h"
#include "imaging/pixel_formats.h"

namespace pixmora {
namespace {

using testing::Picture;

// Colours in the settings are Windows COLORREF values with red in the low byte, so this red comes
// back as 0xFFFF0000 in the decoded ARGB pixels.
constexpr std::uint32_t kWhiteWindowsColour = 0x00FFFFFF;
constexpr std::uint32_t kRedWindowsColour = 0x000000FF;

using SplitComposition = testing::PictureFolderTest;

// The source with whole rows and columns painted over.
Picture painted(Picture picture, const std::vector<int>& rows, const std::vector<int>& columns, std::uint32_t argb) {
    for (int y : rows)
        for (int x = 0; x < picture.width; ++x) picture.at(x, y) = argb;
    for (int x : columns)
        for (int y = 0; y < picture.height; ++y) picture.at(x, y) = argb;
    return picture;
}

void expectSamePixels(const Picture& actual, const Picture& expected) {
    ASSERT_EQ(actual.width, expected.width);
    ASSERT_EQ(actual.height, expected.height);
    // Every mismatch is counted but only the first five are reported, so a wholly wrong picture
    // does not flood the log.
    int wrong = 0;
    for (int y = 0; y < expected.height; ++y)
        for (int x = 0; x < expected.width; ++x)
            if (actual.at(x, y) != expected.at(x, y) && ++wrong <= 5)
                ADD_FAILURE() << "at " << x << "," << y << ": " << std::hex << actual.at(x, y) << " instead of "
                              << expected.at(x, y);
    EXPECT_EQ(wrong, 0);
}

TEST_F(SplitComposition, DrawsTheGridOverTheSourceAtItsOwnSize) {
    const Picture source = testing::quadrantPicture(60, 30, 0xFF0000FF, 0xFFFFFF00, 0xFF00FFFF, 0xFFFF00FF);
    struct Case {
        const char* name;
        const char* format;
        double rows, columns, thickness;
        std::uint32_t colour;
        bool border;
        std::vector<int> paintedRows, paintedColumns;
        std::uint32_t argb;
    };
    // Expected lines follow from band size minus thickness: 30 rows over 3 bands are 10 high, so
    // lines of thickness 2 cover rows 8-9 and 18-19, and 60 columns over 2 bands put one line at
    // columns 28-29; the border adds the last band's line, rows 28-29 and columns 58-59.
    for (const Case& c : {
             Case{"three by two, no border",
                  kPngFormatText,
                  3,
                  2,
                  2,
                  kRedWindowsColour,
                  false,
                  {8, 9, 18, 19},
                  {28, 29},
                  0xFFFF0000},
             Case{"three by two, border",
                  kPngFormatText,
                  3,
                  2,
                  2,
                  kRedWindowsColour,
                  true,
                  {8, 9, 18, 19, 28, 29},
                  {28, 29, 58, 59},
                  0xFFFF0000},
             Case{"the settings at start, BMP kept",
                  kBmpFormatText,
                  1,
                  1,
                  1,
                  kWhiteWindowsColour,
                  true,
                  {29},
                  {59},
                  0xFFFFFFFF},
             Case{"one band each, no border: the source unchanged",
                  kPngFormatText,
                  1,
                  1,
                  1,
                  kRedWindowsColour,
                  false,
                  {},
                  {},
                  0},
             Case{"thickness 0 draws nothing", kPngFormatText, 3, 2, 0, kRedWindowsColour, true, {}, {}, 0},
         }) {
        SCOPED_TRACE(c.name);
        SplitSettings settings;
        settings.sourcePath = write("source", source, c.format);
        settings.rows = c.rows;
        settings.columns = c.columns;
        settings.thickness = c.thickness;
        settings.colour = c.colour;
        settings.border = c.border;
        const ComposedPicture result = composeSplit(settings);
        ASSERT_EQ(result.problem, ComposeProblem::none);
        // The composed picture keeps the source's format, as the BMP case shows.
        EXPECT_EQ(result.format, c.format);
        const auto decoded = testing::decodePicture(result.bytes);
        ASSERT_TRUE(decoded.loaded);
        EXPECT_EQ(decoded.format, c.format);
        // In the cases with argb 0 both line lists are empty, so the expected picture is the
        // source itself.
        expectSamePixels(decoded.picture, painted(source, c.paintedRows, c.paintedColumns, c.argb));
    }
}

// The grid drawn line by line, every line of both passes, on a black
// picture: what the crowded grid must look like.
Picture everyLineDrawn(int width, int height, double rows, double columns, double thickness, bool border,
                       std::uint32_t argb) {
    BitmapObject canvas;
    // 32bppRGB has no alpha channel, matching the opaque black source the crowded test writes.
    EXPECT_TRUE(canvas.createBitmapFromScan0(width, height, kPixelFormat32bppRGB));
    {
        GraphicsObject graphics;
        BrushObject brush;
        graphics.getImageGraphicsContext(canvas);
        brush.createSolidFill(0xFF000000);
        graphics.fillRectangle(brush, 0, 0, static_cast<float>(width), static_cast<float>(height));
        brush.setSolidFillColor(argb);
        // Lines per pass are the band count cut down to a whole number, less one without the
        // border: 60 rows with the border give 60 lines, 1000 rows without give 999.
        const double rowLines = std::trunc(border ? rows : rows - 1);
        // Each line ends at its band's boundary, height / rows * i, and reaches back by the
        // thickness; with many bands the lines overlap and the first ones start above the top
        // edge.
        for (double i = 1; i <= rowLines; ++i)
            graphics.fillRectangle(brush, 0, static_cast<float>(height / rows * i - thickness),
                                   static_cast<float>(width), static_cast<float>(thickness));
        const double columnLines = std::trunc(border ? columns : columns - 1);
        for (double i = 1; i <= columnLines; ++i)
            graphics.fillRectangle(brush, static_cast<float>(width / columns * i - thickness), 0,
                                   static_cast<float>(thickness), static_cast<float>(height));
    }
    // Pixels are read back in row order so expectSamePixels can compare them with the decoded
    // result.
    Picture picture{width, height, {}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) picture.pixels.push_back(canvas.bitmapGetPixel(x, y));
    return picture;
}

// More bands than pixels: the picture shows exactly what drawing every line
// would, down to the last row and column.
TEST_F(SplitComposition, CrowdedGridColoursThePixelsOfEveryLine) {
    struct Case {
        const char* name;
        int width, height;
        double rows, columns, thickness;
        bool border;
    };
    // In each case at least one direction has far more bands than pixels, yet the result must
    // match drawing every single line.
    for (const Case& c : {Case{"60 by 99 bands over 64 x 48", 64, 48, 60, 99, 1, true},
                          Case{"1000 by 250 bands, no border", 64, 48, 1000, 250, 2, false},
                          Case{"ten thousand bands, thick lines", 37, 23, 10000, 333, 3, true},
                          Case{"thin picture, odd counts", 5, 41, 997, 61, 1, true},
                          Case{"thickness 0 draws nothing", 40, 30, 500, 9999, 0, true}}) {
        SCOPED_TRACE(c.name);
        SplitSettings settings;
        // The source is plain black, so every pixel either stays black or turns the line colour.
        settings.sourcePath = write("black.bmp", testing::solidPicture(c.width, c.height, 0xFF000000), kBmpFormatText);
        settings.rows = c.rows;
        settings.columns = c.columns;
        settings.thickness = c.thickness;
        settings.border = c.border;
        settings.colour = kRedWindowsColour;
        const ComposedPicture result = composeSplit(settings);
        ASSERT_EQ(result.problem, ComposeProblem::none);
        const auto decoded = testing::decodePicture(result.bytes);
        ASSERT_TRUE(decoded.loaded);
        expectSamePixels(decoded.picture,
                         everyLineDrawn(c.width, c.height, c.rows, c.columns, c.thickness, c.border, 0xFFFF0000));
    }
}

TEST_F(SplitComposition, JpegStaysJpegAndHugeCountsFinish) {
    SplitSettings settings;
    settings.sourcePath = write("photo.jpg", testing::solidPicture(64, 48, 0xFF336699), kJpegFormatText);
    // A billion bands each way; the test checks only that the call returns a decodable JPEG at the
    // source size, not its pixels.
    settings.rows = 1e9;
    settings.columns = 1e9;
    const ComposedPicture result = composeSplit(settings);
    // No problem value is asserted here; a decodable result is enough.
    const auto decoded = testing::decodePicture(result.bytes);
    ASSERT_TRUE(decoded.loaded);
    EXPECT_EQ(decoded.format, kJpegFormatText);
    EXPECT_EQ(decoded.picture.width, 64);
    EXPECT_EQ(decoded.picture.height, 48);
}

TEST_F(SplitComposition, NoPictureWithoutAWritableSource) {
    // Two bytes under a .png name: a file that exists but holds no picture.
    const std::string text = writeBytes("notes.png", ByteArray{'n', 'o'});
    const std::string metafile = folder.file("drawing.emf");
    testing::writeMetafile(testing::textPath(metafile));
    struct Case {
        const char* name;
        std::optional<std::string> source;
        ComposeProblem problem;
    };
    for (const Case& c : {Case{"nothing dropped", std::nullopt, ComposeProblem::noSplitSource},
                          Case{"empty path", std::string(), ComposeProblem::noSplitSource},
                          Case{"missing file", folder.file("gone.png"), ComposeProblem::noSplitSource},
                          Case{"not a picture", text, ComposeProblem::noSplitSource},
                          Case{"a metafile has no encoder", metafile, ComposeProblem::noEncoder}}) {
        SCOPED_TRACE(c.name);
        SplitSettings settings;
        settings.sourcePath = c.source;
        // The output name ends in .JPG, yet in none of these cases may anything be written there;
        // the file must not exist afterwards.
        const std::string path = folder.file("分割图_abc123.JPG");
        const ExportResult result = exportSplit(settings, path);
        EXPECT_EQ(result.picture.problem, c.problem);
        EXPECT_TRUE(result.picture.bytes.empty());
        EXPECT_FALSE(result.outcome.written);
        // The outcome's reason is the same text composeProblemText gives for the problem.
        EXPECT_EQ(result.outcome.reason, composeProblemText(c.problem));
        EXPECT_FALSE(std::filesystem::exists(testing::textPath(path)));
    }
}

TEST_F(SplitComposition, ExportWritesThePreviewBytes) {
    SplitSettings settings;
    settings.sourcePath = write("source.png", testing::solidPicture(20, 10, 0xFF0000FF), kPngFormatText);
    // The target ends in .JPG but the file written decodes as PNG: the format follows the source,
    // not the output name.
    const std::string path = folder.file("分割图_abc123.JPG");
    const ExportResult result = exportSplit(settings, path);
    ASSERT_TRUE(result.outcome.written) << result.outcome.reason;
    EXPECT_EQ(testing::readWholeFile(testing::textPath(path)), result.picture.bytes);
    // Export writes exactly the bytes a plain composeSplit of the same settings gives, so preview
    // and saved file match.
    EXPECT_EQ(result.picture.bytes, composeSplit(settings).bytes);
    EXPECT_EQ(testing::decodePictureFile(testing::textPath(path)).format, kPngFormatText);
}

}  // namespace
}  // namespace pixmora
