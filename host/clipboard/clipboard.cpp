/*
 * Reads the clipboard for the main window and offers pictures on it with delayed rendering,
 * leaving every open, lock and allocation to an owner that undoes it on any exit. readClipboard
 * copies out CF_HDROP's names, only names the picture formats present, and records the sequence
 * number. readClipboardFormat later copies one format, but only while that number is unchanged.
 * offerOnClipboard stores the pending formats and renderer in one process-wide Offer and announces
 * them without data. render makes only still-pending formats, drops them from pending before
 * calling the renderer, and gives the clipboard each non-empty result.
 */
#include "host/clipboard/clipboard.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "base/text_conversion.h"
#include "host/clipboard/clipboard_api.h"
#include "host/clipboard/clipboard_owners.h"
#include "host/core/control_registry.h"
#include "host/dialogs/failure_message.h"

namespace pixmora::host {
namespace {

namespace api = clipboardapi;

// Shared by offerOnClipboard, which fills it, render, which drains pending, and
// forgetClipboardOffer, which clears it.
struct Offer {
    std::vector<UINT> pending;  // announced, not yet made
    ClipboardRenderer renderer;
};

Offer& offer() {
    static Offer instance;
    return instance;
}

std::function<void(UINT)>& renderObserver() {
    static std::function<void(UINT)> observer;
    return observer;
}

// Tries for a moment while another program holds the clipboard.
constexpr int kOpenAttempts = 10;

// A null handle or a failed lock gives an empty array; the lock is released after the copy is
// made.
ByteArray globalBytes(HANDLE data) {
    const LockedGlobalMemory memory(data);
    if (!memory.data()) return {};
    const auto* first = static_cast<const std::uint8_t*>(memory.data());
    return ByteArray(first, first + memory.size());
}

std::vector<std::string> droppedNames(HANDLE data) {
    std::vector<std::string> names;
    auto drop = static_cast<HDROP>(data);
    if (!drop) return names;
    // The index 0xFFFFFFFF asks for the number of names rather than one name.
    const UINT count = api::DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        // The length excludes the terminator, so the buffer gets one more character, and resizing
        // to the copied count drops it again.
        const UINT length = api::DragQueryFileW(drop, i, nullptr, 0);
        if (length == 0) continue;
        std::wstring name(length + 1, L'\0');
        const UINT copied = api::DragQueryFileW(drop, i, name.data(), length + 1);
        name.resize(copied);
        if (!name.empty()) names.push_back(wideToText(name));
    }
    return names;
}

// The bytes in new global memory; empty when there is not enough.
UniqueGlobalMemory globalCopy(const ByteArray& bytes) {
    UniqueGlobalMemory memory(api::GlobalAlloc(GMEM_MOVEABLE, bytes.size()));
    // A failed allocation comes back as an empty owner.
    if (!memory) return memory;
    const LockedGlobalMemory target(memory.get());
    // Locals end in reverse order, so on this return and the last one the block is unlocked before
    // the owner could free it.
    if (!target.data()) return {};
    std::memcpy(target.data(), bytes.data(), bytes.size());
    return memory;
}

// Makes the formats that are still pending among `formats` and hands them to
// the open clipboard.
void render(const std::vector<UINT>& formats) {
    Offer& current = offer();
    std::vector<UINT> asked;
    for (UINT format : formats)
        if (std::find(current.pending.begin(), current.pending.end(), format) != current.pending.end())
            asked.push_back(format);
    // With pending {PNG, DIB}, render({DIB}) asks only for {DIB} and leaves {PNG} pending; a
    // format asked for twice is made only once.
    if (asked.empty() || !current.renderer) return;
    for (UINT format : asked) std::erase(current.pending, format);
    // A copy, so the call does not depend on offer() staying unchanged while the renderer runs.
    const ClipboardRenderer renderer = current.renderer;
    runShowingFailure([&] {
        const std::vector<ByteArray> made = renderer(asked);
        // A renderer that returns fewer entries than were asked leaves the rest unmade.
        for (std::size_t i = 0; i < asked.size() && i < made.size(); ++i) {
            if (made[i].empty()) continue;
            if (renderObserver()) renderObserver()(asked[i]);
            UniqueGlobalMemory memory = globalCopy(made[i]);
            // Handed over, the memory is the clipboard's; refused, it is freed here.
            if (memory && api::SetClipboardData(asked[i], memory.get())) memory.release();
        }
    });
}

}  // namespace

UINT pngClipboardFormat() {
    static const UINT format = api::RegisterClipboardFormatW(L"PNG");
    return format;
}

ClipboardContent readClipboard() {
    ClipboardContent content;
    // Closed again when the function returns, on every path.
    const OpenedClipboard clipboard(mainWindowHandle(), kOpenAttempts);
    if (!clipboard.opened()) return content;
    content.opened = true;
    // If readClipboard records 41 and another program then copies, the number moves on and
    // readClipboardFormat(format, 41) returns empty.
    content.sequence = api::GetClipboardSequenceNumber();
    if (api::IsClipboardFormatAvailable(CF_HDROP)) content.files = droppedNames(api::GetClipboardData(CF_HDROP));
    if (content.files.empty()) {
        for (UINT format : {pngClipboardFormat(), UINT{CF_DIBV5}, UINT{CF_DIB}})
            if (format && api::IsClipboardFormatAvailable(format)) content.pictureFormats.push_back(format);
    }
    return content;
}

ByteArray readClipboardFormat(UINT format, DWORD sequence) {
    const OpenedClipboard clipboard(mainWindowHandle(), kOpenAttempts);
    // The number is compared while the clipboard is held open, so the content cannot change
    // between the check and the read.
    if (!clipboard.opened() || api::GetClipboardSequenceNumber() != sequence) return {};
    return globalBytes(api::GetClipboardData(format));
}

bool offerOnClipboard(const std::vector<UINT>& formats, ClipboardRenderer renderer) {
    const OpenedClipboard clipboard(mainWindowHandle(), kOpenAttempts);
    if (!clipboard.opened()) return false;
    // Emptying tells the previous owner, this window too, that its offer is gone.
    api::EmptyClipboard();
    // Stored only after emptying, so clearing the old offer in answer to the emptying cannot clear
    // this one.
    offer() = {formats, std::move(renderer)};
    // Null data announces the format without making it.
    for (UINT format : formats) api::SetClipboardData(format, nullptr);
    return true;
}

void renderClipboardFormat(UINT format) { render({format}); }

void renderAllClipboardFormats(HWND window) {
    if (offer().pending.empty()) return;
    // A single try with no 20 ms waits, and only when something is pending.
    const OpenedClipboard clipboard(window, 1);
    // When another program has taken ownership, the formats are no longer this window's to set.
    if (clipboard.opened() && api::GetClipboardOwner() == window) render(offer().pending);
}

// With pending and renderer both empty, later render calls do nothing.
void forgetClipboardOffer() { offer() = {}; }

void setClipboardRenderObserver(std::function<void(UINT format)> observer) { renderObserver() = std::move(observer); }

}  // namespace pixmora::host
