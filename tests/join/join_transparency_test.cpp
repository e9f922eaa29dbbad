// Pictures with transparent parts in a join: a PNG logo with a transparent
// background and a half-transparent soft edge, an icon-sized PNG and a GIF
// with a transparent colour beside an opaque photo. PNG and TIFF files keep
// the transparency; JPEG, BMP and GIF files show it over white. Checked on
// the pixels of the encoded files, alpha included.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "imaging/decoded_picture.h"
#include "imaging/guid_text.h"
#include "join/grid_geometry.h"
#include "join/join_composition.h"
#include "join/join_geometry.h"
#include "export/canvas_encoding.h"
#include "tests/support/composition_support.h"
#include "tests/support/reference_composition.h"
#include "tests/support/test_pictures.h"
#include "imaging/pixel_formats.h"

namespace pixmora {
namespace {

using testing::logoPoints;
using testing::overWhite;

constexpr int kLogoWidth = 128, kLogoHeight = 96;
constexpr int kIconSide = 32;
constexpr std::uint32_t kLogoColour = 0x2060C0;        // RGB
constexpr std::uint32_t kIconColour = 0xC02040;        // RGB
constexpr std::uint32_t kBarWindowsColour = 0x00C0FF;  // 0x00BBGGRR: orange
constexpr std::uint32_t kBar = 0xFFFFC000;
constexpr double kThickness = 6;
// How far a JPEG's flat areas may move from their colour.
constexpr int kJpegTolerance = 10;

enum class Layout { row, column, grid };

std::uint32_t alphaOf(std::uint32_t argb) { return argb >> 24; }

class JoinTransparency : public testing::PictureFolderTest {
protected:
    void SetUp() override {
        logo = write("logo.png", testing::logoPicture(kLogoWidth, kLogoHeight, kLogoColour), kPngFormatText);
        icon = write("icon.png", testing::logoPicture(kIconSide, kIconSide, kIconColour), kPngFormatText);
        photo = write("photo.jpg",
                      testing::quadrantPicture(kLogoWidth, kLogoHeight, 0xFF8C6A4F, 0xFF5F8A3C, 0xFF2E4A7A, 0xFFD8C8A8),
                      kJpegFormatText);
    }

    // The pictures in the slots, laid out, with orange bars (six pixels unless
    // said otherwise) and edge bars.
    static JoinSettings settingsFor(const std::vector<std::string>& slots, Layout layout,
                                    double thickness = kThickness) {
        JoinSettings settings;
        for (std::size_t k = 0; k < slots.size(); ++k) settings.slotPaths[k] = slots[k];
        settings.count = static_cast<int>(slots.size());
        settings.stacked = layout == Layout::column;
        settings.grid = layout == Layout::grid;
        settings.thickness = thickness;
        settings.colour = kBarWindowsColour;
        settings.border = thickness > 0;
        return settings;
    }

    // Where picture k of `count` lies in the layout, and where its first bar
    // is, for cells of the logo's size.
    static RectF cellOf(Layout layout, int k, int count) {
        if (layout == Layout::grid) {
            const std::vector<PixelSize> sizes(static_cast<std::size_t>(count), PixelSize{kLogoWidth, kLogoHeight});
            return gridArrangement(sizes, 2, 2, kLogoWidth, kLogoHeight, kThickness, true, false)
                .pictures[static_cast<std::size_t>(k)];
        }
        return joinGeometry(count, kLogoWidth, kLogoHeight, kThickness, layout == Layout::column, true)
            .cells[static_cast<std::size_t>(k)];
    }
    static RectF firstBar(Layout layout, int count) {
        if (layout == Layout::grid) {
            const std::vector<PixelSize> sizes(static_cast<std::size_t>(count), PixelSize{kLogoWidth, kLogoHeight});
            return gridArrangement(sizes, 2, 2, kLogoWidth, kLogoHeight, kThickness, true, false).bars[0];
        }
        return joinGeometry(count, kLogoWidth, kLogoHeight, kThickness, layout == Layout::column, true).bars[0];
    }

    static std::uint32_t pixelIn(const testing::Picture& picture, const RectF& cell, int x, int y) {
        return picture.at(static_cast<int>(cell.x) + x, static_cast<int>(cell.y) + y);
    }

