// The join tab's four slots as plain values: filling, emptying and moving,
// what the observer is told, and which kept pictures are let go.
#include <gtest/gtest.h>

#include <array>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "state/join_slots.h"

namespace pixmora {
namespace {

using Changes = std::vector<std::vector<std::size_t>>;

class JoinSlotsTest : public ::testing::Test {
protected:
    JoinSlotsTest()
        : slots(
              {&stored[0], &stored[1], &stored[2], &stored[3]},
              [this](const std::string& path) {
                  asked.push_back(path);
                  return std::shared_ptr<DecodedPicture>();
              },
              [this](const std::string& path) { released.push_back(path); }) {
        slots.setObserver([this](const std::vector<std::size_t>& changed) { told.push_back(changed); });
    }

    // Slot by slot: the path, or "-" for an empty slot.
    std::vector<std::string> shown() const {
        std::vector<std::string> texts;
        for (std::size_t slot = 0; slot < JoinSlots::kCount; ++slot)
            texts.push_back(slots.filled(slot) ? *slots.path(slot) + "|" + slots.shownName(slot) : "-");
        return texts;
    }

    std::array<std::optional<std::string>, 4> stored;
    std::vector<std::string> asked;
    std::vector<std::string> released;
    Changes told;
    JoinSlots slots;
};

TEST_F(JoinSlotsTest, FilledIsHoldingAPathWhateverTheName) {
    EXPECT_EQ(slots.filledCount(), 0u);
    EXPECT_EQ(slots.firstEmpty(), 0u);
    slots.fill(1, "D:\\图片2.png", "图片2");  // named like the label's default text
    slots.fill(3, "D:\\.hidden", "");         // a name Windows takes as all ending
    EXPECT_EQ(shown(), (std::vector<std::string>{"-", "D:\\图片2.png|图片2", "-", "D:\\.hidden|"}));
    EXPECT_EQ(slots.filledCount(), 2u);
    EXPECT_EQ(slots.firstEmpty(), 0u);
    // The paths are where the storage keeps them.
    EXPECT_EQ(stored[1], "D:\\图片2.png");
    EXPECT_EQ(slots.paths()[3], "D:\\.hidden");
    EXPECT_EQ(told, (Changes{{1}, {3}}));
    // Storage emptied behind the model's back (the program's exit) is empty.
    stored[3].reset();
    EXPECT_FALSE(slots.filled(3));
    EXPECT_EQ(slots.shownName(3), "");
    // The picture is asked of the source for a filled slot only.
    EXPECT_EQ(slots.picture(0), nullptr);
    EXPECT_EQ(slots.picture(1), nullptr);
    EXPECT_EQ(asked, std::vector<std::string>{"D:\\图片2.png"});
    EXPECT_FALSE(slots.filled(7));
    EXPECT_EQ(slots.path(7), std::nullopt);
}

TEST_F(JoinSlotsTest, MovesSwapOrMoveAndLeaveTheRestAlone) {
    slots.fill(0, "a.png", "a");
    slots.fill(1, "b.png", "b");
    told.clear();
    struct Case {
        const char* what;
        std::size_t from;
        int step;  // 0: move onto `to`
        std::size_t to;
        bool moved;
        std::vector<std::string> after;
    };
    const Case cases[] = {
        {"onto a filled slot: they swap", 0, 0, 1, true, {"b.png|b", "a.png|a", "-", "-"}},
        {"right into the empty third", 1, 1, 0, true, {"b.png|b", "-", "a.png|a", "-"}},
        {"from an empty slot: nothing", 1, 0, 3, false, {"b.png|b", "-", "a.png|a", "-"}},
        {"left at the start of the row: nothing", 0, -1, 0, false, {"b.png|b", "-", "a.png|a", "-"}},
        {"onto itself: nothing", 2, 0, 2, false, {"b.png|b", "-", "a.png|a", "-"}},
        {"beyond the four: nothing", 2, 0, 4, false, {"b.png|b", "-", "a.png|a", "-"}},
        {"right to the end", 2, 1, 0, true, {"b.png|b", "-", "-", "a.png|a"}},
        {"right at the end: nothing", 3, 1, 0, false, {"b.png|b", "-", "-", "a.png|a"}},
        {"left", 3, -1, 0, true, {"b.png|b", "-", "a.png|a", "-"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        told.clear();
        const bool moved = c.step == 0 ? slots.move(c.from, c.to) : slots.moveBy(c.from, c.step);
        EXPECT_EQ(moved, c.moved);
        EXPECT_EQ(shown(), c.after);
        // A move is told once, with both slots.
        EXPECT_EQ(told.size(), c.moved ? 1u : 0u);
        if (c.moved) {
            EXPECT_EQ(told[0].size(), 2u);
        }
    }
    EXPECT_TRUE(released.empty());
}

TEST_F(JoinSlotsTest, EmptyingLetsGoOfPicturesNoOtherSlotHolds) {
    slots.fill(0, "a.png", "a");
    slots.fill(1, "a.png", "a");  // the same file twice
    slots.fill(2, "c.png", "c");
    slots.empty(0);
    EXPECT_TRUE(released.empty());  // slot 2 still holds a.png
    slots.fill(2, "d.png", "d");
    EXPECT_EQ(released, std::vector<std::string>{"c.png"});
    slots.fill(2, "d.png", "d again");  // the same file again: kept
    EXPECT_EQ(released.size(), 1u);
    EXPECT_EQ(slots.shownName(2), "d again");
    told.clear();
    slots.empty(3);  // already empty: nothing happens
    EXPECT_TRUE(told.empty());
    slots.emptyAll();
    EXPECT_EQ(released, (std::vector<std::string>{"c.png", "a.png", "d.png"}));
    EXPECT_EQ(slots.filledCount(), 0u);
    // All four are told, once, so the window shows every slot empty.
    EXPECT_EQ(told, (Changes{{0, 1, 2, 3}}));
}

TEST_F(JoinSlotsTest, ChangesMadeTogetherAreToldOnceInSlotOrder) {
    slots.changeTogether([&] {
        slots.fill(3, "d.png", "d");
        slots.changeTogether([&] { slots.fill(1, "b.png", "b"); });
        slots.fill(3, "e.png", "e");
        EXPECT_TRUE(told.empty());
    });
    EXPECT_EQ(told, (Changes{{1, 3}}));
    // Changes that fail part way are told too, so the window shows what is.
    told.clear();
    EXPECT_THROW(slots.changeTogether([&] {
        slots.fill(0, "a.png", "a");
        throw std::bad_alloc();
    }),
                 std::bad_alloc);
    EXPECT_EQ(told, (Changes{{0}}));
    // Nothing changed, nothing told.
    told.clear();
    slots.changeTogether([] {});
    EXPECT_TRUE(told.empty());
}

}  // namespace
}  // namespace pixmora
