// The split's fast ways (the source copied instead of drawn, a 24-bit canvas
// for JPEG, a source decoded earlier) give exactly the bytes of the
// straightforward composition.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "base/whole_file.h"
#include "imaging/decoded_picture.h"
#include "imaging/guid_text.h"
#include "split/split_composition.h"
#include "export/canvas_encoding.h"
#include "tests/support/composition_support.h"
#include "tests/support/reference_composition.h"
#include "tests/support/test_pictures.h"

namespace pixmora {
namespace {

// Each case names one source picture, written as noise in sourceFormat, and the split asked of it.
// alphaStep goes to noisePicture as its fourth argument; only the case named with transparency
// sets it. An empty outputFormat leaves the output format unset.
struct SplitCase {
    const char* name;
    const char* sourceFormat;
    int width, height;
    std::uint32_t alphaStep;
    // These are doubles, so the settings take them as given, without rounding here.
    double rows, columns, thickness;
    bool border;
    std::optional<std::string> outputFormat;
    float dpi = 0;  // the source file's resolution; 0 for the encoder's own
};

using SplitSameResult = testing::PictureFolderTest;

// Each case is checked three ways against the reference split's bytes: composeSplit reading the
// file, composeSplit handed a source decoded beforehand, and composeSplitCanvas followed by
// encodeComposed.
TEST_F(SplitSameResult, EveryWayGivesTheBytesOfTheStraightforwardComposition) {
    const std::vector<SplitCase> cases = {
        {"jpeg 3 x 3 with border", kJpegFormatText, 60, 45, 0, 3, 3, 4, true, std::nullopt},
        {"jpeg odd sizes, half-pixel lines", kJpegFormatText, 61, 37, 0, 4, 3, 3, false, std::nullopt},
        {"png opaque", kPngFormatText, 50, 40, 0, 2, 5, 1, true, std::nullopt},
        {"png with transparency", kPngFormatText, 50, 40, 9, 3, 2, 2, true, std::nullopt},
        {"bmp", kBmpFormatText, 33, 21, 0, 3, 3, 2, true, std::nullopt},
        {"png written as jpeg", kPngFormatText, 40, 32, 0, 2, 2, 3, true, std::string(kJpegFormatText)},
        {"jpeg written as bmp", kJpegFormatText, 40, 32, 0, 2, 2, 3, false, std::string(kBmpFormatText)},
        {"bmp written as png, no lines", kBmpFormatText, 20, 20, 0, 1, 1, 0, false, std::string(kPngFormatText)},
        {"jpeg at 300 dpi", kJpegFormatText, 60, 45, 0, 3, 3, 4, true, std::nullopt, 300},
        {"png at 300 dpi, written as jpeg", kPngFormatText, 40, 32, 0, 2, 2, 3, true, std::string(kJpegFormatText),
         300},
    };
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(c.name);
        SplitSettings settings;
        // The file name is the case name's first six characters plus the dpi as an integer. For
        // example, "jpeg 3 x 3 with border" at 0 dpi gives "jpeg 30", and "jpeg at 300 dpi" gives
        // "jpeg a300". This keeps every case in its own file.
        settings.sourcePath =
            write(std::string(c.name).substr(0, 6) + std::to_string(static_cast<int>(c.dpi)),
                  testing::withDpi(testing::noisePicture(c.width, c.height, 3, c.alphaStep), c.dpi), c.sourceFormat);
        settings.rows = c.rows;
        settings.columns = c.columns;
        settings.thickness = c.thickness;
        settings.border = c.border;
        settings.colour = 0x00FF8020;
        settings.outputFormat = c.outputFormat;
        // An empty reference means the reference itself failed, so the test stops before comparing
        // anything against it.
        const ByteArray expected = testing::referenceSplit(settings);
        ASSERT_FALSE(expected.empty());
        const ComposedPicture composed = composeSplit(settings);
        ASSERT_EQ(composed.problem, ComposeProblem::none);
        EXPECT_TRUE(composed.bytes == expected) << composed.bytes.size() << " bytes against " << expected.size();
        // Resolution is checked only where the case sets one. A case at 0 leaves it to the
        // encoder.
        if (c.dpi > 0) {
            EXPECT_NEAR(testing::decodePicture(composed.bytes).picture.dpi, c.dpi, 0.01);
        }

        // The loader ignores the paths it is given and returns source, captured by reference.
        // source lives until the end of this iteration, past the composeSplit call that uses it.
        SplitSettings kept = settings;
        const DecodedPictures source = decodePictures({settings.sourcePath});
        kept.loadPictures = [&](const std::vector<std::optional<std::string>>&) { return source; };
        EXPECT_TRUE(composeSplit(kept).bytes == expected);
        // The canvas holds the composed picture before encoding; encodeComposed fills canvas.bytes
        // in place.
        ComposedPicture canvas = composeSplitCanvas(settings);
        ASSERT_TRUE(canvas.canvas);
        composing::encodeComposed(canvas);
        EXPECT_TRUE(canvas.bytes == expected);
    }
}

// A JPEG split on two threads, cut in two pieces, gives the same bytes,
// wherever the cut falls and whatever lines cross it.
TEST_F(SplitSameResult, AJpegSplitInTwoGivesTheSameBytes) {
    // These are the same fields as SplitCase, for a JPEG source and output only.
    struct InTwoCase {
        int width, height;
        double rows, columns, thickness;
        bool border;
        float dpi = 0;  // the source file's resolution; 0 for the encoder's own
    };
    // The sizes include odd and tall pictures and a 640 x 480 one. One case uses a fractional
    // thickness of 2.5, one has a single cell with no lines, and one is set to 300 dpi.
    for (const InTwoCase c :
         {InTwoCase{64, 64, 3, 3, 4, true}, InTwoCase{101, 77, 4, 3, 3, false}, InTwoCase{33, 200, 7, 2, 1, true},
          InTwoCase{640, 480, 3, 3, 4, true}, InTwoCase{300, 161, 2, 5, 2.5, true}, InTwoCase{48, 96, 1, 1, 0, false},
          InTwoCase{120, 90, 3, 3, 2, true, 300}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        SplitSettings settings;
        settings.sourcePath =
            write("in-two-" + std::to_string(c.width) + ".jpg",
                  testing::withDpi(testing::noisePicture(c.width, c.height, 11), c.dpi), kJpegFormatText);
        settings.rows = c.rows;
        settings.columns = c.columns;
        settings.thickness = c.thickness;
        settings.border = c.border;
        settings.colour = 0x0000C0FF;
        const ByteArray expected = testing::referenceSplit(settings);
        ASSERT_FALSE(expected.empty());
        // The second argument is 0 here. The last checks below show that a 64 x 64 JPEG gets no
        // result without this argument and does get one with it.
        const std::optional<ComposedPicture> inTwo = composeSplitJpegInTwo(settings, 0);
        // A value means the two-thread way was taken; nullopt means it declined.
        ASSERT_TRUE(inTwo);
        EXPECT_EQ(inTwo->problem, ComposeProblem::none);
        // The split keeps the source's width.
        EXPECT_EQ(inTwo->width, c.width);
        EXPECT_TRUE(inTwo->bytes == expected) << inTwo->bytes.size() << " bytes against " << expected.size();
        if (c.dpi > 0) {
            EXPECT_NEAR(testing::decodePicture(inTwo->bytes).picture.dpi, c.dpi, 0.01);
        }
    }
    // A damaged file whose data ends short (an end marker put back early):
    // a piece of it could decode differently from the whole file, so it is
    // not cut in two, wherever its data ends, and the split is the plain one.
    {
        SplitSettings settings;
        const std::string whole = write("short-whole.jpg", testing::noisePicture(96, 128, 5), kJpegFormatText);
        const ByteArray bytes = readWholeFile(whole);
        settings.rows = 3;
        settings.columns = 2;
        settings.thickness = 2;
        for (int step = 0; step < 16; ++step) {
            // The cut falls between 30% and about 96% of the file. Step 0 gives 0.3 of the size,
            // step 8 gives 0.3 + 0.7 * 8 / 16 = 0.65, and step 15 gives 0.95625.
            const auto end = static_cast<std::ptrdiff_t>(bytes.size() * (0.3 + 0.7 * step / 16));
            SCOPED_TRACE(end);
            ByteArray cutShort(bytes.begin(), bytes.begin() + end);
            while (cutShort.back() == 0xFF) cutShort.pop_back();
            cutShort.push_back(0xFF);
            cutShort.push_back(0xD9);
            settings.sourcePath = writeBytes("short" + std::to_string(step) + ".jpg", cutShort);
            // A short file must be declined for every cut position, and the plain split must still
            // match the reference.
            EXPECT_FALSE(composeSplitJpegInTwo(settings, 0));
            EXPECT_TRUE(composeSplit(settings).bytes == testing::referenceSplit(settings));
        }
    }
    // Not for other pictures, other outputs, or pictures handed in.
    SplitSettings png;
    png.sourcePath = write("in-two.png", testing::noisePicture(64, 64, 1), kPngFormatText);
    EXPECT_FALSE(composeSplitJpegInTwo(png, 0));
    SplitSettings asBmp;
    asBmp.sourcePath = write("in-two-bmp.jpg", testing::noisePicture(64, 64, 1), kJpegFormatText);
    asBmp.outputFormat = std::string(kBmpFormatText);
    EXPECT_FALSE(composeSplitJpegInTwo(asBmp, 0));
    // This copy keeps the JPEG source; dropping the BMP output leaves only the loader to make it
    // decline.
    SplitSettings handedIn = asBmp;
    handedIn.outputFormat.reset();
    handedIn.loadPictures = [](const std::vector<std::optional<std::string>>& paths) { return decodePictures(paths); };
    EXPECT_FALSE(composeSplitJpegInTwo(handedIn, 0));
    // With the loader cleared too, only the size threshold is left to make it decline.
    handedIn.loadPictures = nullptr;
    EXPECT_FALSE(composeSplitJpegInTwo(handedIn));  // too small to be worth it
    EXPECT_TRUE(composeSplitJpegInTwo(handedIn, 0));
}

}  // namespace
}  // namespace pixmora
