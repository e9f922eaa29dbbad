/*
 * Checks the owning wrappers. UniqueHandle runs over numbers whose every close is recorded, so
 * moves, reset, put and release can be traced. UniqueFile, UniqueBrush and ScopedSelection are
 * tried on real system objects, and ComPointer on a fake COM object whose count is read directly.
 */
#include <gtest/gtest.h>

#include <vector>

#include "base/unique_handle.h"

namespace pixmora {
namespace {

// Handles are numbers here; every release is recorded.
std::vector<int> released;
struct CountingTraits {
    using Handle = int;
    // Zero is the empty handle, so a moved-from or released wrapper closes nothing.
    static Handle empty() { return 0; }
    static void close(Handle handle) { released.push_back(handle); }
};
using Counted = UniqueHandle<CountingTraits>;

TEST(UniqueHandle, ReleasesEachHandleOnceWhereverItMoves) {
    released.clear();
    {
        Counted a(1);
        Counted b(std::move(a));
        EXPECT_FALSE(a.valid());
        EXPECT_EQ(b.get(), 1);
        Counted c(2);
        // Move assignment closes the target's own handle before taking the other's.
        c = std::move(b);  // 2 goes, 1 moves in
        EXPECT_EQ(released, std::vector<int>{2});
        c.reset(3);    // 1 goes
        *c.put() = 4;  // 3 goes, 4 comes in through the address
        EXPECT_EQ(released, (std::vector<int>{2, 1, 3}));
        Counted d(5);
        // release hands back the handle and leaves d empty, so 5 never reaches released.
        EXPECT_EQ(d.release(), 5);  // given up: never released here
    }
    EXPECT_EQ(released, (std::vector<int>{2, 1, 3, 4}));
}

TEST(UniqueHandle, FilesAndSelectionsOfTheSystem) {
    UniqueFile missing(CreateFileW(L"Z:\\no\\such\\file", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    EXPECT_FALSE(missing);

    HDC dc = CreateCompatibleDC(nullptr);
    ASSERT_NE(dc, nullptr);
    const HGDIOBJ before = GetCurrentObject(dc, OBJ_BRUSH);
    const UniqueBrush brush(CreateSolidBrush(RGB(1, 2, 3)));
    {
        const ScopedSelection selection(dc, brush.get());
        EXPECT_TRUE(selection.selected());
        EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), brush.get());
    }
    // Leaving the scope selects the earlier brush back, so the brush is no longer in the context
    // when the brush itself is destroyed.
    EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), before);
    DeleteDC(dc);
}

// A COM object that only counts its references.
struct CountedUnknown : IUnknown {
    ULONG references = 1;
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references; }
    ULONG STDMETHODCALLTYPE Release() override { return --references; }
};

TEST(ComPointer, ReleasesItsOneReference) {
    CountedUnknown object;
    {
        // Adopting &object adds no reference: the count starts at 1, and the one Release at scope
        // exit takes it to 0.
        ComPointer<IUnknown> first(&object);
        ComPointer<IUnknown> second(std::move(first));
        EXPECT_FALSE(first);
        EXPECT_EQ(object.references, 1u);
    }
    EXPECT_EQ(object.references, 0u);
}

}  // namespace
}  // namespace pixmora
