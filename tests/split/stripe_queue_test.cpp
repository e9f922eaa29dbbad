// The two-piece split's stripes: how they are laid out and handed out, and
// that no thread waits for a piece that no thread works on.
#include <gtest/gtest.h>

#include <new>
#include <thread>
#include <vector>

#include "base/parallel.h"
#include "imaging/guid_text.h"
#include "split/split_composition.h"
#include "split/stripe_queue.h"
#include "tests/support/composition_support.h"
#include "tests/support/reference_composition.h"

namespace pixmora {
namespace {

TEST(StripeQueue, EachPieceInStripesOfWholeSteps) {
    const StripeQueue queue(528, 1000, 4, 16);
    std::vector<std::vector<std::int32_t>> bounds(2);
    for (const StripeQueue::Stripe& stripe : queue.stripes()) {
        if (bounds[stripe.piece].empty()) bounds[stripe.piece].push_back(stripe.first);
        EXPECT_EQ(stripe.first, bounds[stripe.piece].back());
        bounds[stripe.piece].push_back(stripe.last);
    }
    EXPECT_EQ(bounds[0], (std::vector<std::int32_t>{0, 128, 256, 384, 528}));
    EXPECT_EQ(bounds[1], (std::vector<std::int32_t>{528, 640, 752, 864, 1000}));
}

TEST(StripeQueue, OneThreadTakesBothPiecesOneAfterTheOther) {
    StripeQueue queue(64, 128, 2, 16);
    std::vector<std::size_t> order;
    for (std::size_t piece = 0; piece < 2; ++piece) {
        queue.pieceStarted(piece);
        queue.pieceDecoded(piece, true);
        while (const std::optional<std::size_t> stripe = queue.take(piece)) {
            order.push_back(*stripe);
            queue.done(*stripe);
        }
    }
    EXPECT_EQ(order, (std::vector<std::size_t>{0, 1, 2, 3}));
}

TEST(StripeQueue, TakesTheOtherPiecesStripesOnceDecodedAndStopsOnAFailure) {
    StripeQueue queue(64, 128, 2, 16);
    queue.pieceStarted(0);
    queue.pieceStarted(1);
    queue.pieceDecoded(0, true);
    EXPECT_EQ(queue.take(0), 0u);
    EXPECT_EQ(queue.take(0), 1u);
    std::optional<std::size_t> taken = 99;
    std::thread waiting([&] { taken = queue.take(0); });  // waits for piece 1
    queue.pieceDecoded(1, true);
    waiting.join();
    EXPECT_EQ(taken, 2u);
    std::thread failing([&] { taken = queue.take(0); });
    queue.fail();
    failing.join();
    EXPECT_EQ(queue.take(1), std::nullopt);
}

// A failure on the split's helper thread ends the split with that failure on
// the caller, instead of a crash or a thread waiting for ever.
using SplitInTwoFailure = testing::PictureFolderTest;
TEST_F(SplitInTwoFailure, OutOfMemoryOnTheHelperThreadComesBackToTheCaller) {
    if (pictureThreads() < 2) GTEST_SKIP() << "one processor: the split is not made on two threads";
    SplitSettings settings;
    settings.sourcePath = write("in-two.jpg", testing::noisePicture(200, 160, 4), kJpegFormatText);
    settings.rows = 2;
    settings.columns = 2;
    setHelperThreadHook([] { throw std::bad_alloc(); });
    EXPECT_THROW(composeSplitJpegInTwo(settings, 0), std::bad_alloc);
    setHelperThreadHook(nullptr);
    EXPECT_TRUE(composeSplitJpegInTwo(settings, 0));
}

}  // namespace
}  // namespace pixmora
