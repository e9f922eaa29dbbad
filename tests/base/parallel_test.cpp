// Work spread over threads: every item once, and an exception thrown by an
// item comes back to the caller only after every thread has ended.
#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <new>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "base/parallel.h"

namespace pixmora {
namespace {

TEST(Parallel, RunsEveryItemOnce) {
    for (const std::size_t threads : {1u, 2u, 4u}) {
        std::vector<std::atomic<int>> runs(100);
        runInParallel(runs.size(), threads, [&](std::size_t item) { ++runs[item]; });
        for (std::size_t item = 0; item < runs.size(); ++item)
            EXPECT_EQ(runs[item].load(), 1) << threads << " " << item;
    }
}

// The helper thread that throws, which other items wait for: its thread
// handle is signalled once the thread has ended, so by then the failure has
// been caught and noted.
class Thrower {
public:
    ~Thrower() {
        if (HANDLE thread = handle_.load()) CloseHandle(thread);
    }
    // True on the first helper thread to ask (the calling thread never is).
    bool isThrower(std::thread::id caller) {
        if (std::this_thread::get_id() == caller || chosen_.exchange(true)) return false;
        handle_.store(OpenThread(SYNCHRONIZE, FALSE, GetCurrentThreadId()));
        return true;
    }
    void waitUntilEnded() const {
        HANDLE thread = nullptr;
        while (!(thread = handle_.load())) std::this_thread::yield();
        WaitForSingleObject(thread, INFINITE);
    }

private:
    std::atomic<bool> chosen_{false};
    std::atomic<HANDLE> handle_{nullptr};
};

// One item on a helper thread throws std::bad_alloc; every other item that
// was started waits until that thread has ended, then finishes.
TEST(Parallel, AnExceptionOnAHelperThreadComesBackToTheCallerAfterAllThreadsEnded) {
    const std::thread::id caller = std::this_thread::get_id();
    Thrower thrower;
    std::atomic<int> started{0}, finished{0};
    bool caught = false;
    try {
        runInParallel(100, 3, [&](std::size_t) {
            ++started;
            if (thrower.isThrower(caller)) throw std::bad_alloc();
            thrower.waitUntilEnded();
            ++finished;
        });
    } catch (const std::bad_alloc&) {
        caught = true;
        // Every item that was running had finished when the exception came back.
        EXPECT_EQ(finished.load(), started.load() - 1);
    }
    EXPECT_TRUE(caught);
    // The thrower's item and at most one of each other thread's: no item is
    // handed out once the failure is known. (The other threads may not have
    // taken any: the helper can fail before they ask for their first.)
    EXPECT_GE(started.load(), 1);
    EXPECT_LE(started.load(), 3);
}

// An exception on the calling thread comes back too, and of several only the
// first: here the helper's, which ended before the caller threw its own.
TEST(Parallel, OfSeveralExceptionsTheFirstComesBack) {
    const std::thread::id caller = std::this_thread::get_id();
    Thrower thrower;
    std::string what;
    try {
        runInParallel(2, 2, [&](std::size_t) {
            if (thrower.isThrower(caller)) throw std::runtime_error("helper");
            thrower.waitUntilEnded();
            throw std::runtime_error("caller");
        });
    } catch (const std::runtime_error& error) {
        what = error.what();
    }
    EXPECT_EQ(what, "helper");
}

// The test hook runs on every helper thread as it starts, and on no other;
// its exception comes back like any other.
TEST(Parallel, TheHelperThreadHookRunsOnHelperThreadsOnly) {
    static std::atomic<int> hookRuns{0};
    hookRuns = 0;
    setHelperThreadHook([] {
        ++hookRuns;
        throw std::bad_alloc();
    });
    std::atomic<int> runs{0};
    EXPECT_THROW(runInParallel(50, 3, [&](std::size_t) { ++runs; }), std::bad_alloc);
    EXPECT_EQ(hookRuns.load(), 2);
    runInParallel(1, 3, [&](std::size_t) { ++runs; });  // no helper for one item
    setHelperThreadHook(nullptr);
    EXPECT_EQ(hookRuns.load(), 2);
    EXPECT_GE(runs.load(), 1);
}

}  // namespace
}  // namespace pixmora
