#pragma once
// Work spread over several threads, the calling thread among them.
#include <cstddef>
#include <functional>

namespace pixmora {

// Runs work(0) ... work(count - 1) on up to `threads` threads, the calling
// thread among them, and returns when all are done. When `work` throws on any
// thread, no further item is started, the items already running finish, and
// once every thread has ended the first exception thrown is thrown again
// here, on the calling thread.
void runInParallel(std::size_t count, std::size_t threads, const std::function<void(std::size_t)>& work);

// How many threads picture work uses: the number of processors, at least 1.
std::size_t pictureThreads();

// For tests only: a function every helper thread of runInParallel calls as it
// starts, before it takes an item (the calling thread does not call it). A
// test makes it throw, std::bad_alloc say, to show how a failure on a helper
// thread ends in the program. Null, the default, calls nothing.
using HelperThreadHook = void (*)();
void setHelperThreadHook(HelperThreadHook hook);

}  // namespace pixmora
