// The fast JPEG paths are taken only where the codec was seen to give what
// they assume; otherwise the plain path gives the same picture.
#include <gtest/gtest.h>

#include <string>

#include "export/codec_checks.h"
#include "base/parallel.h"
#include "imaging/decoded_picture.h"
#include "imaging/gdiplus_api.h"
#include "imaging/guid_text.h"
#include "join/join_composition.h"
#include "split/split_composition.h"
#include "tests/support/composition_support.h"
#include "tests/support/reference_composition.h"
#include "tests/support/stand_in.h"

namespace pixmora {
namespace {

using SaveFn = decltype(&::Gdiplus::DllExports::GdipSaveImageToStream);
using LoadFn = decltype(&::Gdiplus::DllExports::GdipCreateBitmapFromStream);
SaveFn realSave = nullptr;
LoadFn realLoad = nullptr;
int saves = 0;

// One pixel of every picture smaller than the checks' whole picture is
// changed before it is encoded or once it is decoded: as a codec that
// smooths across the borders of stripes or pieces would change them.
void changeSmallPicture(Gdiplus::GpImage* image) {
    UINT height = 0;
    gdiplus::GdipGetImageHeight(image, &height);
    if (height < static_cast<UINT>(kCodecCheckHeight))
        gdiplus::GdipBitmapSetPixel(static_cast<Gdiplus::GpBitmap*>(image), 1, 1, 0xFF123456);
}

Gdiplus::GpStatus WINGDIPAPI changingSave(Gdiplus::GpImage* image, IStream* stream, const CLSID* encoder,
                                          const Gdiplus::EncoderParameters* parameters) {
    ++saves;
    changeSmallPicture(image);
    return realSave(image, stream, encoder, parameters);
}

Gdiplus::GpStatus WINGDIPAPI changingLoad(IStream* stream, Gdiplus::GpBitmap** bitmap) {
    const Gdiplus::GpStatus status = realLoad(stream, bitmap);
    if (status == Gdiplus::Ok) changeSmallPicture(*bitmap);
    return status;
}

Gdiplus::GpStatus WINGDIPAPI countingSave(Gdiplus::GpImage* image, IStream* stream, const CLSID* encoder,
                                          const Gdiplus::EncoderParameters* parameters) {
    ++saves;
    return realSave(image, stream, encoder, parameters);
}

class CodecChecksTest : public testing::PictureFolderTest {
protected:
    // Two JPEGs joined side by side into more pixels than are encoded whole.
    JoinSettings largeJoin() {
        JoinSettings join;
        join.slotPaths = {write("left.jpg", testing::noisePicture(800, 700, 1), kJpegFormatText),
                          write("right.jpg", testing::noisePicture(760, 690, 2), kJpegFormatText), std::nullopt,
                          std::nullopt};
        join.count = 2;
        join.thickness = 3;
        return join;
    }
    // How many times the join's composition encodes.
    int encodingsOf(const JoinSettings& join, SaveFn standIn, ComposedPicture& joined) {
        testing::StandIn<SaveFn> saving(gdiplus::GdipSaveImageToStream, standIn);
        realSave = saving.real();
        saves = 0;
        joined = composeJoin(join);
        return saves;
    }
};

TEST_F(CodecChecksTest, ThisCodecPassesBoth) {
    const CodecChecks checks = recheckCodec();
    EXPECT_TRUE(checks.stripesEncodeAsWhole);
    EXPECT_TRUE(checks.piecesDecodeAsWhole);
    if (pictureThreads() < 2) GTEST_SKIP() << "one processor: nothing is encoded in stripes";
    ComposedPicture joined;
    EXPECT_GT(encodingsOf(largeJoin(), countingSave, joined), 1);  // in stripes
}

TEST_F(CodecChecksTest, ACodecThatFailsThemGetsThePlainPathAndTheSamePicture) {
    const JoinSettings join = largeJoin();
    SplitSettings split;
    split.sourcePath = write("split.jpg", testing::noisePicture(300, 200, 3), kJpegFormatText);
    split.rows = 3;
    split.columns = 2;
    split.thickness = 4;
    {
        testing::StandIn<SaveFn> saving(gdiplus::GdipSaveImageToStream, changingSave);
        testing::StandIn<LoadFn> loading(gdiplus::GdipCreateBitmapFromStream, changingLoad);
        realSave = saving.real();
        realLoad = loading.real();
        const CodecChecks checks = recheckCodec();
        EXPECT_FALSE(checks.stripesEncodeAsWhole);
        EXPECT_FALSE(checks.piecesDecodeAsWhole);
    }
    ComposedPicture joined;
    EXPECT_EQ(encodingsOf(join, countingSave, joined), 1);  // the canvas whole
    EXPECT_TRUE(joined.bytes == testing::referenceJoin(join));
    EXPECT_FALSE(composeSplitJpegInTwo(split, 0));
    EXPECT_TRUE(composeSplit(split).bytes == testing::referenceSplit(split));
    recheckCodec();
}

}  // namespace
}  // namespace pixmora
