// Stripes encoded apart join into the very bytes of the whole picture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "jpeg/stripe_splicing.h"
#include "tests/jpeg/test_jpeg_writer.h"

namespace pixmora::jpeg {
namespace {

using testing::noisePicture;
using testing::writeTestJpeg;

// Writes each stripe as its own file of the picture's rows from its start to the next start, or to
// the picture's end for the last, and reads it with the width and that height; a refused read is
// recorded and the stripe is still returned.
std::vector<EncodedStripe> readStripes(const testing::TestJpeg& picture, const std::vector<int>& starts) {
    std::vector<EncodedStripe> stripes(starts.size());
    for (std::size_t s = 0; s < starts.size(); ++s) {
        const int end = s + 1 < starts.size() ? starts[s + 1] : picture.height;
        EXPECT_TRUE(
            stripes[s].read(writeTestJpeg(picture, starts[s], end - starts[s]), picture.width, end - starts[s]));
    }
    return stripes;
}

TEST(StripeSplicing, JoinsStripesIntoTheWholeFile) {
    struct Case {
        int width, height;
        std::vector<std::pair<int, int>> sampling;
        std::vector<int> starts;
    };
    // Every start falls on an MCU row boundary, 16 rows for 4:2:0 and 4:4:0 and 8 for 4:2:2, 4:4:4
    // and grey, so only the last stripe may end inside an MCU row.
    const std::vector<Case> cases = {
        {64, 64, {{2, 2}, {1, 1}, {1, 1}}, {0, 32}},
        {101, 77, {{2, 2}, {1, 1}, {1, 1}}, {0, 16, 48}},
        {37, 200, {{1, 1}, {1, 1}, {1, 1}}, {0, 8, 16, 24, 192}},
        {30, 41, {{1, 1}}, {0, 8, 40}},
        {17, 95, {{2, 1}, {1, 1}, {1, 1}}, {0, 8, 16, 32, 64}},
        {40, 48, {{1, 2}, {1, 1}, {1, 1}}, {0, 32}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        const testing::TestJpeg picture = noisePicture(c.width, c.height, c.sampling, 5);
        const std::optional<std::vector<std::uint8_t>> joined = joinStripes(readStripes(picture, c.starts), c.height);
        ASSERT_TRUE(joined);
        EXPECT_TRUE(*joined == writeTestJpeg(picture));
    }
}

TEST(StripeSplicing, RefusesStripesThatDoNotBelongTogether) {
    const testing::TestJpeg picture = noisePicture(64, 64, {{2, 2}, {1, 1}, {1, 1}}, 5);
    // Heights that do not add up, or a stripe ending inside an MCU row.
    EXPECT_FALSE(joinStripes(readStripes(picture, {0, 32}), 80));
    // 24 rows end halfway through the second 16-row MCU row of 4:2:0.
    EXPECT_FALSE(joinStripes(readStripes(picture, {0, 24}), 64));
    // Different sampling in one stripe.
    std::vector<EncodedStripe> mixed = readStripes(picture, {0, 32});
    // The second stripe is 4:4:4 while the first is 4:2:0.
    ASSERT_TRUE(mixed[1].read(writeTestJpeg(noisePicture(64, 32, {{1, 1}, {1, 1}, {1, 1}}, 5)), 64, 32));
    EXPECT_FALSE(joinStripes(mixed, 64));
    // A stripe that was not read, or read as another size.
    std::vector<EncodedStripe> unread(2);
    EXPECT_FALSE(joinStripes(unread, 64));
    EncodedStripe wrongSize;
    // A 32-row stripe claimed as 16 rows is refused by read itself.
    EXPECT_FALSE(wrongSize.read(writeTestJpeg(picture, 0, 32), 64, 16));
    EXPECT_FALSE(joinStripes({}, 64));
}

}  // namespace
}  // namespace pixmora::jpeg
