/*
 * Checks BoundFunction, which looks up a function by library and name at run time. A found
 * function is called through it, and a missing function or library yields a fallback instead of a
 * crash. A GDI+ call through a missing binding records kFunctionMissingStatus, and rebind swaps
 * the target and hands back the old one. Four threads making their first lookup together must all
 * find the function.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "imaging/gdiplus_call.h"
#include "base/runtime_binding.h"

namespace pixmora {
namespace {

TEST(RuntimeBinding, FindsASystemFunctionOnceAndKeepsIt) {
    BoundFunction<decltype(&::GetTickCount)> tick{L"kernel32.dll", "GetTickCount"};
    ASSERT_TRUE(tick.available());
    EXPECT_EQ(tick.address(),
              reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "GetTickCount")));
    EXPECT_GT(tick(), 0u);
}

TEST(RuntimeBinding, MissingFunctionOrLibraryGivesTheFallbackInsteadOfCrashing) {
    BoundFunction<decltype(&::GetTickCount)> noFunction{L"kernel32.dll", "NoSuchFunctionAnywhere"};
    BoundFunction<decltype(&::GetTickCount)> noLibrary{L"no-such-library.dll", "GetTickCount"};
    EXPECT_FALSE(noFunction.available());
    EXPECT_FALSE(noLibrary.available());
    // Calling a missing binding plainly gives the return type's default, here 0; callOr gives the
    // stated value instead.
    EXPECT_EQ(noFunction(), 0u);
    EXPECT_EQ(noLibrary.callOr(DWORD{42}), 42u);
}

TEST(RuntimeBinding, MissingGdiplusFunctionFailsLikeAGdiplusError) {
    BoundFunction<decltype(&::Gdiplus::DllExports::GdipGetImageWidth)> missing{L"gdiplus.dll", "GdipNoSuchFunction"};
    lastStatus = 0;
    UINT width = 77;
    // The failed call leaves its output alone, so width keeps 77 and only lastStatus shows the
    // missing function.
    EXPECT_FALSE(callGdiplus(missing, nullptr, &width));
    EXPECT_EQ(lastStatus, kFunctionMissingStatus);
    EXPECT_EQ(width, 77u);
}

DWORD WINAPI fixedTick() { return 4242; }

TEST(RuntimeBinding, ABindingCanBePointedElsewhereAndBack) {
    BoundFunction<decltype(&::GetTickCount)> tick{L"kernel32.dll", "GetTickCount"};
    const auto real =
        reinterpret_cast<decltype(&::GetTickCount)>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "GetTickCount"));
    // Not looked up yet: the lookup happens first, and its result is given back.
    EXPECT_EQ(tick.rebind(fixedTick), real);
    EXPECT_EQ(tick(), 4242u);
    // Each rebind returns the target it replaced, so pointing back at real hands back fixedTick.
    EXPECT_EQ(tick.rebind(real), fixedTick);
    EXPECT_EQ(tick.get(), real);
    EXPECT_NE(tick(), 4242u);
}

// Threads that call a function for the first time together all find it:
// none may take it for missing while another is still looking it up.
TEST(RuntimeBinding, ThreadsLookingAFunctionUpTogetherAllFindIt) {
    // Each of the fifty rounds uses a fresh binding, so each round races the four threads on a
    // first lookup again; go releases them together so their calls overlap.
    for (int round = 0; round < 50; ++round) {
        BoundFunction<decltype(&::GetTickCount)> tick{L"kernel32.dll", "GetTickCount"};
        std::atomic<bool> go{false};
        std::atomic<int> missed{0};
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t)
            threads.emplace_back([&] {
                while (!go) std::this_thread::yield();
                if (!tick.available()) ++missed;
            });
        go = true;
        for (std::thread& thread : threads) thread.join();
        ASSERT_EQ(missed, 0) << "round " << round;
    }
}

}  // namespace
}  // namespace pixmora
