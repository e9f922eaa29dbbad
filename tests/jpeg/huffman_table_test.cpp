// Huffman tables are checked whole before anything is built.
#include <gtest/gtest.h>

#include <vector>

#include "jpeg/huffman_table.h"

namespace pixmora::jpeg {
namespace {

// One table to build: the test pads counts to 16 lengths, the available symbol bytes are numbered
// 0, 1, 2, ..., and builds is the expected result of both build and defined.
struct TableCase {
    const char* name;
    std::vector<std::uint8_t> counts;  // codes of lengths 1, 2, ...; the rest 0
    std::size_t available;             // symbol bytes after the counts
    bool builds;
};

TEST(HuffmanTable, BuildsOnlyTablesWhoseCodesFit) {
    // A table fits when its codes use no more than the whole code space: {1, 1, 2} uses 1/2 + 1/4
    // + 2/8 = 1 and builds, {1, 2, 4} adds 4/8 to an already full space, and the case with 300
    // bytes declares 4 + 255 = 259 symbols.
    const std::vector<TableCase> cases = {
        {"two codes of one bit fill it", {2}, 2, true},
        {"three codes of one bit overfill it", {3}, 3, false},
        {"one, two, then four of three bits overfill", {1, 2, 4}, 7, false},
        {"one, one, two of three bits fill it", {1, 1, 2}, 4, true},
        {"256 codes of 16 bits", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 255}, 255, true},
        {"more symbols than 256", {0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0, 0, 255}, 300, false},
        {"more symbols than the segment holds", {0, 5}, 4, false},
        {"no symbols at all", {}, 0, true},
        {"a full length, then one more code", {2, 1}, 3, false},
        {"17 codes of four bits", {0, 0, 0, 17}, 17, false},
    };
    for (const TableCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint8_t> counts = c.counts;
        counts.resize(16, 0);
        std::vector<std::uint8_t> symbols(c.available);
        for (std::size_t i = 0; i < symbols.size(); ++i) symbols[i] = static_cast<std::uint8_t>(i);
        HuffmanTable table;
        EXPECT_EQ(table.build(counts.data(), symbols.data(), symbols.size()), c.builds);
        EXPECT_EQ(table.defined(), c.builds);
    }
}

// After the refused build the good table's canonical codes remain: 7 gets code 0 and 9 gets code
// 1, both one bit, and 11, beyond the two counted symbols, has length 0.
TEST(HuffmanTable, ARefusedTableLeavesTheOldOneAsItWas) {
    const std::uint8_t good[16] = {2}, bad[16] = {3};
    const std::uint8_t symbols[3] = {7, 9, 11};
    HuffmanTable table;
    ASSERT_TRUE(table.build(good, symbols, 3));
    EXPECT_FALSE(table.build(bad, symbols, 3));
    EXPECT_TRUE(table.defined());
    EXPECT_EQ(table.codeLength(7), 1);
    EXPECT_EQ(table.code(9), 1);
    EXPECT_EQ(table.codeLength(11), 0);
}

TEST(HuffmanTable, ReadsShortAndLongCodes) {
    // One code of 1 bit (0), then 10-bit codes 1000000000 and 1000000001.
    std::uint8_t counts[16] = {1, 0, 0, 0, 0, 0, 0, 0, 0, 2};
    const std::uint8_t symbols[3] = {0x05, 0x21, 0x42};
    HuffmanTable table;
    ASSERT_TRUE(table.build(counts, symbols, 3));
    EXPECT_EQ(table.fast(0), 1 << 8 | 0x05);
    // 0x05: a one-bit code and 5 extra bits fit in the fast bits together.
    EXPECT_EQ(table.fastWithBits(0), 6 << 8 | 0x05);
    // The second 10-bit code sits in the top bits of the 64-bit word, 64 - 10 = 54 places up; fast
    // gives 0 for it, so longCode must resolve it and report its length.
    const std::uint64_t second = std::uint64_t{0b1000000001} << 54;
    EXPECT_EQ(table.fast(second), 0);
    int length = 0;
    EXPECT_EQ(table.longCode(second, length), 0x42);
    EXPECT_EQ(length, 10);
    EXPECT_EQ(table.longCode(std::uint64_t{0b1100000000} << 54, length), -1);  // no such code
}

}  // namespace
}  // namespace pixmora::jpeg
