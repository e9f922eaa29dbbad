#include "base/parallel.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

namespace pixmora {
namespace {

std::atomic<HelperThreadHook> helperThreadHook{nullptr};

// What the threads of one run share: the next item to hand out, and the first
// exception any of them threw, after which no item is handed out.
class SharedItems {
public:
    explicit SharedItems(std::size_t count) : count_(count) {}

    // Runs items until none is left or one has failed; an exception is kept,
    // never let out of the thread.
    void run(const std::function<void(std::size_t)>& work, bool helper) {
        try {
            if (const HelperThreadHook hook = helperThreadHook.load(); helper && hook) hook();
            while (!failed_.load()) {
                const std::size_t item = next_++;
                if (item >= count_) break;
                work(item);
            }
        } catch (...) {
            keep(std::current_exception());
        }
    }

    // Throws the first exception kept, if any.
    void rethrowFirst() {
        if (first_) std::rethrow_exception(first_);
    }

private:
    void keep(std::exception_ptr exception) {
        std::lock_guard lock(mutex_);
        if (!first_) first_ = std::move(exception);
        failed_.store(true);
    }

    const std::size_t count_;
    std::atomic<std::size_t> next_{0};
    std::atomic<bool> failed_{false};
    std::mutex mutex_;
    std::exception_ptr first_;
};

}  // namespace

std::size_t pictureThreads() { return std::max(1u, std::thread::hardware_concurrency()); }

void setHelperThreadHook(HelperThreadHook hook) { helperThreadHook.store(hook); }

void runInParallel(std::size_t count, std::size_t threads, const std::function<void(std::size_t)>& work) {
    SharedItems items(count);
    std::vector<std::thread> helpers;
    try {
        const std::size_t wanted = std::min(threads, count);
        helpers.reserve(wanted > 0 ? wanted - 1 : 0);
        while (helpers.size() + 1 < wanted) helpers.emplace_back([&] { items.run(work, true); });
    } catch (const std::system_error&) {
        // No more threads to be had: the threads there are do the work.
    } catch (const std::bad_alloc&) {
    }
    items.run(work, false);
    for (std::thread& helper : helpers) helper.join();
    items.rethrowFirst();
}

}  // namespace pixmora
