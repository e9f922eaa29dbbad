#pragma once
// Owners of the clipboard's paired calls: the clipboard opened and closed
// again, global memory locked and unlocked, and global memory freed unless it
// was handed to the clipboard. Whatever way a function leaves (an early
// return, an exception from running out of memory), the clipboard is not left
// open for every other program and no memory is left behind.
#include <windows.h>

#include "base/unique_handle.h"
#include "host/clipboard/clipboard_api.h"

namespace pixmora::host {

// The clipboard opened for a window while this lives. `attempts` tries, 20 ms
// apart, while another program holds it.
class OpenedClipboard {
public:
    OpenedClipboard(HWND window, int attempts) {
        for (int attempt = 0; attempt < attempts && !opened_; ++attempt) {
            if (attempt > 0) Sleep(20);
            opened_ = clipboardapi::OpenClipboard(window) != FALSE;
        }
    }
    ~OpenedClipboard() {
        if (opened_) clipboardapi::CloseClipboard();
    }
    OpenedClipboard(const OpenedClipboard&) = delete;
    OpenedClipboard& operator=(const OpenedClipboard&) = delete;

    bool opened() const { return opened_; }

private:
    bool opened_ = false;
};

// Global memory, freed when this goes unless released (handed to
// SetClipboardData, which then owns it).
struct GlobalMemoryTraits {
    using Handle = HGLOBAL;
    static Handle empty() { return nullptr; }
    static void close(Handle memory) { clipboardapi::GlobalFree(memory); }
};
using UniqueGlobalMemory = UniqueHandle<GlobalMemoryTraits>;

// Global memory locked while this lives: its address and size.
class LockedGlobalMemory {
public:
    explicit LockedGlobalMemory(HGLOBAL memory)
        : memory_(memory), data_(memory ? clipboardapi::GlobalLock(memory) : nullptr) {}
    ~LockedGlobalMemory() {
        if (data_) clipboardapi::GlobalUnlock(memory_);
    }
    LockedGlobalMemory(const LockedGlobalMemory&) = delete;
    LockedGlobalMemory& operator=(const LockedGlobalMemory&) = delete;

    void* data() const { return data_; }
    SIZE_T size() const { return data_ ? clipboardapi::GlobalSize(memory_) : 0; }

private:
    HGLOBAL memory_;
    void* data_;
};

}  // namespace pixmora::host