    std::string logo, icon, photo;
};

TEST_F(JoinTransparency, PngAndTiffKeepTransparentAndHalfTransparentPartsInEveryLayout) {
    struct Case {
        const char* name;
        Layout layout;
        const char* format;  // the asked format; nullptr for slot 1's own (PNG)
    };
    const std::vector<Case> cases = {
        {"side by side, png", Layout::row, nullptr},   {"stacked, png", Layout::column, nullptr},
        {"grid, png", Layout::grid, nullptr},          {"side by side, tiff", Layout::row, kTiffFormatText},
        {"grid, tiff", Layout::grid, kTiffFormatText},
    };
    const testing::LogoPoints at = logoPoints(kLogoWidth, kLogoHeight);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JoinSettings settings = settingsFor({logo, icon, photo}, c.layout);
        if (c.format) settings.outputFormat = c.format;
        const ComposedPicture composed = composeJoin(settings);
        ASSERT_EQ(composed.problem, ComposeProblem::none);
        EXPECT_EQ(composed.format, c.format ? c.format : kPngFormatText);
        const testing::DecodedPicture decoded = testing::decodePicture(composed.bytes);
        ASSERT_TRUE(decoded.loaded);

        // The logo at its own size: transparent stays transparent, the soft
        // edge half transparent in its own colour, the middle opaque.
        const RectF logoCell = cellOf(c.layout, 0, 3);
        EXPECT_EQ(alphaOf(pixelIn(decoded.picture, logoCell, at.clearX, at.clearY)), 0u);
        const std::uint32_t half = pixelIn(decoded.picture, logoCell, at.halfX, at.halfY);
        EXPECT_NEAR(static_cast<int>(alphaOf(half)), static_cast<int>(testing::kLogoEdgeAlpha), 1);
        EXPECT_LE(testing::colourDistance(half, kLogoColour), 1);
        EXPECT_EQ(pixelIn(decoded.picture, logoCell, at.solidX, at.solidY), 0xFF000000u | kLogoColour);
        // The icon stretched to the cell: its transparent corner and opaque middle.
        const RectF iconCell = cellOf(c.layout, 1, 3);
        EXPECT_EQ(alphaOf(pixelIn(decoded.picture, iconCell, 4, 4)), 0u);
        EXPECT_EQ(pixelIn(decoded.picture, iconCell, kLogoWidth / 2, kLogoHeight / 2), 0xFF000000u | kIconColour);
        // The photo opaque, and the bars opaque in their colour.
        const RectF photoCell = cellOf(c.layout, 2, 3);
        EXPECT_EQ(alphaOf(pixelIn(decoded.picture, photoCell, 20, 20)), 0xFFu);
        EXPECT_EQ(alphaOf(pixelIn(decoded.picture, photoCell, kLogoWidth - 20, kLogoHeight - 20)), 0xFFu);
        const RectF bar = firstBar(c.layout, 3);
        EXPECT_EQ(decoded.picture.at(static_cast<int>(bar.x + bar.width / 2), static_cast<int>(bar.y + bar.height / 2)),
                  kBar);
        EXPECT_EQ(decoded.picture.at(decoded.picture.width - 1, decoded.picture.height - 1), kBar);
        if (c.layout == Layout::grid) {
            // The fourth cell, without a picture, in the bar colour: right of
            // the first column, below the first row.
            EXPECT_EQ(decoded.picture.at(static_cast<int>(iconCell.x) + kLogoWidth / 2,
                                         static_cast<int>(photoCell.y) + kLogoHeight / 2),
                      kBar);
        }
    }
}

TEST_F(JoinTransparency, JpegBmpAndGifShowTheTransparentPartsOverWhite) {
    struct Case {
        const char* name;
        const char* format;
        int tolerance;
    };
    // GIF maps every colour to its palette: white stays white, the soft edge
    // goes to a palette colour near its blend. Without bars, every point looked
    // at lies in the middle of a flat 16 x 16 block of the JPEG.
    const std::vector<Case> cases = {
        {"jpeg", kJpegFormatText, kJpegTolerance},
        {"bmp", kBmpFormatText, 1},
        {"gif", kGifFormatText, 40},
    };
    const testing::LogoPoints at = logoPoints(kLogoWidth, kLogoHeight);
    for (const Case& c : cases) {
        for (const Layout layout : {Layout::row, Layout::column, Layout::grid}) {
            SCOPED_TRACE(std::string(c.name) + ", layout " + std::to_string(static_cast<int>(layout)));
            // The opaque photo in slot 1 sets the format, as a designer's join
            // of a photo and a logo does; the format asked stands for it.
            JoinSettings settings = settingsFor({photo, logo, icon}, layout, 0);
            settings.outputFormat = c.format;
            const ComposedPicture composed = composeJoin(settings);
            ASSERT_EQ(composed.problem, ComposeProblem::none);
            const testing::DecodedPicture decoded = testing::decodePicture(composed.bytes);
            ASSERT_TRUE(decoded.loaded);
            const RectF logoCell = cellOf(layout, 1, 3);
            const std::uint32_t clear = pixelIn(decoded.picture, logoCell, at.clearX, at.clearY);
            EXPECT_EQ(alphaOf(clear), 0xFFu);
            EXPECT_LE(testing::colourDistance(clear, 0xFFFFFFFF), c.format == kGifFormatText ? 0 : c.tolerance)
                << std::hex << clear;
            const std::uint32_t half = pixelIn(decoded.picture, logoCell, at.halfX, at.halfY);
            EXPECT_LE(testing::colourDistance(half, overWhite(kLogoColour, testing::kLogoEdgeAlpha)), c.tolerance)
                << std::hex << half;
            EXPECT_LE(testing::colourDistance(pixelIn(decoded.picture, logoCell, at.solidX, at.solidY), kLogoColour),
                      c.tolerance);
            const RectF iconCell = cellOf(layout, 2, 3);
            EXPECT_LE(testing::colourDistance(pixelIn(decoded.picture, iconCell, 8, 6), 0xFFFFFFFF),
                      c.format == kGifFormatText ? 0 : c.tolerance);
        }
    }
}

TEST_F(JoinTransparency, AGifsTransparentColourIsKeptInPngAndWhiteInJpeg) {
    // A GIF logo: a transparent background around an opaque block.
    testing::Picture gifLogo = testing::solidPicture(kLogoWidth, kLogoHeight, 0);
    for (int y = 32; y < 64; ++y)
        for (int x = 32; x < 96; ++x) gifLogo.at(x, y) = 0xFF000000u | kIconColour;
    const std::string gif = writeBytes("logo.gif", testing::transparentGifPicture(gifLogo));
    const DecodedPictures decodedGif = decodePictures({gif});
    ASSERT_TRUE(decodedGif[0]);
    SCOPED_TRACE(decodedGif[0]->pixelFormat());

    JoinSettings png = settingsFor({logo, gif}, Layout::row, 0);
    const testing::DecodedPicture kept = testing::decodePicture(composeJoin(png).bytes);
    ASSERT_TRUE(kept.loaded);
    const RectF cell{kLogoWidth, 0, kLogoWidth, kLogoHeight};
    EXPECT_EQ(alphaOf(pixelIn(kept.picture, cell, 10, 10)), 0u);
    EXPECT_EQ(pixelIn(kept.picture, cell, 64, 48), 0xFF000000u | kIconColour);

    JoinSettings jpeg = settingsFor({photo, gif}, Layout::row, 0);
    const testing::DecodedPicture white = testing::decodePicture(composeJoin(jpeg).bytes);
    ASSERT_TRUE(white.loaded);
    EXPECT_LE(testing::colourDistance(pixelIn(white.picture, cell, 10, 10), 0xFFFFFFFF), kJpegTolerance);
    EXPECT_LE(testing::colourDistance(pixelIn(white.picture, cell, 64, 48), kIconColour), kJpegTolerance);
}

TEST_F(JoinTransparency, OnlyTheTransparentPicturesCellsStartWhite) {
    // A picture that cannot be read leaves its cell as the canvas begins, as
    // always, beside a logo over white.
    const std::string broken = writeBytes("broken.png", ByteArray{'n', 'o', 'n', 'e'});
    JoinSettings settings = settingsFor({photo, logo, broken}, Layout::row, 0);
    settings.outputFormat = kBmpFormatText;
    const testing::DecodedPicture decoded = testing::decodePicture(composeJoin(settings).bytes);
    ASSERT_TRUE(decoded.loaded);
    EXPECT_EQ(decoded.picture.at(kLogoWidth + 8, 8), 0xFFFFFFFFu);
    EXPECT_EQ(decoded.picture.at(2 * kLogoWidth + 40, 40), 0xFF000000u);
}

// The fast ways give the bytes of drawing every picture with GDI+: opaque
// pictures copied beside transparent ones drawn, on a canvas with alpha
// (PNG) and on one over white (JPEG, BMP), with pictures kept between
// compositions, stretched cells, and a PNG whose alpha channel is all opaque
// (composed exactly as a picture without alpha).
TEST_F(JoinTransparency, EveryWayGivesTheBytesOfTheStraightforwardComposition) {
    const std::string opaquePng =
        write("opaque.png", testing::noisePicture(kLogoWidth, kLogoHeight, 4), kPngFormatText);
    const std::string bmp = write("photo.bmp", testing::noisePicture(kLogoWidth, kLogoHeight, 5), kBmpFormatText);
    struct Case {
        const char* name;
        std::vector<std::string> slots;
        bool stacked;
        const char* format;  // nullptr: slot 1's
    };
    const std::vector<Case> cases = {
        {"png: logo, copied photo, stretched icon", {logo, bmp, icon}, false, nullptr},
        {"png: copied pictures around a logo", {opaquePng, logo, photo, bmp}, true, nullptr},
        {"png: opaque pictures only", {opaquePng, bmp, photo}, false, nullptr},
        {"jpeg: photo, logo, icon", {photo, logo, icon}, false, nullptr},
        {"bmp: logo between copies", {bmp, logo, opaquePng}, true, nullptr},
        {"tiff: icon and photo", {icon, photo}, false, kTiffFormatText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JoinSettings settings = settingsFor(c.slots, c.stacked ? Layout::column : Layout::row);
        if (c.format) settings.outputFormat = c.format;
        const ByteArray expected = testing::referenceJoin(settings);
        ASSERT_FALSE(expected.empty());
        EXPECT_TRUE(composeJoin(settings).bytes == expected);
        JoinSettings kept = settings;
        const DecodedPictures pictures = decodePictures({settings.slotPaths.begin(), settings.slotPaths.end()});
        kept.loadPictures = [&](const std::vector<std::optional<std::string>>&) { return pictures; };
        EXPECT_TRUE(composeJoin(kept).bytes == expected);
        // The kept canvas, which the preview and the copy use, encodes to the same file.
        ComposedPicture canvas = composeJoinCanvas(settings);
        ASSERT_TRUE(canvas.canvas);
        composing::encodeComposed(canvas);
        EXPECT_TRUE(canvas.bytes == expected);
    }
}

// A JPEG large enough to be encoded in stripes, with a logo over white in
// it, gives the bytes of the whole canvas encoded at once.
TEST_F(JoinTransparency, ALargeJpegWithALogoIsTheWholeCanvasEncoded) {
    const std::string largePhoto =
        write("large.jpg", testing::quadrantPicture(800, 720, 0xFF8C6A4F, 0xFF5F8A3C, 0xFF2E4A7A, 0xFFD8C8A8),
              kJpegFormatText);
    const std::string largeLogo = write("large.png", testing::logoPicture(800, 720, kLogoColour), kPngFormatText);
    const JoinSettings settings = settingsFor({largePhoto, largeLogo}, Layout::row);
    ComposedPicture canvas = composeJoinCanvas(settings);
    ASSERT_TRUE(canvas.canvas);
    ASSERT_GE(std::int64_t{canvas.width} * canvas.height, std::int64_t{1} << 20);
    const ByteArray whole = canvas.canvas->saveImageToStream(kJpegFormatText);
    ASSERT_FALSE(whole.empty());
    EXPECT_TRUE(composeJoin(settings).bytes == whole);
    EXPECT_TRUE(testing::referenceJoin(settings) == whole);
}

TEST_F(JoinTransparency, TheKeptCanvasHasAlphaOnlyWhenTheFileKeepsIt) {
    ComposedPicture withAlpha = composeJoinCanvas(settingsFor({logo, photo}, Layout::row));
    ASSERT_TRUE(withAlpha.canvas);
    EXPECT_EQ(withAlpha.canvas->getImagePixelFormat(), kPixelFormat32bppARGB);
    EXPECT_EQ(alphaOf(withAlpha.canvas->bitmapGetPixel(2, 2)), 0u);
    EXPECT_EQ(withAlpha.canvas->bitmapGetPixel(kLogoWidth + 20, 20) >> 24, 0xFFu);

    ComposedPicture overWhiteCanvas = composeJoinCanvas(settingsFor({photo, logo}, Layout::row));
    ASSERT_TRUE(overWhiteCanvas.canvas);
    EXPECT_EQ(overWhiteCanvas.canvas->getImagePixelFormat(), kPixelFormat24bppRGB);
    EXPECT_EQ(overWhiteCanvas.canvas->bitmapGetPixel(kLogoWidth + 8, 8), 0xFFFFFFFFu);

    // A PNG with an alpha channel whose every pixel is opaque composes as a
    // picture without alpha.
    const std::string opaquePng =
        write("opaque.png", testing::noisePicture(kLogoWidth, kLogoHeight, 4), kPngFormatText);
    ComposedPicture opaque = composeJoinCanvas(settingsFor({opaquePng, photo}, Layout::row));
    ASSERT_TRUE(opaque.canvas);
    EXPECT_EQ(opaque.canvas->getImagePixelFormat(), kPixelFormat32bppRGB);
}

}  // namespace
}  // namespace pixmora
