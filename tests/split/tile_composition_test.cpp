// The tiles of real encoded pictures: cut from the source, each encoded on
// its own, decoded again here and compared pixel by pixel.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "imaging/guid_text.h"
#include "split/tile_composition.h"
#include "split/tile_geometry.h"
#include "tests/support/composition_support.h"
#include "tests/support/test_pictures.h"

namespace pixmora {
namespace {

using testing::Picture;

using TileComposition = testing::PictureFolderTest;

// Every pixel a colour of its own, so a tile cut one pixel off shows.
Picture distinctPixels(int width, int height) {
    // Red is x * 11, green y * 15, and blue (x * y) & 0xFF, with opaque alpha. For the largest
    // picture used, 23 x 17, red reaches 242 and green 240, so each value still fits its byte. For
    // example, pixel (3, 2) is 0xFF211E06.
    Picture picture = testing::solidPicture(width, height, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.at(x, y) = 0xFF000000u | static_cast<std::uint32_t>(x * 11) << 16 |
                               static_cast<std::uint32_t>(y * 15) << 8 | static_cast<std::uint32_t>((x * y) & 0xFF);
    return picture;
}

// Blocks of 2 x 2 pixels in colours of the palette an 8-bit GIF is mapped to
// (steps of 0x33 in each channel), a different colour for each block.
Picture paletteBlocks(int width, int height) {
    // The block number counts 2 x 2 blocks row by row and is written as three base-6 digits, one
    // for each of red, green and blue, each digit times 0x33. For width 12 there are 6 blocks a
    // row, so pixel (5, 3) is block 8, which gives red 0x66, green 0x33 and blue 0, or 0xFF663300.
    // Colours stay distinct for up to 216 blocks.
    Picture picture = testing::solidPicture(width, height, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int block = (y / 2) * ((width + 1) / 2) + x / 2;
            picture.at(x, y) = 0xFF000000u | static_cast<std::uint32_t>(block % 6 * 0x33) << 16 |
                               static_cast<std::uint32_t>(block / 6 % 6 * 0x33) << 8 |
                               static_cast<std::uint32_t>(block / 36 % 6 * 0x33);
        }
    return picture;
}

// This copies the area out of source. The area must lie inside the source.
Picture region(const Picture& source, const RectI& area) {
    Picture part = testing::solidPicture(area.width, area.height, 0);
    for (int y = 0; y < area.height; ++y)
        for (int x = 0; x < area.width; ++x) part.at(x, y) = source.at(area.x + x, area.y + y);
    return part;
}

TEST_F(TileComposition, LosslessTilesHoldTheSourcesPixelsAndPutBackGiveTheSource) {
    struct Case {
        const char* format;
        Picture source;
        int rows, columns;
    };
    // The 17-row case on a 17-pixel-high picture gives tiles one pixel high.
    const std::vector<Case> cases = {
        // Each tile keeps the source's resolution.
        {kPngFormatText, testing::withDpi(distinctPixels(23, 17), 300), 3, 3},
        {kPngFormatText, distinctPixels(23, 17), 17, 1},
        {kBmpFormatText, distinctPixels(20, 12), 2, 5},
        {kTiffFormatText, distinctPixels(9, 14), 4, 2},
        {kGifFormatText, paletteBlocks(12, 10), 3, 4},
    };
    // The count gives each case's file a name of its own.
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.format << " " << c.rows << "x" << c.columns);
        SplitSettings settings;
        const std::string name = "source" + std::to_string(++number);
        // GIF is written from encoded bytes through gifPicture; the other formats are written
        // through write.
        settings.sourcePath = std::string(c.format) == kGifFormatText
                                  ? writeBytes(name, testing::gifPicture({c.source}))
                                  : write(name, c.source, c.format);
        settings.rows = c.rows;
        settings.columns = c.columns;
        // Lines would not show in the tiles: the tiles are cut from the source.
        settings.thickness = 3;
        settings.colour = 0x0000FF;
        const ComposedTiles tiles = composeTiles(settings);
        ASSERT_EQ(tiles.problem, ComposeProblem::none);
        // With no output format asked for, the tiles keep the source's format.
        EXPECT_EQ(tiles.format, c.format);
        EXPECT_EQ(tiles.width, c.source.width);
        EXPECT_EQ(tiles.height, c.source.height);
        const std::vector<RectI> areas = tileRectangles(c.source.width, c.source.height, c.rows, c.columns);
        ASSERT_EQ(tiles.tiles.size(), areas.size());
        // rebuilt starts at 0. The sources here are all opaque, so any pixel that no tile covers
        // stays 0 and fails the final comparison.
        Picture rebuilt = testing::solidPicture(c.source.width, c.source.height, 0);
        for (std::size_t k = 0; k < areas.size(); ++k) {
            SCOPED_TRACE(::testing::Message() << "tile " << k + 1);
            const testing::DecodedPicture tile = testing::decodePicture(tiles.tiles[k]);
            ASSERT_TRUE(tile.loaded);
            EXPECT_EQ(tile.format, c.format);
            ASSERT_EQ(tile.picture.width, areas[k].width);
            ASSERT_EQ(tile.picture.height, areas[k].height);
            EXPECT_EQ(tile.picture.pixels, region(c.source, areas[k]).pixels);
            // Resolution is checked only for the case that sets one.
            if (c.source.dpi > 0) {
                EXPECT_NEAR(tile.picture.dpi, c.source.dpi, 0.01);
            }
            for (int y = 0; y < areas[k].height; ++y)
                for (int x = 0; x < areas[k].width; ++x)
                    rebuilt.at(areas[k].x + x, areas[k].y + y) = tile.picture.at(x, y);
        }
        EXPECT_EQ(rebuilt.pixels, c.source.pixels);
    }
}

TEST_F(TileComposition, JpegTilesAreJpegsOfTheirPartOfThePicture) {
    const Picture source =
        testing::withDpi(testing::quadrantPicture(64, 48, 0xFF0000FF, 0xFFFFFF00, 0xFF00FF00, 0xFFFF0000), 300);
    SplitSettings settings;
    settings.sourcePath = write("photo.jpg", source, kJpegFormatText);
    settings.rows = 2;
    settings.columns = 2;
    const ComposedTiles tiles = composeTiles(settings);
    ASSERT_EQ(tiles.problem, ComposeProblem::none);
    ASSERT_EQ(tiles.tiles.size(), 4u);
    // These colours are in the order passed to quadrantPicture; tile k must show colours[k].
    const std::uint32_t colours[] = {0xFF0000FF, 0xFFFFFF00, 0xFF00FF00, 0xFFFF0000};
    for (std::size_t k = 0; k < 4; ++k) {
        const testing::DecodedPicture tile = testing::decodePicture(tiles.tiles[k]);
        ASSERT_TRUE(tile.loaded);
        EXPECT_EQ(tile.format, kJpegFormatText);
        ASSERT_EQ(tile.picture.width, 32);
        ASSERT_EQ(tile.picture.height, 24);
        EXPECT_NEAR(tile.picture.dpi, 300, 0.01);
        EXPECT_NEAR(tile.verticalDpi, 300, 0.01);
        // Each tile is one quadrant: its colour throughout, away from the seams JPEG blurs.
        for (const auto& [x, y] : {std::pair{4, 4}, std::pair{27, 4}, std::pair{4, 19}, std::pair{27, 19}})
            EXPECT_LE(testing::colourDistance(tile.picture.at(x, y), colours[k]), 24) << k << " at " << x << "," << y;
    }
}

TEST_F(TileComposition, AnotherFormatWhenAskedFor) {
    SplitSettings settings;
    settings.sourcePath = write("photo.png", distinctPixels(10, 8), kPngFormatText);
    settings.rows = 2;
    settings.columns = 2;
    settings.outputFormat = kBmpFormatText;
    const ComposedTiles tiles = composeTiles(settings);
    ASSERT_EQ(tiles.problem, ComposeProblem::none);
    ASSERT_EQ(tiles.tiles.size(), 4u);
    const testing::DecodedPicture last = testing::decodePicture(tiles.tiles[3]);
    EXPECT_EQ(last.format, kBmpFormatText);
    // The last tile is compared with the area {5, 4, 5, 4} of a newly drawn copy of the same 10 x
    // 8 source.
    EXPECT_EQ(last.picture.pixels, region(distinctPixels(10, 8), {5, 4, 5, 4}).pixels);
}

TEST_F(TileComposition, CountsAndSourcesThatGiveNoTiles) {
    const std::string source = write("small.png", distinctPixels(6, 4), kPngFormatText);
    // The EMF drawing is decodable but has no encoder to write tiles with, which gives noEncoder.
    const std::string metafile = folder.file("drawing.emf");
    testing::writeMetafile(testing::textPath(metafile));
    // These seven bytes start like a PNG signature but hold no picture.
    const std::string broken = writeBytes("broken.png", ByteArray{0x89, 'P', 'N', 'G', 1, 2, 3});
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        std::optional<std::string> path;
        double rows, columns;
        bool refuseUnreadable;
        ComposeProblem problem;
    };
    // The picture is 6 x 4, so 5 rows or 7 columns are too many. 101 x 100 = 10101 tiles goes over
    // the limit and is caught before the broken file is read, while 100 x 100 = 10000 passes that
    // check and fails on the picture's size instead.
    const std::vector<Case> cases = {
        {"no rows", source, 0, 2, false, ComposeProblem::tileCountNotWhole},
        {"negative columns", source, 2, -1, false, ComposeProblem::tileCountNotWhole},
        {"a count that is not whole", source, 2.5, 2, false, ComposeProblem::tileCountNotWhole},
        {"a count that is not a number", source, 2, nan, false, ComposeProblem::tileCountNotWhole},
        {"more rows than pixel rows", source, 5, 1, false, ComposeProblem::tileCountTooLarge},
        {"more columns than pixel columns", source, 1, 7, false, ComposeProblem::tileCountTooLarge},
        // The limit comes before the source is read: a broken one is not even looked at.
        {"more than 10000 tiles", broken, 101, 100, true, ComposeProblem::tooManyTiles},
        {"10000 tiles are not too many", source, 100, 100, false, ComposeProblem::tileCountTooLarge},
        {"no source", std::nullopt, 2, 2, false, ComposeProblem::noSplitSource},
        {"a source that cannot be decoded", broken, 2, 2, false, ComposeProblem::noSplitSource},
        {"the same, refused by name", broken, 2, 2, true, ComposeProblem::pictureUnreadable},
        {"a format without an encoder", metafile, 2, 2, false, ComposeProblem::noEncoder},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SplitSettings settings;
        settings.sourcePath = c.path;
        settings.rows = c.rows;
        settings.columns = c.columns;
        // For the broken file, this flag decides between noSplitSource and pictureUnreadable.
        settings.refuseUnreadablePictures = c.refuseUnreadable;
        // Every failing case must give no tiles and a non-empty problem text.
        const ComposedTiles tiles = composeTiles(settings);
        EXPECT_EQ(tiles.problem, c.problem);
        EXPECT_TRUE(tiles.tiles.empty());
        EXPECT_FALSE(tilesProblemText(tiles, settings).empty());
    }
    // The picture's size and the counts are named when the counts are too large.
    SplitSettings settings;
    settings.sourcePath = source;
    settings.rows = 5;
    settings.columns = 3;
    // The text names the picture's width 6 and height 4 along with the counts 5 and 3.
    EXPECT_EQ(tilesProblemText(composeTiles(settings), settings),
              "分割数大于图片的像素数：横向分割数不能大于图片的高度，竖向分割数不能大于图片的宽度"
              "（图片宽 6 像素、高 4 像素，横向分割数 5，竖向分割数 3）");
    // 10000 x 10000 = 100000000 tiles, and the text names that product.
    settings.rows = 10000;
    settings.columns = 10000;
    EXPECT_EQ(tilesProblemText(composeTiles(settings), settings),
              "切片太多：最多一次保存10000个切片（横向分割数 10000 × 竖向分割数 10000 = 100000000 个切片）");
}

}  // namespace
}  // namespace pixmora
