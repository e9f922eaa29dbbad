// Phone photos split and cut into tiles upright, as their EXIF orientation
// says; the two-thread JPEG split, which cuts the stored rows, is kept for
// pictures stored upright.
#include <gtest/gtest.h>

#include <string>

#include "base/parallel.h"
#include "formats/exif_orientation.h"
#include "imaging/guid_text.h"
#include "split/split_composition.h"
#include "split/tile_composition.h"
#include "export/canvas_encoding.h"
#include "tests/support/composition_support.h"
#include "tests/support/exif_blocks.h"
#include "tests/support/oriented_pictures.h"
#include "tests/support/reference_composition.h"

namespace pixmora {
namespace {

class SplitOrientation : public testing::PictureFolderTest {};

TEST_F(SplitOrientation, EveryOrientationIsSplitUprightAndSavedWithoutTheTag) {
    for (int orientation = 1; orientation <= 8; ++orientation) {
        SCOPED_TRACE(orientation);
        SplitSettings settings;
        settings.sourcePath = writeBytes("p" + std::to_string(orientation) + ".jpg",
                                         testing::orientedPicture(orientation, kJpegFormatText));
        settings.rows = 2;
        settings.columns = 2;
        settings.thickness = 6;
        settings.colour = 0x00FFFFFF;
        const ComposedPicture split = composeSplit(settings);
        ASSERT_EQ(split.problem, ComposeProblem::none);
        EXPECT_EQ(split.width, testing::uprightWidth(orientation));
        EXPECT_EQ(split.height, testing::uprightHeight(orientation));
        // Saved upright, and so without a tag to turn it again.
        EXPECT_EQ(formats::readExifOrientation(split.bytes), 1);
        const testing::DecodedPicture saved = testing::decodePicture(split.bytes);
        ASSERT_TRUE(saved.loaded);
        EXPECT_EQ(saved.format, kJpegFormatText);
        EXPECT_TRUE(testing::isUpright(saved.picture, orientation));
        // The cut lines run across the upright picture, each over the six
        // pixel rows (columns) before the middle.
        const int middleX = saved.picture.width / 2, middleY = saved.picture.height / 2;
        EXPECT_LE(testing::colourDistance(saved.picture.at(middleX / 2, middleY - 3), 0xFFFFFFFF),
                  testing::kOrientedJpegTolerance);
        EXPECT_LE(testing::colourDistance(saved.picture.at(middleX - 3, middleY / 2), 0xFFFFFFFF),
                  testing::kOrientedJpegTolerance);

        settings.orientation = PictureOrientation::asStored;
        const ComposedPicture stored = composeSplit(settings);
        ASSERT_EQ(stored.problem, ComposeProblem::none);
        EXPECT_TRUE(testing::isUpright(testing::decodePicture(stored.bytes).picture, 1));
    }
}

TEST_F(SplitOrientation, EveryOrientationIsCutIntoUprightTiles) {
    for (int orientation = 1; orientation <= 8; ++orientation) {
        SCOPED_TRACE(orientation);
        SplitSettings settings;
        settings.sourcePath = writeBytes("t" + std::to_string(orientation) + ".png",
                                         testing::orientedPicture(orientation, kPngFormatText));
        settings.rows = 2;
        settings.columns = 2;
        const ComposedTiles tiles = composeTiles(settings);
        ASSERT_EQ(tiles.problem, ComposeProblem::none);
        ASSERT_EQ(tiles.tiles.size(), 4u);
        EXPECT_EQ(tiles.width, testing::uprightWidth(orientation));
        EXPECT_EQ(tiles.height, testing::uprightHeight(orientation));
        for (int i = 0; i < 4; ++i) {
            const testing::DecodedPicture tile = testing::decodePicture(tiles.tiles[i]);
            ASSERT_TRUE(tile.loaded);
            EXPECT_EQ(tile.picture.width, testing::uprightWidth(orientation) / 2);
            EXPECT_EQ(tile.picture.height, testing::uprightHeight(orientation) / 2);
            EXPECT_EQ(formats::readExifOrientation(tiles.tiles[i]), 1);
            // A tile of a lossless format is one quadrant of the upright picture, exactly.
            const std::uint32_t expected =
                testing::uprightColourAt(orientation, i % 2 ? 0.75 : 0.25, i / 2 ? 0.75 : 0.25);
            for (const std::uint32_t pixel : tile.picture.pixels) ASSERT_EQ(pixel, expected) << "tile " << i;
        }
    }
}

// An oriented JPEG takes the plain way, not the two threads that cut its
// stored rows, and gives the very bytes the plain way gives for a file that
// holds the upright picture's pixels.
TEST_F(SplitOrientation, AnOrientedJpegGivesThePlainWaysBytesForTheUprightPicture) {
    if (pictureThreads() < 2) GTEST_SKIP() << "one processor: the split is not made on two threads";
    const ByteArray plain = testing::encodePicture(testing::noisePicture(160, 96, 5), kJpegFormatText);
    for (int orientation = 1; orientation <= 8; ++orientation) {
        SCOPED_TRACE(orientation);
        const ByteArray file = testing::jpegWithExif(plain, testing::exifTiff(static_cast<std::uint16_t>(orientation)));
        SplitSettings settings;
        settings.sourcePath = writeBytes("n" + std::to_string(orientation) + ".jpg", file);
        settings.rows = 3;
        settings.columns = 2;
        settings.thickness = 3;
        settings.colour = 0x000080FF;
        // The two threads cut the stored rows: only for a picture stored upright,
        // or when the orientation is to be ignored.
        EXPECT_EQ(composeSplitJpegInTwo(settings, 0).has_value(), orientation == 1);
        SplitSettings asStored = settings;
        asStored.orientation = PictureOrientation::asStored;
        const std::optional<ComposedPicture> storedInTwo = composeSplitJpegInTwo(asStored, 0);
        ASSERT_TRUE(storedInTwo);
        ComposedPicture storedPlain = composeSplitCanvas(asStored);
        composing::encodeComposed(storedPlain);
        EXPECT_TRUE(storedInTwo->bytes == storedPlain.bytes);

        // The upright picture, turned here pixel by pixel from the decoded
        // stored one, in a lossless file, split into a JPEG the plain way.
        SplitSettings upright = settings;
        const testing::Picture stored = testing::decodePicture(file).picture;
        upright.sourcePath =
            write("u" + std::to_string(orientation) + ".bmp", testing::uprightOf(stored, orientation), kBmpFormatText);
        upright.outputFormat = kJpegFormatText;
        const ComposedPicture expected = composeSplit(upright);
        ASSERT_EQ(expected.problem, ComposeProblem::none);
        const ComposedPicture split = composeSplit(settings);
        ASSERT_EQ(split.problem, ComposeProblem::none);
        EXPECT_EQ(split.width, orientation >= 5 ? 96 : 160);
        EXPECT_TRUE(split.bytes == expected.bytes) << split.bytes.size() << " bytes against " << expected.bytes.size();
    }
}

}  // namespace
}  // namespace pixmora
