// Pictures decoded upright as their EXIF orientation says, in the one decode
// path everything else takes its pictures from.
#include <gtest/gtest.h>

#include <string>

#include "formats/exif_orientation.h"
#include "imaging/decoded_picture.h"
#include "imaging/guid_text.h"
#include "imaging/upright_picture.h"
#include "tests/support/oriented_pictures.h"
#include "tests/support/temporary_folder.h"

namespace pixmora {
namespace {

using testing::textPath;

// The decoded bitmap's pixels, read one by one.
testing::Picture pixelsOf(DecodedPicture& decoded) {
    testing::Picture picture;
    BitmapObject* bitmap = decoded.bitmap();
    if (!bitmap) return picture;
    picture.width = static_cast<int>(bitmap->getImageWidth());
    picture.height = static_cast<int>(bitmap->getImageHeight());
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) picture.pixels.push_back(bitmap->bitmapGetPixel(x, y));
    return picture;
}

class UprightPictureTest : public ::testing::Test {
protected:
    std::string write(const std::string& name, const ByteArray& bytes) {
        const std::string path = folder.file(name);
        testing::writeWholeFile(textPath(path), bytes);
        return path;
    }
    testing::TemporaryFolder folder;
};

TEST_F(UprightPictureTest, EveryOrientationOfJpegTiffAndPngDecodesUpright) {
    struct Format {
        const char* name;
        const char* text;
        int tolerance;
    };
    const Format formats[] = {{"jpg", kJpegFormatText, testing::kOrientedJpegTolerance},
                              {"tif", kTiffFormatText, 0},
                              {"png", kPngFormatText, 0}};
    for (const Format& format : formats)
        for (int orientation = 1; orientation <= 8; ++orientation) {
            SCOPED_TRACE(std::string(format.name) + " " + std::to_string(orientation));
            const ByteArray bytes = testing::orientedPicture(orientation, format.text, 300);
            ASSERT_EQ(formats::readExifOrientation(bytes), orientation);
            const std::string path = write("p" + std::to_string(orientation) + "." + format.name, bytes);
            const auto upright = DecodedPicture::decode(path);
            ASSERT_TRUE(upright);
            EXPECT_EQ(upright->storedOrientation(), orientation);
            EXPECT_EQ(upright->rawFormat(), format.text);
            EXPECT_EQ(upright->pixelWidth(), testing::uprightWidth(orientation));
            EXPECT_EQ(upright->pixelHeight(), testing::uprightHeight(orientation));
            EXPECT_EQ(upright->dimension().width, static_cast<float>(testing::uprightWidth(orientation)));
            EXPECT_EQ(upright->dimension().height, static_cast<float>(testing::uprightHeight(orientation)));
            EXPECT_TRUE(testing::isUpright(pixelsOf(*upright), orientation, format.tolerance));

            // Kept as stored when asked.
            const auto stored = DecodedPicture::decode(path, PictureOrientation::asStored);
            ASSERT_TRUE(stored);
            EXPECT_EQ(stored->storedOrientation(), orientation);
            EXPECT_TRUE(testing::isUpright(pixelsOf(*stored), 1, format.tolerance));
            // The file's resolution stays with the turned picture.
            const float dpi = stored->image().getImageHorizontalResolution();
            if (std::string_view(format.text) == kJpegFormatText) {
                EXPECT_NEAR(dpi, 300.0f, 0.01f);
            }
            EXPECT_NEAR(upright->image().getImageHorizontalResolution(), dpi, 0.01f);
            EXPECT_NEAR(upright->image().getImageVerticalResolution(), dpi, 0.01f);
        }
}

TEST_F(UprightPictureTest, SeveralAtOnceAreEachTurnedAsTheirOwnFileSays) {
    const std::string turned = write("turned.jpg", testing::orientedPicture(6, kJpegFormatText));
    const std::string plain = write("plain.jpg", testing::orientedPicture(1, kJpegFormatText));
    const DecodedPictures pictures = decodePictures({turned, plain, turned});
    ASSERT_TRUE(pictures[0] && pictures[1]);
    EXPECT_TRUE(testing::isUpright(pixelsOf(*pictures[0]), 6));
    EXPECT_TRUE(testing::isUpright(pixelsOf(*pictures[1]), 1));
    const DecodedPictures stored = decodePictures({turned}, PictureOrientation::asStored);
    ASSERT_TRUE(stored[0]);
    EXPECT_TRUE(testing::isUpright(pixelsOf(*stored[0]), 1));
}

TEST(UprightPicture, AValueOutsideOneToEightLeavesThePictureAsItIs) {
    for (const int value : {0, 1, 9, -6, 0x106})
        EXPECT_EQ(rotateFlipStepsForOrientation(value), (std::array<int, 2>{0, 0})) << value;
    BitmapObject bitmap;
    ASSERT_TRUE(bitmap.createBitmapFromScan0(6, 4));
    EXPECT_TRUE(turnUpright(bitmap, 9));
    EXPECT_EQ(bitmap.getImageWidth(), 6u);
    EXPECT_TRUE(turnUpright(bitmap, 8));
    EXPECT_EQ(bitmap.getImageWidth(), 4u);
    EXPECT_EQ(bitmap.getImageHeight(), 6u);
}

}  // namespace
}  // namespace pixmora
