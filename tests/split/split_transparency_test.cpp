// A PNG logo with a transparent background and a half-transparent soft edge,
// split with its cut lines and cut into tiles: PNG keeps the transparency,
// the lines opaque over it; JPEG and BMP show it over white. Checked on the
// pixels of the encoded files, alpha included.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "imaging/decoded_picture.h"
#include "imaging/guid_text.h"
#include "split/split_composition.h"
#include "split/tile_composition.h"
#include "split/tile_geometry.h"
#include "export/canvas_encoding.h"
#include "tests/support/composition_support.h"
#include "tests/support/reference_composition.h"
#include "tests/support/test_pictures.h"
#include "imaging/pixel_formats.h"

namespace pixmora {
namespace {

using testing::logoPoints;
using testing::overWhite;

constexpr int kWidth = 128, kHeight = 96;
constexpr std::uint32_t kLogoColour = 0x2060C0;         // RGB
// This value, read as 0x00BBGGRR, is red FF, green C0, blue 00. In ARGB that is 0xFFFFC000, which
// is kLine.
constexpr std::uint32_t kLineWindowsColour = 0x00C0FF;  // 0x00BBGGRR: orange
constexpr std::uint32_t kLine = 0xFFFFC000;
// This is the largest colourDistance allowed where JPEG's loss touches the pixels.
constexpr int kJpegTolerance = 10;

// Alpha is the top byte of an ARGB value.
std::uint32_t alphaOf(std::uint32_t argb) { return argb >> 24; }

class SplitTransparency : public testing::PictureFolderTest {
protected:
    // Each test gets its own logo, written as a PNG into the test folder.
    void SetUp() override {
        logoPicture = testing::logoPicture(kWidth, kHeight, kLogoColour);
        logo = write("logo.png", logoPicture, kPngFormatText);
    }
    // The logo cut 2 x 2 with four-pixel orange lines: across at rows 44 to
    // 47 and 92 to 95, down at columns 60 to 63 and 124 to 127.
    SplitSettings settings(const char* format = nullptr) const {
        // The cuts fall at 96 / 2 = 48 and 128 / 2 = 64. Each line takes the four pixels just
        // before a cut, so the rows are 44 to 47 and the columns 60 to 63. With border set, the
        // bottom and right edges get lines too: rows 92 to 95 and columns 124 to 127.
        SplitSettings split;
        split.sourcePath = logo;
        split.rows = 2;
        split.columns = 2;
        split.thickness = 4;
        split.colour = kLineWindowsColour;
        split.border = true;
        // A null format leaves outputFormat unset.
        if (format) split.outputFormat = format;
        return split;
    }

