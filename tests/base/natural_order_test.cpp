// File names in natural order: numbers by value, letters without case.
#include "base/natural_order.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pixmora {
namespace {

struct Pair {
    const char* first;
    const char* second;
};

TEST(NaturalOrder, NamesComeInTheOrderAPersonReadsThem) {
    const std::vector<Pair> pairs = {
        {"Screenshot_2.png", "Screenshot_10.png"},
        {"Screenshot_20261213_090502.png", "Screenshot_20261213_090511.png"},
        {"IMG_0009.JPG", "IMG_10.jpg"},
        {"a.png", "B.png"},
        {"截图2.png", "截图10.png"},
        {"shot.png", "shot1.png"},
        {"1.png", "a.png"},
        {"page 9 (2).png", "page 10.png"},
        {"x01.png", "x1.png"},   // alike but for leading zeros: byte order
        {"A.png", "a.png"},      // alike but for case: byte order
        {"0.png", "00001.png"},  // zero itself is a number too
    };
    for (const Pair& p : pairs) {
        SCOPED_TRACE(std::string(p.first) + " < " + p.second);
        EXPECT_TRUE(naturalLess(p.first, p.second));
        EXPECT_FALSE(naturalLess(p.second, p.first));
    }
    EXPECT_FALSE(naturalLess("same.png", "same.png"));
}

TEST(NaturalOrder, ASeriesDroppedOutOfOrderIsSortedByItsNumbers) {
    std::vector<std::string> names = {"Screenshot_7.png", "Screenshot_10.png", "Screenshot_1.png",
                                      "Screenshot_9.png", "Screenshot_2.png",  "Screenshot_11.png"};
    sortNaturally(names);
    EXPECT_EQ(names, (std::vector<std::string>{"Screenshot_1.png", "Screenshot_2.png", "Screenshot_7.png",
                                               "Screenshot_9.png", "Screenshot_10.png", "Screenshot_11.png"}));
}

}  // namespace
}  // namespace pixmora
