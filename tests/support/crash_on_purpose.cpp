// Crashes on purpose with an access violation. Run as a test that is expected
// to fail: it passes only when a crashing test program ends by itself with a
// non-zero status, which is what every other test's result relies on.
#include <cstdint>
#include <cstdio>

int main() {
    // The top of the address space belongs to the system on every Windows
    // (Wine maps the very first page, so a null pointer would not do).
    std::puts("writing to the system's part of the address space");
    std::fflush(stdout);
    int* volatile nowhere = reinterpret_cast<int*>(~std::uintptr_t{0} - 15);
    *nowhere = 1;
    std::puts("still running after the write");
    return 0;
}