    testing::Picture logoPicture;
    std::string logo;
};

// PNG and TIFF both keep alpha, so both get the same exact check.
TEST_F(SplitTransparency, PngKeepsTheTransparencyUnderOpaqueLines) {
    for (const char* format : {kPngFormatText, kTiffFormatText}) {
        SCOPED_TRACE(format);
        const ComposedPicture composed = composeSplit(settings(format));
        ASSERT_EQ(composed.problem, ComposeProblem::none);
        const testing::DecodedPicture decoded = testing::decodePicture(composed.bytes);
        ASSERT_TRUE(decoded.loaded);
        // Away from the lines every pixel is the logo's own, alpha and all.
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                // The comparisons y >= 92 and x >= 124 cover the edge lines up to the picture's
                // last row and column.
                const bool onLine = (y >= 44 && y < 48) || y >= 92 || (x >= 60 && x < 64) || x >= 124;
                const std::uint32_t pixel = decoded.picture.at(x, y);
                if (onLine) {
                    // Line pixels are exactly kLine, fully opaque, even over transparent parts of
                    // the logo.
                    ASSERT_EQ(pixel, kLine) << x << "," << y;
                } else if (alphaOf(logoPicture.at(x, y)) == 0) {
                    ASSERT_EQ(alphaOf(pixel), 0u) << x << "," << y;
                } else {
                    // Every other pixel must equal the logo's exactly, including the
                    // half-transparent edge.
                    ASSERT_EQ(pixel, logoPicture.at(x, y)) << x << "," << y;
                }
            }
    }
}

TEST_F(SplitTransparency, JpegAndBmpShowTheTransparentPartsOverWhite) {
    const testing::LogoPoints at = logoPoints(kWidth, kHeight);
    // BMP is lossless, so it allows a distance of 1; JPEG allows kJpegTolerance.
    for (const auto& [format, tolerance] : {std::pair{kJpegFormatText, kJpegTolerance}, std::pair{kBmpFormatText, 1}}) {
        SCOPED_TRACE(format);
        const ComposedPicture composed = composeSplit(settings(format));
        ASSERT_EQ(composed.problem, ComposeProblem::none);
        const testing::DecodedPicture decoded = testing::decodePicture(composed.bytes);
        ASSERT_TRUE(decoded.loaded);
        EXPECT_LE(testing::colourDistance(decoded.picture.at(at.clearX, at.clearY), 0xFFFFFFFF), tolerance);
        EXPECT_LE(testing::colourDistance(decoded.picture.at(at.halfX, at.halfY),
                                          overWhite(kLogoColour, testing::kLogoEdgeAlpha)),
                  tolerance)
            << std::hex << decoded.picture.at(at.halfX, at.halfY);
        EXPECT_LE(testing::colourDistance(decoded.picture.at(at.solidX, at.solidY), kLogoColour), tolerance);
        // Point (2, 45) lies in the horizontal line's rows 44 to 47 and away from both vertical
        // lines.
        EXPECT_LE(testing::colourDistance(decoded.picture.at(2, 45), kLine), tolerance);
    }
}

TEST_F(SplitTransparency, PngTilesKeepTheirAlphaAndJpegTilesAreOverWhite) {
    // The expected tile areas come from the same geometry function the tiles are cut by.
    const std::vector<RectI> areas = tileRectangles(kWidth, kHeight, 2, 2);
    // With no format asked for, the tiles are PNG like the source.
    const ComposedTiles png = composeTiles(settings());
    ASSERT_EQ(png.problem, ComposeProblem::none);
    ASSERT_EQ(png.tiles.size(), areas.size());
    for (std::size_t k = 0; k < areas.size(); ++k) {
        SCOPED_TRACE(k);
        const testing::DecodedPicture tile = testing::decodePicture(png.tiles[k]);
        ASSERT_TRUE(tile.loaded);
        ASSERT_EQ(tile.picture.width, areas[k].width);
        for (int y = 0; y < areas[k].height; ++y)
            for (int x = 0; x < areas[k].width; ++x) {
                const std::uint32_t source = logoPicture.at(areas[k].x + x, areas[k].y + y);
                const std::uint32_t pixel = tile.picture.at(x, y);
                // Tiles are cut from the source, so the orange lines never appear. Every pixel
                // matches the logo, except that colour is not compared under zero alpha.
                if (alphaOf(source) == 0)
                    ASSERT_EQ(alphaOf(pixel), 0u) << x << "," << y;
                else
                    ASSERT_EQ(pixel, source) << x << "," << y;
            }
    }

    // The first tile in JPEG: its transparent corner white, its soft edge
    // blended over white (the points lie in flat 16 x 16 blocks).
    const ComposedTiles jpeg = composeTiles(settings(kJpegFormatText));
    ASSERT_EQ(jpeg.problem, ComposeProblem::none);
    const testing::DecodedPicture first = testing::decodePicture(jpeg.tiles[0]);
    ASSERT_TRUE(first.loaded);
    EXPECT_LE(testing::colourDistance(first.picture.at(8, 8), 0xFFFFFFFF), kJpegTolerance);
    EXPECT_LE(testing::colourDistance(first.picture.at(24, 40), overWhite(kLogoColour, testing::kLogoEdgeAlpha)),
              kJpegTolerance);
}

// The same three ways as the opaque test, run for every output format.
TEST_F(SplitTransparency, EveryWayGivesTheBytesOfTheStraightforwardComposition) {
    for (const char* format : {kPngFormatText, kJpegFormatText, kBmpFormatText, kTiffFormatText}) {
        SCOPED_TRACE(format);
        const SplitSettings split = settings(format);
        const ByteArray expected = testing::referenceSplit(split);
        ASSERT_FALSE(expected.empty());
        EXPECT_TRUE(composeSplit(split).bytes == expected);
        SplitSettings kept = split;
        const DecodedPictures source = decodePictures({split.sourcePath});
        kept.loadPictures = [&](const std::vector<std::optional<std::string>>&) { return source; };
        EXPECT_TRUE(composeSplit(kept).bytes == expected);
        ComposedPicture canvas = composeSplitCanvas(split);
        ASSERT_TRUE(canvas.canvas);
        // Alpha on the canvas only where the file keeps it.
        const std::string asked = format;
        // JPEG gets a 24-bit canvas, and BMP a 32-bit one without alpha.
        const std::int32_t canvasFormat = asked == kPngFormatText || asked == kTiffFormatText ? kPixelFormat32bppARGB
                                          : asked == kJpegFormatText                          ? kPixelFormat24bppRGB
                                                                                              : kPixelFormat32bppRGB;
        EXPECT_EQ(canvas.canvas->getImagePixelFormat(), canvasFormat);
        composing::encodeComposed(canvas);
        EXPECT_TRUE(canvas.bytes == expected);
    }
}

}  // namespace
}  // namespace pixmora
