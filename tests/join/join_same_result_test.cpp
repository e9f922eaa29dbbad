// The join's fast ways (pictures at their own size copied, a 24-bit canvas for
// JPEG, pictures decoded in parallel or kept from an earlier composition)
// give exactly the bytes of the straightforward composition.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "imaging/decoded_picture.h"
#include "imaging/guid_text.h"
#include "join/join_composition.h"
#include "export/canvas_encoding.h"
#include "tests/support/composition_support.h"
#include "tests/support/reference_composition.h"
#include "tests/support/test_pictures.h"

namespace pixmora {
namespace {

using testing::noisePicture;

// One slot's file: a noise picture in a format, or bytes no decoder reads.
struct SlotFile {
    const char* format;  // GUID text, or nullptr for a file that is no picture
    int width = 0;
    int height = 0;
    std::uint32_t alphaStep = 0;
    float dpi = 0;  // the file's resolution; 0 for the encoder's own
};

constexpr SlotFile kUnreadable{nullptr};

struct SameResultCase {
    const char* name;
    std::vector<SlotFile> slots;
    int count;
    bool stacked;
    bool border;
    double thickness;
};

class JoinSameResult : public testing::PictureFolderTest {
protected:
    JoinSettings settingsFor(const SameResultCase& c) {
        JoinSettings settings;
        for (std::size_t k = 0; k < c.slots.size(); ++k) {
            const SlotFile& slot = c.slots[k];
            const std::string name = std::string(c.name).substr(0, 8) + std::to_string(k);
            settings.slotPaths[k] =
                slot.format ? write(name,
                                    testing::withDpi(noisePicture(slot.width, slot.height,
                                                                  static_cast<std::uint32_t>(k + 1), slot.alphaStep),
                                                     slot.dpi),
                                    slot.format)
                            : writeBytes(name, ByteArray{'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c'});
        }
        settings.count = c.count;
        settings.stacked = c.stacked;
        settings.border = c.border;
        settings.thickness = c.thickness;
        settings.colour = 0x0040A0F0;
        return settings;
    }
};

TEST_F(JoinSameResult, EveryWayGivesTheBytesOfTheStraightforwardComposition) {
    const char* jpeg = kJpegFormatText;
    const char* png = kPngFormatText;
    const char* bmp = kBmpFormatText;
    const std::vector<SameResultCase> cases = {
        {"jpeg identity side", {{jpeg, 48, 32}, {jpeg, 48, 32}, {jpeg, 48, 32}, {jpeg, 48, 32}}, 4, false, true, 4},
        {"jpeg identity stacked", {{jpeg, 40, 24}, {bmp, 40, 24}, {png, 40, 24}}, 3, true, true, 3},
        {"jpeg stretched side", {{jpeg, 48, 32}, {png, 30, 20}, {bmp, 48, 40}, {png, 20, 20, 7}}, 4, false, true, 3},
        {"jpeg stretched stacked", {{jpeg, 33, 17}, {bmp, 20, 40}}, 2, true, false, 5},
        {"png identity stacked", {{png, 40, 30}, {png, 40, 30, 3}, {jpeg, 40, 30}, {bmp, 40, 30}}, 4, true, true, 2},
        {"png stretched side", {{png, 40, 30}, {jpeg, 20, 50}, {png, 41, 29, 5}}, 3, false, false, 5},
        {"bmp identity side", {{bmp, 32, 24}, {bmp, 32, 24}, {jpeg, 32, 24}}, 3, false, true, 1},
        {"bmp stretched stacked", {{bmp, 32, 24}, {jpeg, 40, 20}, {png, 10, 10}}, 3, true, true, 3},
        {"jpeg with a failed slot", {{jpeg, 48, 32}, kUnreadable, {jpeg, 48, 32}}, 3, false, true, 4},
        {"png with a failed slot", {{png, 30, 20}, {png, 30, 20}, kUnreadable, {jpeg, 30, 20}}, 4, true, true, 2},
        {"bmp with a failed slot, stretched", {{bmp, 30, 20}, kUnreadable, {jpeg, 25, 40}}, 3, false, false, 3},
        {"slot beyond the count sets the cell", {{jpeg, 30, 20}, {jpeg, 30, 20}, {png, 50, 40}}, 2, false, true, 0},
        // The file takes slot 1's resolution, not another slot's.
        {"jpeg at 300 dpi", {{jpeg, 48, 32, 0, 300}, {png, 48, 32, 0, 72}, {jpeg, 30, 20}}, 3, false, true, 2},
        {"png at 300 dpi", {{png, 40, 30, 0, 300}, {jpeg, 20, 30, 0, 150}}, 2, true, true, 3},
    };
    for (const SameResultCase& c : cases) {
        SCOPED_TRACE(c.name);
        const JoinSettings settings = settingsFor(c);
        const ByteArray expected = testing::referenceJoin(settings);
        ASSERT_FALSE(expected.empty());
        const ComposedPicture composed = composeJoin(settings);
        ASSERT_EQ(composed.problem, ComposeProblem::none);
        EXPECT_TRUE(composed.bytes == expected) << composed.bytes.size() << " bytes against " << expected.size();
        if (c.slots[0].dpi > 0) {
            const testing::DecodedPicture decoded = testing::decodePicture(composed.bytes);
            EXPECT_NEAR(decoded.picture.dpi, c.slots[0].dpi, 0.01);
            EXPECT_NEAR(decoded.verticalDpi, c.slots[0].dpi, 0.01);
        }

        // Pictures decoded earlier and handed in give the same bytes again.
        JoinSettings kept = settings;
        const DecodedPictures pictures = decodePictures({settings.slotPaths.begin(), settings.slotPaths.end()});
        kept.loadPictures = [&](const std::vector<std::optional<std::string>>&) { return pictures; };
        EXPECT_TRUE(composeJoin(kept).bytes == expected);
        // So does the canvas kept for a preview when it is encoded later.
        ComposedPicture canvas = composeJoinCanvas(settings);
        ASSERT_TRUE(canvas.canvas);
        EXPECT_TRUE(canvas.bytes.empty());
        composing::encodeComposed(canvas);
        EXPECT_TRUE(canvas.bytes == expected);
    }
}

// Drawn and copied cells meet: a copied picture leaves the canvas's own
// pixels everywhere else, so a failed slot's cell stays as the canvas began.
TEST_F(JoinSameResult, TheDecodedPixelsAreTheDrawnOnesForEveryCopiedFormat) {
    for (const char* format : {kJpegFormatText, kPngFormatText, kBmpFormatText}) {
        SCOPED_TRACE(format);
        JoinSettings settings;
        settings.slotPaths[0] = write("first", noisePicture(24, 16, 9), format);
        settings.slotPaths[1] = writeBytes("second", ByteArray{'x'});
        settings.slotPaths[2] = write("third", noisePicture(24, 16, 10), kPngFormatText);
        settings.count = 3;
        settings.thickness = 0;
        settings.border = false;
        const auto decoded = testing::decodePicture(composeJoin(settings).bytes);
        const auto reference = testing::decodePicture(testing::referenceJoin(settings));
        ASSERT_TRUE(decoded.loaded);
        ASSERT_EQ(decoded.picture.width, 72);
        EXPECT_EQ(decoded.picture.pixels, reference.picture.pixels);
        // The failed slot's cell is black (JPEG blurs it a little).
        EXPECT_LE(testing::colourDistance(decoded.picture.at(36, 8), 0xFF000000), format == kJpegFormatText ? 8 : 0);
    }
}

}  // namespace
}  // namespace pixmora
