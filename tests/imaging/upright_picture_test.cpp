// Pictures decoded upright as their EXIF orientation says, in the one decode
// path everything else takes its pictures from; a turn that fails leaves the
// picture as stored and gives no picture.
#include <gtest/gtest.h>

#include <string>

#include "formats/exif_orientation.h"
#include "imaging/decoded_picture.h"
#include "imaging/guid_text.h"
#include "imaging/upright_picture.h"
#include "imaging/gdiplus_api.h"
#include "tests/support/oriented_pictures.h"
#include "tests/support/stand_in.h"
#include "tests/support/temporary_folder.h"

namespace pixmora {
namespace {

using testing::textPath;

// The decoded bitmap's pixels, read one by one.
testing::Picture pixelsOf(DecodedPicture& decoded) {
    // With no bitmap it returns an empty picture, so the later comparisons fail instead of
    // dereferencing null.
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
    // Writes the bytes into the temporary folder and returns the path for the decoder to open.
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
    // JPEG is lossy, so its pixel checks allow a tolerance; TIFF and PNG must match exactly.
    const Format formats[] = {{"jpg", kJpegFormatText, testing::kOrientedJpegTolerance},
                              {"tif", kTiffFormatText, 0},
                              {"png", kPngFormatText, 0}};
    for (const Format& format : formats)
        for (int orientation = 1; orientation <= 8; ++orientation) {
            SCOPED_TRACE(std::string(format.name) + " " + std::to_string(orientation));
            const ByteArray bytes = testing::orientedPicture(orientation, format.text, 300);
            // Guards the generator: the file must really carry the orientation under test before
            // its decoding is judged.
            ASSERT_EQ(formats::readExifOrientation(bytes), orientation);
            const std::string path = write("p" + std::to_string(orientation) + "." + format.name, bytes);
            const auto upright = DecodedPicture::decode(path);
            ASSERT_TRUE(upright);
            EXPECT_EQ(upright->storedOrientation(), orientation);
            EXPECT_EQ(upright->rawFormat(), format.text);
            // Orientations that turn by a quarter swap width and height, which uprightWidth and
            // uprightHeight account for.
            EXPECT_EQ(upright->pixelWidth(), testing::uprightWidth(orientation));
            EXPECT_EQ(upright->pixelHeight(), testing::uprightHeight(orientation));
            EXPECT_EQ(upright->dimension().width, static_cast<float>(testing::uprightWidth(orientation)));
            EXPECT_EQ(upright->dimension().height, static_cast<float>(testing::uprightHeight(orientation)));
            EXPECT_TRUE(testing::isUpright(pixelsOf(*upright), orientation, format.tolerance));

            // Kept as stored when asked.
            const auto stored = DecodedPicture::decode(path, PictureOrientation::asStored);
            ASSERT_TRUE(stored);
            EXPECT_EQ(stored->storedOrientation(), orientation);
            // Kept as stored, the pixels look as orientation 1 would, while storedOrientation
            // still reports the file's value.
            EXPECT_TRUE(testing::isUpright(pixelsOf(*stored), 1, format.tolerance));
            // The file's resolution stays with the turned picture.
            const float dpi = stored->image().getImageHorizontalResolution();
            // Only JPEG is held to 300, the resolution passed to the generator; for every format
            // the turned picture must carry the same resolution as the stored one.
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
    // turned is listed twice; results follow the order of the paths, one per path, each turned by
    // its own file's tag.
    const DecodedPictures pictures = decodePictures({turned, plain, turned});
    ASSERT_TRUE(pictures[0] && pictures[1]);
    EXPECT_TRUE(testing::isUpright(pixelsOf(*pictures[0]), 6));
    EXPECT_TRUE(testing::isUpright(pixelsOf(*pictures[1]), 1));
    const DecodedPictures stored = decodePictures({turned}, PictureOrientation::asStored);
    ASSERT_TRUE(stored[0]);
    EXPECT_TRUE(testing::isUpright(pixelsOf(*stored[0]), 1));
}

// GDI+'s turn standing in: the steps of one kind fail (as when memory runs
// out), every other goes through.
struct FailedTurns {
    // -1 matches no RotateFlipType, so nothing fails until a case sets the kind.
    int kind = -1;
    decltype(&Gdiplus::DllExports::GdipImageRotateFlip) real = nullptr;
    int calls = 0;
};
// A function-local static, because the hook is a plain function pointer and has no other way to
// reach this state.
FailedTurns& failedTurns() {
    static FailedTurns instance;
    return instance;
}
// Counts every call, fails only the chosen kind with OutOfMemory and forwards the rest to the real
// function.
Gdiplus::GpStatus WINGDIPAPI failingRotateFlip(Gdiplus::GpImage* image, Gdiplus::RotateFlipType type) {
    ++failedTurns().calls;
    if (static_cast<int>(type) == failedTurns().kind) return Gdiplus::OutOfMemory;
    return failedTurns().real(image, type);
}
using RotateFlipFn = decltype(&Gdiplus::DllExports::GdipImageRotateFlip);

testing::Picture pixelsOf(BitmapObject& bitmap) {
    testing::Picture picture;
    picture.width = static_cast<int>(bitmap.getImageWidth());
    picture.height = static_cast<int>(bitmap.getImageHeight());
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) picture.pixels.push_back(bitmap.bitmapGetPixel(x, y));
    return picture;
}

// Either step of a turn failing: the picture is left as stored, never half
// turned, and the decode gives no picture, as for a file that does not decode.
TEST_F(UprightPictureTest, ATurnThatFailsLeavesThePictureAsStoredAndGivesNoPicture) {
    const struct {
        int orientation;
        int failedKind;  // the RotateFlipType that fails
        const char* what;
    } cases[] = {
        {2, 4, "the mirror of 2"},
        {3, 2, "the half turn of 3"},
        {5, 1, "the turn of 5, its first step"},
        {5, 4, "the mirror of 5, its second step"},
        {6, 1, "the turn of 6"},
        {7, 3, "the turn of 7, its first step"},
        {7, 4, "the mirror of 7, its second step"},
        {8, 3, "the turn of 8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ByteArray bytes = testing::orientedPicture(c.orientation, kPngFormatText);
        const std::string path = write("f" + std::to_string(c.orientation) + ".png", bytes);
        BitmapObject bitmap;
        ASSERT_TRUE(bitmap.loadImageFromStream(bytes));
        const testing::Picture before = pixelsOf(bitmap);
        {
            // Assigning a fresh aggregate also resets calls and real, so counts never carry over
            // from the previous case.
            failedTurns() = {c.failedKind};
            testing::StandIn<RotateFlipFn> turning(gdiplus::GdipImageRotateFlip, &failingRotateFlip);
            failedTurns().real = turning.real();
            EXPECT_FALSE(turnUpright(bitmap, c.orientation));
            // Failing the mirror of 5 or 7 comes after their turn has run, giving 2 calls;
            // orientation 2 has only the mirror, and every other failure hits the first step,
            // giving 1. Comparing the pixels with before then shows a completed first step is not
            // left in place.
            EXPECT_EQ(failedTurns().calls, c.failedKind == 4 && c.orientation != 2 ? 2 : 1);
            const testing::Picture after = pixelsOf(bitmap);
            EXPECT_EQ(after.width, before.width);
            EXPECT_EQ(after.height, before.height);
            EXPECT_TRUE(after.pixels == before.pixels);
            // While the hook stands, the upright decode gives nothing, yet the asStored decode
            // succeeds, which is what decodesOnlyAsStored reports.
            EXPECT_FALSE(DecodedPicture::decode(path));
            // As stored it decodes: it was the turn that failed.
            EXPECT_TRUE(DecodedPicture::decode(path, PictureOrientation::asStored));
            EXPECT_TRUE(decodesOnlyAsStored(path));
        }
        // With GDI+ whole again, it turns.
        EXPECT_TRUE(turnUpright(bitmap, c.orientation));
        EXPECT_TRUE(testing::isUpright(pixelsOf(bitmap), c.orientation, 0));
    }
    // A picture that needs no turn says nothing of one.
    EXPECT_FALSE(decodesOnlyAsStored(write("upright.png", testing::orientedPicture(1, kPngFormatText))));
}

TEST(UprightPicture, AValueOutsideOneToEightLeavesThePictureAsItIs) {
    // 0x106 has 6 in its low byte, so it checks that the value is not cut down before it is looked
    // up; 1 maps to no steps as well.
    for (const int value : {0, 1, 9, -6, 0x106})
        EXPECT_EQ(rotateFlipStepsForOrientation(value), (std::array<int, 2>{0, 0})) << value;
    BitmapObject bitmap;
    ASSERT_TRUE(bitmap.createBitmapFromScan0(6, 4));
    // An out-of-range value still reports success and leaves 6x4 unchanged, while 8 turns it to
    // 4x6.
    EXPECT_TRUE(turnUpright(bitmap, 9));
    EXPECT_EQ(bitmap.getImageWidth(), 6u);
    EXPECT_TRUE(turnUpright(bitmap, 8));
    EXPECT_EQ(bitmap.getImageWidth(), 4u);
    EXPECT_EQ(bitmap.getImageHeight(), 6u);
}

}  // namespace
}  // namespace pixmora
