// Phone photos joined upright, as their EXIF orientation says: through the
// composition in every arrangement, and through the real window (its slot
// box, its status line, its preview and its saved file).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/exif_orientation.h"
#include "host/window/control_access.h"
#include "imaging/guid_text.h"
#include "join/join_composition.h"
#include "tests/support/composition_support.h"
#include "tests/support/oriented_pictures.h"
#include "tests/support/window_flow.h"
#include "ui/main_window_controls.h"

namespace pixmora {
namespace {

constexpr std::uint32_t kRed = 0xFFFF0000;

class JoinOrientation : public testing::PictureFolderTest {
protected:
    // The join of the settings, decoded, checked to carry no orientation tag.
    testing::Picture joined(const JoinSettings& settings) {
        const ComposedPicture picture = composeJoin(settings);
        EXPECT_EQ(picture.problem, ComposeProblem::none);
        EXPECT_EQ(formats::readExifOrientation(picture.bytes), 1);
        const testing::DecodedPicture decoded = testing::decodePicture(picture.bytes);
        EXPECT_TRUE(decoded.loaded);
        return decoded.picture;
    }
};

TEST_F(JoinOrientation, EveryOrientationOfJpegTiffAndPngIsJoinedUpright) {
    for (const char* format : {kJpegFormatText, kTiffFormatText, kPngFormatText})
        for (int orientation = 1; orientation <= 8; ++orientation) {
            SCOPED_TRACE(std::string(format) + " " + std::to_string(orientation));
            JoinSettings settings;
            settings.slotPaths[0] =
                writeBytes("p" + std::to_string(orientation) + ".bin", testing::orientedPicture(orientation, format));
            settings.count = 1;
            settings.thickness = 0;
            settings.border = false;
            const bool lossy = std::string_view(format) == kJpegFormatText;
            const int tolerance = lossy ? testing::kOrientedJpegTolerance : 0;
            EXPECT_TRUE(testing::isUpright(joined(settings), orientation, tolerance));
            // Kept as stored when asked, as the command line's --ignore-orientation does.
            settings.orientation = PictureOrientation::asStored;
            EXPECT_TRUE(testing::isUpright(joined(settings), 1, tolerance));
        }
}

// A portrait photo stored as 60 x 40 with orientation 6 (upright 40 x 60)
// beside a 40 x 40 red picture, no bars: the cells and the canvas follow the
// upright size in every arrangement, with and without kept proportions.
TEST_F(JoinOrientation, EveryArrangementTakesTheUprightSize) {
    struct Case {
        const char* name;
        bool stacked, grid, keep;
        int width, height;  // the canvas
        int redX, redY;     // a point of the red picture
    };
    const Case cases[] = {
        {"row", false, false, false, 80, 60, 60, 30},
        {"column", true, false, false, 40, 120, 20, 90},
        {"grid", false, true, false, 80, 120, 60, 30},
        {"row, kept proportions", false, false, true, 100, 60, 70, 30},
        {"column, kept proportions", true, false, true, 40, 100, 20, 80},
        {"grid, kept proportions", false, true, true, 80, 120, 60, 30},
    };
    const std::string photo = writeBytes("portrait.jpg", testing::orientedPicture(6, kJpegFormatText));
    const std::string red = write("red.png", testing::solidPicture(40, 40, kRed), kPngFormatText);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JoinSettings settings;
        settings.slotPaths = {photo, red};
        settings.count = 2;
        settings.stacked = c.stacked;
        settings.grid = c.grid;
        settings.keepProportions = c.keep;
        settings.thickness = 0;
        settings.border = false;
        const testing::Picture picture = joined(settings);
        ASSERT_EQ(picture.width, c.width);
        ASSERT_EQ(picture.height, c.height);
        EXPECT_TRUE(testing::showsUprightQuadrants(picture, 6, 0, 0, 40, 60));
        EXPECT_LE(testing::colourDistance(picture.at(c.redX, c.redY), kRed), testing::kOrientedJpegTolerance);
    }
}

class OrientedJoinTab : public testing::WindowFlowTest {};

TEST_F(OrientedJoinTab, ADroppedPhotoIsShownSpokenOfPreviewedAndSavedUpright) {
    chooseFolder(testing::pathText(folder.path()));
    for (int orientation = 1; orientation <= 8; ++orientation) {
        SCOPED_TRACE(orientation);
        const std::string name = "p" + std::to_string(orientation) + ".jpg";
        const std::string path = folder.file(name);
        testing::writeWholeFile(testing::textPath(path), testing::orientedPicture(orientation, kJpegFormatText));
        dropOn(ui::kSlotPictures[0], {path});
        const int width = testing::uprightWidth(orientation), height = testing::uprightHeight(orientation);
        EXPECT_EQ(host::readText(ui::kStatusLine),
                  "已读取 " + name + "，" + std::to_string(width) + " × " + std::to_string(height));
        // The slot box and the preview show a picture of the upright shape.
        for (const std::string_view box : {ui::kSlotPictures[0], ui::kJoinPreview}) {
            const std::optional<RectI> drawn = shown(box);
            ASSERT_TRUE(drawn);
            EXPECT_EQ(drawn->width > drawn->height, width > height) << box;
        }
        click(ui::kJoinChooseOutput);
        const std::string saved = host::readText(ui::kJoinOutputBox);
        messages.clear();
        click(ui::kJoinSave);
        EXPECT_EQ(messages, std::vector<std::string>{"文件已保存到" + saved});
        const ByteArray bytes = testing::readWholeFile(testing::textPath(saved));
        EXPECT_EQ(formats::readExifOrientation(bytes), 1);
        const testing::DecodedPicture picture = testing::decodePicture(bytes);
        ASSERT_TRUE(picture.loaded);
        EXPECT_EQ(picture.format, kJpegFormatText);
        // A single picture: the picture itself, upright.
        EXPECT_TRUE(testing::isUpright(picture.picture, orientation));
    }
}

}  // namespace
}  // namespace pixmora
