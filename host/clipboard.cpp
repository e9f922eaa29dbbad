/*
 * Reads the clipboard for the main window and offers pictures on it with delayed rendering.
 * readClipboard opens it with retries, takes CF_HDROP's names and, only when there are none,
 * copies out the PNG, CF_DIBV5 and CF_DIB data present, then closes it. offerOnClipboard stores
 * the formats as pending, together with the renderer, in one process-wide Offer, and announces
 * each format without data. render later makes only formats still pending, drops them from pending
 * first so each is made at most once, and hands every non-empty result to the already open
 * clipboard as global memory.
 */
#include "host/clipboard.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "base/text_conversion.h"
#include "host/clipboard_api.h"
#include "host/control_registry.h"
#include "host/failure_message.h"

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

// Opens the clipboard for the window, trying again for a moment while
// another program holds it.
bool openClipboard(HWND window) {
    // At most ten tries, with a 20 ms sleep after each failure, so a held clipboard costs about
    // 200 ms before this gives false.
    for (int attempt = 0; attempt < 10; ++attempt) {
        if (api::OpenClipboard(window)) return true;
        Sleep(20);
    }
    return false;
}

// A null handle or a failed lock gives an empty array; otherwise the whole block, as GlobalSize
// reports it, is copied.
ByteArray globalBytes(HANDLE data) {
    ByteArray bytes;
    if (!data) return bytes;
    const SIZE_T size = GlobalSize(data);
    if (const void* memory = GlobalLock(data)) {
        bytes.assign(static_cast<const std::uint8_t*>(memory), static_cast<const std::uint8_t*>(memory) + size);
        GlobalUnlock(data);
    }
    return bytes;
}

std::vector<std::string> droppedNames(HANDLE data) {
    std::vector<std::string> names;
    auto drop = static_cast<HDROP>(data);
    if (!drop) return names;
    // The index 0xFFFFFFFF asks for the number of names rather than one name.
    const UINT count = api::DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        // The length excludes the terminator, so the buffer gets one more character, and resizing
        // to the copied count drops the terminator again.
        const UINT length = api::DragQueryFileW(drop, i, nullptr, 0);
        if (length == 0) continue;
        std::wstring name(length + 1, L'\0');
        const UINT copied = api::DragQueryFileW(drop, i, name.data(), length + 1);
        name.resize(copied);
        if (!name.empty()) names.push_back(wideToText(name));
    }
    return names;
}

// The caller owns the block; if it cannot be locked it is freed here and null is returned.
HGLOBAL globalCopy(const ByteArray& bytes) {
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    if (!memory) return nullptr;
    if (void* target = GlobalLock(memory)) {
        std::memcpy(target, bytes.data(), bytes.size());
        GlobalUnlock(memory);
        return memory;
    }
    GlobalFree(memory);
    return nullptr;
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
            HGLOBAL memory = globalCopy(made[i]);
            // If the clipboard refuses the block, it is still ours and is freed.
            if (memory && !api::SetClipboardData(asked[i], memory)) GlobalFree(memory);
        }
    });
}

}  // namespace

UINT pngClipboardFormat() {
    // Registered on the first call only; a failed registration gives 0, which readClipboard skips.
    static const UINT format = api::RegisterClipboardFormatW(L"PNG");
    return format;
}

ClipboardContent readClipboard() {
    ClipboardContent content;
    if (!openClipboard(mainWindowHandle())) return content;
    content.opened = true;
    if (api::IsClipboardFormatAvailable(CF_HDROP)) content.files = droppedNames(api::GetClipboardData(CF_HDROP));
    // Files take precedence: pictures are read only when no names came out.
    if (content.files.empty()) {
        for (UINT format : {pngClipboardFormat(), UINT{CF_DIBV5}, UINT{CF_DIB}})
            if (format && api::IsClipboardFormatAvailable(format))
                content.pictures.push_back({format, globalBytes(api::GetClipboardData(format))});
    }
    api::CloseClipboard();
    return content;
}

bool offerOnClipboard(const std::vector<UINT>& formats, ClipboardRenderer renderer) {
    HWND window = mainWindowHandle();
    if (!openClipboard(window)) return false;
    // Emptying tells the previous owner, this window too, that its offer is gone.
    api::EmptyClipboard();
    // Stored only after emptying, so clearing the old offer in answer to the emptying cannot clear
    // this one.
    offer() = {formats, std::move(renderer)};
    // Null data announces the format without making it.
    for (UINT format : formats) api::SetClipboardData(format, nullptr);
    api::CloseClipboard();
    return true;
}

void renderClipboardFormat(UINT format) { render({format}); }

void renderAllClipboardFormats(HWND window) {
    // A single try with no waiting; nothing is opened when nothing is pending.
    if (offer().pending.empty() || !api::OpenClipboard(window)) return;
    // When another program has taken ownership, the formats are no longer this window's to set.
    if (api::GetClipboardOwner() == window) render(offer().pending);
    api::CloseClipboard();
}

// With pending and renderer both empty, later render calls do nothing.
void forgetClipboardOffer() { offer() = {}; }

// Replaces any earlier observer; an empty function turns it off.
void setClipboardRenderObserver(std::function<void(UINT format)> observer) { renderObserver() = std::move(observer); }

}  // namespace pixmora::host
