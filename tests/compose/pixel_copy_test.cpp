// The pixel copy and the transparency answer it asks for: a picture with
// transparent pixels is never copied as opaque, whoever asks first, and an
// answer that could not be had (the pixels' lock already taken) is not kept.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "compose/pixel_copy.h"
#include "imaging/decoded_picture.h"
#include "imaging/guid_text.h"
#include "imaging/locked_pixels.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/test_pictures.h"
#include "imaging/pixel_formats.h"

namespace pixmora {
namespace {

constexpr std::uint32_t kLogoColour = 0x3366CC;

struct Case {
    const char* what;
    testing::Picture picture;
    bool transparent;
};

// A logo with a transparent background and a soft edge, and the same logo
// made opaque: both PNGs with an alpha channel, decoded as 32-bit ARGB.
std::vector<Case> cases() {
    testing::Picture opaque = testing::logoPicture(36, 24, kLogoColour);
    for (std::uint32_t& pixel : opaque.pixels) pixel |= 0xFF000000u;
    return {{"a logo with transparency", testing::logoPicture(36, 24, kLogoColour), true},
            {"a picture with an alpha channel, every pixel opaque", opaque, false}};
}

class PixelCopyTest : public ::testing::Test {
protected:
    // A fresh picture decoded from a PNG of the pixels: nothing asked of it yet.
    std::shared_ptr<DecodedPicture> fresh(const testing::Picture& picture) {
        const std::string path = folder.file("p" + std::to_string(++made) + ".png");
        testing::writePicture(testing::textPath(path), picture, kPngFormatText);
        auto decoded = DecodedPicture::decode(path);
        if (decoded) {
            EXPECT_EQ(decoded->pixelFormat(), kPixelFormat32bppARGB);
        }
        return decoded;
    }
    testing::TemporaryFolder folder;
    int made = 0;
};

TEST_F(PixelCopyTest, AFreshPicturesTransparencyIsRightWhenTheCopyAsksFirst) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.what);
        const auto picture = fresh(c.picture);
        ASSERT_TRUE(picture);
        BitmapObject canvas;
        ASSERT_TRUE(canvas.createBitmapFromScan0(c.picture.width, c.picture.height, kPixelFormat32bppARGB));
        // Only an opaque picture is copied; one with transparency is left to drawing.
        EXPECT_EQ(copyPictureInto(canvas, kPixelFormat32bppARGB, *picture, 0, 0), !c.transparent);
        EXPECT_EQ(picture->hasTransparentPixels(), c.transparent);
        const testing::LogoPoints at = testing::logoPoints(c.picture.width, c.picture.height);
        if (!c.transparent) {
            EXPECT_EQ(canvas.bitmapGetPixel(at.clearX, at.clearY), c.picture.at(at.clearX, at.clearY));
            EXPECT_EQ(canvas.bitmapGetPixel(at.halfX, at.halfY), c.picture.at(at.halfX, at.halfY));
            EXPECT_EQ(canvas.bitmapGetPixel(at.solidX, at.solidY), 0xFF000000u | kLogoColour);
        } else {
            EXPECT_EQ(canvas.bitmapGetPixel(at.solidX, at.solidY), 0u);  // untouched
        }
    }
}

TEST_F(PixelCopyTest, AnAnswerAskedWhileThePixelsAreLockedIsNotKept) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.what);
        const auto picture = fresh(c.picture);
        ASSERT_TRUE(picture);
        {
            const LockedPixels held(*picture->bitmap(), RectI{0, 0, c.picture.width, c.picture.height},
                                    Gdiplus::ImageLockModeRead, kPixelFormat32bppARGB);
            ASSERT_TRUE(held.locked());
            // The pixels cannot be looked at: taken as transparent this once.
            EXPECT_TRUE(picture->hasTransparentPixels());
        }
        EXPECT_EQ(picture->hasTransparentPixels(), c.transparent);
    }
}

}  // namespace
}  // namespace pixmora
