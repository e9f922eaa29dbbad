// The clipboard through the real main window: pictures and files pasted with
// Ctrl+V and from the picture boxes' menus (bitmaps with alpha keeping it),
// the composed picture copied with Ctrl+C and from the previews' menus and made
// only when it is pasted (with transparency as PNG and CF_DIBV5, and as CF_DIB
// over white), the clipboard never left open, and "另存为…".
#include <gtest/gtest.h>

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "base/program_temporary_folder.h"
#include "base/text_conversion.h"
#include "formats/bitmap_block.h"
#include "host/core/window_pages.h"
#include "host/clipboard/clipboard.h"
#include "host/clipboard/clipboard_api.h"
#include "host/controls/context_menu.h"
#include "host/window/control_access.h"
#include "host/window/main_window.h"
#include "host/dialogs/save_dialog.h"
#include "host/dialogs/failure_message.h"
#include "imaging/guid_text.h"
#include "intake/intake_messages.h"
#include "app/main_window_layout.h"
#include "state/app_globals.h"
#include "tabs/picture_copying.h"
#include "tabs/preview_showing.h"
#include "tabs/save_messages.h"
#include "tests/support/bitmap_blocks.h"
#include "tests/support/drop_files.h"
#include "tests/support/main_window_fixture.h"
#include "tests/support/stand_in.h"
#include "tests/support/test_pictures.h"
#include "tests/support/window_flow.h"
#include "ui/main_window_controls.h"
#include "imaging/pixel_formats.h"

namespace pixmora {
namespace {

using testing::Picture;

// Colours in 0xAARRGGBB order with alpha 0xFF, the form Picture::at holds and shownAt returns, so
// each compares directly with what the window shows or a decoded file gives.
constexpr std::uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF, kYellow = 0xFFFFFF00;

// A picture as a CF_DIB block: 24 bits, rows bottom-up.
ByteArray dibOf(const Picture& picture) {
    // Each row is padded up to a multiple of four bytes: a 30-pixel row needs 90 bytes, and (90 +
    // 3) / 4 * 4 gives 92.
    const std::size_t stride = (static_cast<std::size_t>(picture.width) * 3 + 3) / 4 * 4;
    // The rows follow the header at once, with no colour table since biClrUsed stays zero; 30 by
    // 20 pixels take 40 + 92 * 20 = 1880 bytes.
    ByteArray bytes(sizeof(BITMAPINFOHEADER) + stride * static_cast<std::size_t>(picture.height));
    // Zero-filled, so biCompression is BI_RGB and biSizeImage is zero, which BI_RGB allows.
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = picture.width;
    // A positive height means the picture's bottom row is stored first.
    header.biHeight = picture.height;
    header.biPlanes = 1;
    header.biBitCount = 24;
    std::memcpy(bytes.data(), &header, sizeof header);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            // Row y of the block takes picture row height - 1 - y: with 20 rows, the block's first
            // row is the picture's row 19.
            const std::uint32_t argb = picture.at(x, picture.height - 1 - y);
            std::uint8_t* pixel = bytes.data() + sizeof header + stride * static_cast<std::size_t>(y) + 3 * x;
            // Bytes go blue, green, red; each pixel's alpha byte is left out.
            pixel[0] = static_cast<std::uint8_t>(argb);
            pixel[1] = static_cast<std::uint8_t>(argb >> 8);
            pixel[2] = static_cast<std::uint8_t>(argb >> 16);
        }
    return bytes;
}

// A picture as a CF_DIBV5 block: 32 bits with red, green, blue and alpha masks.
ByteArray dibV5Of(const Picture& picture) {
    BITMAPV5HEADER header{};
    header.bV5Size = sizeof header;
    header.bV5Width = picture.width;
    header.bV5Height = -picture.height;  // top-down
    header.bV5Planes = 1;
    header.bV5BitCount = 32;
    // BI_BITFIELDS makes a reader take the channels from the masks set below: alpha the top byte,
    // then red, green and blue.
    header.bV5Compression = BI_BITFIELDS;
    header.bV5RedMask = 0x00FF0000;
    header.bV5GreenMask = 0x0000FF00;
    header.bV5BlueMask = 0x000000FF;
    header.bV5AlphaMask = 0xFF000000;
    header.bV5CSType = 0x73524742;  // LCS_sRGB, 'sRGB'
    // 32-bit rows are always a multiple of four bytes, so there is no padding: 30 by 20 pixels
    // need 600 * 4 bytes after the header.
    ByteArray bytes(sizeof header + picture.pixels.size() * 4);
    std::memcpy(bytes.data(), &header, sizeof header);
    // The pixels are copied as they stand: on little-endian Windows each 0xAARRGGBB value lies in
    // memory as blue, green, red, alpha, which the masks describe, and the negative height makes
    // the first one the top left pixel.
    std::memcpy(bytes.data() + sizeof header, picture.pixels.data(), picture.pixels.size() * 4);
    return bytes;
}

// Whether another program (here: another thread) can open the clipboard now.
bool clipboardFreeForOthers() {
    bool opened = false;
    // The probe runs on a thread of its own and is joined before `opened` is read, so a clipboard
    // that the test's own thread still holds open makes OpenClipboard fail there.
    std::thread other([&opened] {
        opened = OpenClipboard(nullptr) != FALSE;
        // Closed at once, so the probe leaves the clipboard as it found it.
        if (opened) CloseClipboard();
    });
    other.join();
    return opened;
}

testing::Picture asPicture(const testing::ArgbPicture& picture) {
    // Field by field into the Picture form that testing::encodePicture takes.
    return {picture.width, picture.height, picture.pixels};
}

// The pixels of a 32-bit CF_DIB block, the top row first, each with its
// fourth byte as alpha; none when the block does not read.
std::optional<std::vector<std::uint32_t>> dibPixelsWithFourthByte(const ByteArray& dib) {
    // readBitmapBlock parses the header; any problem, or any layout other than a 40-byte header
    // with 32 bits and BI_RGB, gives none, so a CF_DIB of another shape fails the caller's
    // ASSERT_TRUE instead of being compared.
    const formats::BitmapBlock read = formats::readBitmapBlock(dib);
    if (read.problem != formats::BitmapBlockProblem::none || read.layout.headerSize != 40 ||
        read.layout.bitCount != 32 || read.layout.compression != BI_RGB)
        return std::nullopt;
    // transparentPixels reads the pixels with the layout just checked; it too may give none, which
    // is passed on.
    const std::optional<formats::ArgbPixels> pixels = formats::transparentPixels(dib, read.layout);
    if (!pixels) return std::nullopt;
    return pixels->pixels;
}

// The pixels as they show over white: what CF_DIB carries of a picture with transparency.
std::vector<std::uint32_t> shownOverWhite(std::vector<std::uint32_t> pixels) {
    for (std::uint32_t& pixel : pixels)
        if ((pixel >> 24) != 0xFF) pixel = testing::overWhite(pixel, pixel >> 24);
    return pixels;
}

// What the stand-ins for the clipboard's system functions saw.
struct SystemCalls {
    std::vector<UINT> dataAsked;  // GetClipboardData's formats
    std::vector<HANDLE> refused;  // SetClipboardData's handles it refused
    std::vector<HGLOBAL> freed;   // GlobalFree's handles
    // The functions the noted ones forward to; each must be set before a noted call runs, since it
    // is called through without a check.
    decltype(&::GetClipboardData) getData = nullptr;
    decltype(&::GlobalFree) globalFree = nullptr;
};
SystemCalls& calls() {
    // A function-local static, made on first use and kept for the whole run.
    static SystemCalls instance;
    return instance;
}
// Records the format asked for, then hands the call on, so dataAsked lists each format the paste
// code fetched, in order.
HANDLE WINAPI notedGetClipboardData(UINT format) {
    calls().dataAsked.push_back(format);
    return calls().getData(format);
}
// Fails every allocation, as when no memory can be had.
HGLOBAL WINAPI noGlobalAlloc(UINT, SIZE_T) { return nullptr; }
// Keeps the handle and fails as SetClipboardData does on refusal; the memory then still belongs to
// the caller, and the test checks that it frees it.
HANDLE WINAPI refusingSetClipboardData(UINT, HANDLE data) {
    calls().refused.push_back(data);
    return nullptr;
}
// Records each handle, then frees it through the function set in globalFree, so the refused memory
// is released here as well.
HGLOBAL WINAPI notedGlobalFree(HGLOBAL memory) {
    calls().freed.push_back(memory);
    return calls().globalFree(memory);
}

// Tests with several cases call SetUp again before each case, so every case starts with no renders
// and an empty clipboard.
class ClipboardFlow : public testing::WindowFlowTest {
protected:
    void SetUp() override {
        WindowFlowTest::SetUp();
        renders.clear();
        // Told of each format the window makes when a program asks for it; the tests use this to
        // see that nothing is made before it is pasted.
        host::setClipboardRenderObserver([this](UINT format) { renders.push_back(format); });
        // Clears what an earlier test or case left, so IsClipboardFormatAvailable and the paste
        // see only what this test puts there.
        emptyClipboard();
    }
    void TearDown() override {
        // The hooks are reset because the save dialog hooks capture the test's locals by reference
        // and must not outlive them.
        host::setClipboardRenderObserver(nullptr);
        host::setContextMenuHook(nullptr);
        host::setSaveDialogHook(nullptr);
        WindowFlowTest::TearDown();
    }

    void emptyClipboard() {
        // ASSERT_TRUE here returns from this helper only, not from the calling test.
        ASSERT_TRUE(OpenClipboard(window));
        EmptyClipboard();
        CloseClipboard();
    }
    // Puts the bytes on the clipboard as another program would (with nothing else).
    void putOnClipboard(UINT format, const ByteArray& bytes) {
        // Clipboard data must be movable global memory; once SetClipboardData succeeds the
        // clipboard owns it, so it is not freed here.
        HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
        ASSERT_NE(memory, nullptr);
        // An empty array is not copied; the block still goes on the clipboard.
        if (!bytes.empty()) {
            std::memcpy(GlobalLock(memory), bytes.data(), bytes.size());
            GlobalUnlock(memory);
        }
        ASSERT_TRUE(OpenClipboard(window));
        // Emptying first leaves the given format as the only one offered, so the paste cannot pick
        // another.
        EmptyClipboard();
        EXPECT_NE(SetClipboardData(format, memory), nullptr);
        CloseClipboard();
    }
    // Files copied in Explorer.
    void putFilesOnClipboard(const std::vector<std::string>& paths) {
        std::vector<std::wstring> names;
        for (const auto& path : paths) names.push_back(toWideText(path));
        ASSERT_TRUE(OpenClipboard(window));
        EmptyClipboard();
        // makeDrop builds the CF_HDROP block from the wide paths.
        EXPECT_NE(SetClipboardData(CF_HDROP, testing::makeDrop(names)), nullptr);
        CloseClipboard();
    }
    // The data of a format as a program pasting it gets it.
    ByteArray clipboardData(UINT format) {
        ByteArray bytes;
        // Opened with no owner window, as another program reads it; a clipboard that cannot be
        // opened gives an empty result, as an absent format does.
        if (!OpenClipboard(nullptr)) return bytes;
        // For a format the window only announced, this call is what makes the window render it,
        // and so what adds to renders.
        if (HANDLE data = GetClipboardData(format)) {
            const auto* memory = static_cast<const std::uint8_t*>(GlobalLock(data));
            // GlobalSize gives the size of the whole block, which may be larger than the data put
            // in it.
            if (memory) bytes.assign(memory, memory + GlobalSize(data));
            GlobalUnlock(data);
        }
        CloseClipboard();
        return bytes;
    }

    // Ctrl and the letter pressed while the focus is on `target` (a button of the window).
    void pressControlKey(char letter, HWND target = nullptr) {
        // By default the key goes to the current tab's clear button, so the focus is on a button
        // and not on an edit box, which keeps Ctrl+V for itself.
        if (!target) target = host::controlHandle(host::currentPage() == kJoinPage ? ui::kJoinClear : ui::kSplitClear);
        BYTE keys[256] = {};
        GetKeyboardState(keys);
        // Ctrl is set in this thread's key state so that any check of the Ctrl key while the
        // posted key is handled finds it down; 0x80 is the pressed bit.
        keys[VK_CONTROL] = 0x80;
        SetKeyboardState(keys);
        // The letter is posted as its virtual-key code, which for A to Z is the uppercase
        // character; an lParam of 1 is a repeat count of one.
        PostMessageW(target, WM_KEYDOWN, static_cast<WPARAM>(letter), 1);
        testing::pumpMessages();
        // Ctrl is released only after the messages are pumped, so it is down while the key is
        // handled and up for whatever the test does next.
        keys[VK_CONTROL] = 0;
        SetKeyboardState(keys);
    }

    // Opens the control's right-click menu and chooses the item with the
    // caption ("" chooses none); gives the captions the menu offered.
    std::vector<std::string> chooseFromMenu(std::string_view control, std::string_view caption) {
        std::vector<std::string> offered;
        // The hook answers for the user: the index of the first caption equal to `caption`, or -1,
        // which chooses nothing.
        host::setContextMenuHook([&](const std::string& name, const std::vector<std::string>& captions) {
            // Fails the test if the menu opened belongs to another control.
            EXPECT_EQ(name, control);
            offered = captions;
            for (std::size_t i = 0; i < captions.size(); ++i)
                if (captions[i] == caption) return static_cast<int>(i);
            return -1;
        });
        // The menu is asked for at the control's centre in screen coordinates, where a right click
        // would put it.
        const POINT point = testing::controlCentreOnScreen(control);
        SendMessageW(host::controlHandle(control), WM_CONTEXTMENU,
                     reinterpret_cast<WPARAM>(host::controlHandle(control)), MAKELPARAM(point.x, point.y));
        testing::pumpMessages();
        // Reset before returning, since the hook refers to `offered`, `control` and `caption`,
        // which end with this call.
        host::setContextMenuHook(nullptr);
        return offered;
    }

    // The colour the picture box shows at a place of its picture, given as
    // fractions of the picture's width and height.
    std::uint32_t shownAt(std::string_view box, double across, double down) {
        HWND handle = host::controlHandle(box);
        // Painted at once, so GetPixel below reads what the box shows now and not an older
        // picture.
        RedrawWindow(handle, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        const auto drawn = host::pictureDrawnRectangle(box);
        // No picture drawn gives 0, which never equals a colour read below, since those always
        // carry alpha 0xFF.
        if (!drawn) return 0;
        HDC dc = GetDC(handle);
        // The place is an offset into the drawn rectangle: for a rectangle 200 wide at x 10,
        // across 0.25 reads x 10 + 50 = 60.
        const COLORREF colour = GetPixel(dc, drawn->x + static_cast<int>(drawn->width * across),
                                         drawn->y + static_cast<int>(drawn->height * down));
        ReleaseDC(handle, dc);
        // COLORREF holds red in its low byte; it is repacked as 0xFFRRGGBB, so pure red comes out
        // equal to kRed.
        return 0xFF000000u | GetRValue(colour) << 16 | GetGValue(colour) << 8 | GetBValue(colour);
    }

    // Formats in the order the window rendered them; SetUp clears it.
    std::vector<UINT> renders;
};

bool isPastedLabel(const std::string& text) {
    const std::string prefix = "剪贴板图片 ";
    // rfind(prefix, 0) == 0 is a starts-with test; after the prefix come exactly eight bytes with
    // ':' as the third and sixth, as in "12:34:56", and the other six are not checked.
    return text.size() == prefix.size() + 8 && text.rfind(prefix, 0) == 0 && text[prefix.size() + 2] == ':' &&
           text[prefix.size() + 5] == ':';
}

TEST_F(ClipboardFlow, EachPictureFormatPastesIntoTheFirstEmptySlotAsAPngFile) {
    const Picture green = testing::solidPicture(30, 20, kGreen);
    const struct {
        const char* what;
        UINT format;
        ByteArray bytes;
    } cases[] = {
        {"PNG", host::pngClipboardFormat(), testing::encodePicture(green, kPngFormatText)},
        {"CF_DIB", CF_DIB, dibOf(green)},
        {"CF_DIBV5", CF_DIBV5, dibV5Of(green)},
    };
    // Each format in turn; the red picture in the first slot means the paste must pass over it to
    // reach the second.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        dropOn(ui::kSlotPictures[0], {picture("red.png", 30, 20, kRed)});
        putOnClipboard(c.format, c.bytes);
        pressControlKey(ui::kPasteKey);
        // The message is printed only when there is one, since messages[0] needs a non-empty list.
        EXPECT_TRUE(messages.empty()) << (messages.empty() ? "" : messages[0]);
        EXPECT_TRUE(isPastedLabel(host::readText(ui::kSlotLabels[1]))) << host::readText(ui::kSlotLabels[1]);
        ASSERT_TRUE(slotPath2.has_value());
        // The pasted picture is written as a file into the program's temporary folder, and the
        // slot keeps that file's path.
        EXPECT_EQ(testing::textPath(*slotPath2).parent_path().wstring(),
                  testing::textPath(programTemporaryFolder()).wstring());
        const testing::DecodedPicture kept = testing::decodePictureFile(testing::textPath(*slotPath2));
        ASSERT_TRUE(kept.loaded);
        EXPECT_EQ(kept.format, kPngFormatText);
        EXPECT_EQ(kept.picture.width, 30);
        EXPECT_EQ(kept.picture.at(15, 10), kGreen);
        // Two filled slots: the red picture and the pasted one.
        EXPECT_EQ(joinCount, 2);
        // Side by side: red on the left, the pasted green on the right.
        ASSERT_TRUE(shown(ui::kJoinPreview));
        // 60 is the two 30-wide pictures side by side.
        EXPECT_EQ(shown(ui::kJoinPreview)->width, 60);
        EXPECT_EQ(shownAt(ui::kJoinPreview, 0.25, 0.5), kRed);
        EXPECT_EQ(shownAt(ui::kJoinPreview, 0.75, 0.5), kGreen);
        // One pasted picture fills one slot; the third stays empty.
        EXPECT_FALSE(slotPath3.has_value());
    }
}

TEST_F(ClipboardFlow, FilesCopiedInExplorerFillTheSlotsFromTheFirstEmptyOneAsADrop) {
    // With the first slot filled, the four files meet slots two to four: the first three go there,
    // "d.png" is left over, and the message tells of 4 files for 3 places.
    dropOn(ui::kSlotPictures[0], {picture("first.png", 10, 10, kRed)});
    const std::vector<std::string> files = {picture("a.png", 10, 10, kGreen), picture("b.png", 10, 10, kBlue),
                                            picture("c.png", 10, 10, kYellow), picture("d.png", 10, 10, kRed)};
    putFilesOnClipboard(files);
    pressControlKey(ui::kPasteKey);
    EXPECT_EQ(slotPath2.value_or(""), files[0]);
    EXPECT_EQ(slotPath3.value_or(""), files[1]);
    EXPECT_EQ(slotPath4.value_or(""), files[2]);
    // The label is the file's name without its ending.
    EXPECT_EQ(host::readText(ui::kSlotLabels[3]), "c");
    EXPECT_EQ(messages, std::vector<std::string>{tooManyFilesMessage(4, 3)});
    // Three 10-wide pictures plus the first one, side by side, give 40.
    EXPECT_EQ(shown(ui::kJoinPreview)->width, 40);
}

TEST_F(ClipboardFlow, NothingToPasteOrOddContentsEndInAMessageAndChangeNothing) {
    ByteArray hugeHeader(64);
    // A 64-byte block whose leading size field claims far more than the 64 bytes there are.
    hugeHeader[0] = 0xFF, hugeHeader[1] = 0xFF, hugeHeader[2] = 0xFF, hugeHeader[3] = 0x7F;
    ByteArray hugePicture(sizeof(BITMAPINFOHEADER));
    // A header alone, claiming 100000 by 100000 pixels of 4 bytes, 40,000,000,000 bytes, with no
    // pixel bytes after it.
    BITMAPINFOHEADER header{sizeof header, 100000, 100000, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    std::memcpy(hugePicture.data(), &header, sizeof header);
    const std::string unreadable = "无法粘贴：";
    const struct {
        const char* what;
        UINT format;  // 0: an empty clipboard
        ByteArray bytes;
        std::string messageStart;
    } cases[] = {
        {"empty clipboard", 0, {}, std::string(kNoClipboardPictureMessage)},
        {"text only", CF_TEXT, {'h', 'i', 0}, std::string(kNoClipboardPictureMessage)},
        {"a bitmap of two bytes", CF_DIB, {40, 0}, unreadable},
        {"a huge header", CF_DIB, hugeHeader, unreadable},
        {"100000 x 100000 pixels in 40 bytes", CF_DIB, hugePicture, unreadable},
        {"PNG that is not one", host::pngClipboardFormat(), {'n', 'o', 't'}, unreadable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        // For the empty case nothing is put, and SetUp has already emptied the clipboard.
        if (c.format) putOnClipboard(c.format, c.bytes);
        pressControlKey(ui::kPasteKey);
        ASSERT_EQ(messages.size(), 1u);
        // rfind(..., 0) == 0 holds only when the message begins with the expected start.
        EXPECT_EQ(messages[0].rfind(c.messageStart, 0), 0u) << messages[0];
        EXPECT_FALSE(slotPath1.has_value());
        // The first slot keeps its default label, so a refused paste leaves no half-filled slot.
        EXPECT_EQ(host::readText(ui::kSlotLabels[0]), ui::kSlotLabelDefaults[0]);
    }
    // All four slots filled: nothing is replaced.
    SetUp();
    // All slots are filled so the paste has no empty one to go to.
    for (std::size_t slot = 0; slot < ui::kSlotCount; ++slot)
        dropOn(ui::kSlotPictures[slot], {picture("p" + std::to_string(slot) + ".png", 10, 10, kRed)});
    putOnClipboard(host::pngClipboardFormat(),
                   testing::encodePicture(testing::solidPicture(8, 8, kBlue), kPngFormatText));
    // The PNG is readable, so the only reason to refuse it is the full slots.
    pressControlKey(ui::kPasteKey);
    EXPECT_EQ(messages, std::vector<std::string>{std::string(kAllSlotsFullMessage)});
    for (std::size_t slot = 0; slot < ui::kSlotCount; ++slot)
        EXPECT_EQ(host::readText(ui::kSlotLabels[slot]), "p" + std::to_string(slot));
}

TEST_F(ClipboardFlow, CtrlVInAnEditBoxIsLeftToTheBox) {
    putOnClipboard(host::pngClipboardFormat(),
                   testing::encodePicture(testing::solidPicture(8, 8, kBlue), kPngFormatText));
    // The Ctrl+V goes to the thickness box, so the box handles it as text: no slot is filled and
    // no message shown, though a PNG is on the clipboard.
    pressControlKey(ui::kPasteKey, host::controlHandle(ui::kThicknessBox));
    EXPECT_FALSE(slotPath1.has_value());
    EXPECT_TRUE(messages.empty());
}

TEST_F(ClipboardFlow, APictureBoxsMenuPastesThereAndRemovesThatSlotAlone) {
    dropOn(ui::kSlotPictures[0], {picture("one.png", 10, 10, kRed)});
    dropOn(ui::kSlotPictures[1], {picture("two.png", 10, 10, kGreen)});
    dropOn(ui::kSlotPictures[2], {picture("three.png", 10, 10, kBlue)});
    // A slot box's menu offers these four captions; choosing "移除" on the second slot clears that
    // slot alone.
    EXPECT_EQ(chooseFromMenu(ui::kSlotPictures[1], "移除"), (std::vector<std::string>{"粘贴", "移除", "左移", "右移"}));
    EXPECT_FALSE(slotPath2.has_value());
    EXPECT_EQ(host::readText(ui::kSlotLabels[1]), ui::kSlotLabelDefaults[1]);
    EXPECT_FALSE(shown(ui::kSlotPictures[1]));
    // The pictures around it keep their slots: nothing moves into the emptied one.
    EXPECT_EQ(host::readText(ui::kSlotLabels[0]), "one");
    EXPECT_EQ(host::readText(ui::kSlotLabels[2]), "three");
    // Two slots stay filled.
    EXPECT_EQ(joinCount, 2);
    // "粘贴" on a filled box replaces its picture, as a drop on it does.
    putOnClipboard(host::pngClipboardFormat(),
                   testing::encodePicture(testing::solidPicture(10, 10, kYellow), kPngFormatText));
    // Pasted into the third box though the second is empty: the menu's paste goes where the menu
    // was opened, not to the first empty slot, which stays empty.
    chooseFromMenu(ui::kSlotPictures[2], "粘贴");
    EXPECT_TRUE(isPastedLabel(host::readText(ui::kSlotLabels[2])));
    EXPECT_TRUE(shown(ui::kSlotPictures[2]));
    EXPECT_FALSE(slotPath2.has_value());
    // The split tab's box has the same menu.
    showPage(kSplitPage);
    // The split source box offers only "粘贴" and "移除"; choosing the paste fills it.
    EXPECT_EQ(chooseFromMenu(ui::kSplitSourcePicture, "粘贴"), (std::vector<std::string>{"粘贴", "移除"}));
    EXPECT_TRUE(isPastedLabel(host::readText(ui::kSplitSourceLabel)));
    chooseFromMenu(ui::kSplitSourcePicture, "移除");
    // Removing clears the source path and brings back the default label.
    EXPECT_FALSE(splitSourcePath.has_value());
    EXPECT_EQ(host::readText(ui::kSplitSourceLabel), ui::kSplitSourceLabelDefault);
}

TEST_F(ClipboardFlow, CopyOffersTheJoinAndMakesEachFormatOnlyWhenItIsPasted) {
    dropOn(ui::kSlotPictures[0], {picture("red.png", 40, 30, kRed)});
    dropOn(ui::kSlotPictures[1], {picture("blue.png", 20, 10, kBlue)});
    // A thickness of 3 puts lines into the join.
    host::writeText(ui::kThicknessBox, "3");
    // Copying only announces the formats; none is made until a program asks.
    pressControlKey(ui::kCopyKey);
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_DIB));
    EXPECT_TRUE(IsClipboardFormatAvailable(host::pngClipboardFormat()));
    // Both formats are offered, yet none has been rendered.
    EXPECT_TRUE(renders.empty());
    // Saved as "保存" writes it.
    chooseFolder(testing::pathText(folder.path()));
    // Saving writes the same join to a file, which the clipboard formats are compared with; it
    // renders nothing.
    click(ui::kJoinChooseOutput);
    const std::string path = host::readText(ui::kJoinOutputBox);
    click(ui::kJoinSave);
    const testing::DecodedPicture saved = testing::decodePictureFile(testing::textPath(path));
    ASSERT_TRUE(saved.loaded);
    ASSERT_EQ(saved.picture.width, 80);  // the bars lie over the cells
    EXPECT_TRUE(renders.empty());

    // Reading CF_DIB is the first request, so exactly that one format is rendered now.
    const ByteArray dib = clipboardData(CF_DIB);
    EXPECT_EQ(renders, std::vector<UINT>{CF_DIB});
    // bitmapFileFromBlock gives the bytes of a bitmap file for the block, which decodePicture can
    // read.
    const formats::BitmapFile file = formats::bitmapFileFromBlock(dib);
    ASSERT_EQ(file.problem, formats::BitmapBlockProblem::none);
    const testing::DecodedPicture fromDib = testing::decodePicture(file.bytes);
    ASSERT_TRUE(fromDib.loaded);
    ASSERT_EQ(fromDib.picture.width, saved.picture.width);
    ASSERT_EQ(fromDib.picture.height, saved.picture.height);
    // The CF_DIB pixels are ORed with 0xFF000000 before comparing, so whatever their fourth byte
    // holds, only the colours must match the saved picture, which must then be opaque.
    for (int y = 0; y < saved.picture.height; ++y)
        for (int x = 0; x < saved.picture.width; ++x)
            ASSERT_EQ(fromDib.picture.at(x, y) | 0xFF000000u, saved.picture.at(x, y)) << x << "," << y;

    const testing::DecodedPicture fromPng = testing::decodePicture(clipboardData(host::pngClipboardFormat()));
    // The PNG is rendered only now, second, as it is read.
    EXPECT_EQ(renders, (std::vector<UINT>{CF_DIB, host::pngClipboardFormat()}));
    ASSERT_TRUE(fromPng.loaded);
    EXPECT_EQ(fromPng.format, kPngFormatText);
    EXPECT_EQ(fromPng.picture.pixels, saved.picture.pixels);
    // Pasted again, nothing is made again.
    clipboardData(CF_DIB);
    // The second read of CF_DIB found the data already made, so the count stays at two.
    EXPECT_EQ(renders.size(), 2u);
}

TEST_F(ClipboardFlow, WhatWasNotPastedIsMadeBeforeTheWindowLetsGoOfTheClipboard) {
    dropOn(ui::kSlotPictures[0], {picture("red.png", 12, 8, kRed)});
    // The preview's "复制" announces the formats as Ctrl+C does; nothing is rendered yet.
    chooseFromMenu(ui::kJoinPreview, "复制");
    EXPECT_TRUE(renders.empty());
    // WM_RENDERALLFORMATS is what Windows sends the clipboard owner before it goes away; sent
    // directly here, it makes both pending formats.
    SendMessageW(window, WM_RENDERALLFORMATS, 0, 0);
    EXPECT_EQ(renders.size(), 2u);
    // Read afterwards, the PNG comes from data already made, so renders stays at two.
    const testing::DecodedPicture fromPng = testing::decodePicture(clipboardData(host::pngClipboardFormat()));
    ASSERT_TRUE(fromPng.loaded);
    // (6, 4) is the middle of the 12 by 8 picture.
    EXPECT_EQ(fromPng.picture.at(6, 4), kRed);
    EXPECT_EQ(renders.size(), 2u);
}

TEST_F(ClipboardFlow, CopyWithNoPictureSaysSoAndLeavesTheClipboardAlone) {
    // Text is put first, to see that a copy with nothing to copy does not empty the clipboard.
    putOnClipboard(CF_TEXT, {'k', 'e', 'e', 'p', 0});
    pressControlKey(ui::kCopyKey);
    EXPECT_EQ(messages, std::vector<std::string>{std::string(kNothingToCopyMessage)});
    // The text's first byte is still there.
    EXPECT_EQ(clipboardData(CF_TEXT).at(0), 'k');
}

TEST_F(ClipboardFlow, ThePreviewsMenuSavesAsTheChosenEndingAsks) {
    dropOn(ui::kSlotPictures[0], {picture("red.png", 16, 12, kRed)});
    dropOn(ui::kSlotPictures[1], {picture("green.png", 16, 12, kGreen)});
    // "" matches no item, so this only reads the captions offered.
    EXPECT_EQ(chooseFromMenu(ui::kJoinPreview, ""), (std::vector<std::string>{"复制", "保存", "另存为…"}));
    const struct {
        const char* name;
        const char* format;
    } cases[] = {{"a.png", kPngFormatText},
                 {"b.BMP", kBmpFormatText},
                 {"c.jpeg", kJpegFormatText},
                 {"d.gif", kGifFormatText},
                 {"e.tif", kTiffFormatText}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        // A path inside the test's folder, which the hook returns as if chosen in the dialog.
        const std::string path = folder.file(c.name);
        // The hook captures `path` by reference; it is replaced in the next round or later in the
        // test, and TearDown resets the last one.
        host::setSaveDialogHook([&](const std::string& suggested) {
            EXPECT_EQ(suggested.rfind("拼接图_", 0), 0u) << suggested;
            return path;
        });
        chooseFromMenu(ui::kJoinPreview, "另存为…");
        // Messages are cleared each round, so each round must give exactly one saved message.
        EXPECT_EQ(messages, std::vector<std::string>{savedMessage(path)});
        const testing::DecodedPicture saved = testing::decodePictureFile(testing::textPath(path));
        ASSERT_TRUE(saved.loaded);
        // The format follows the ending chosen, whatever its letter case, as "b.BMP" shows.
        EXPECT_EQ(saved.format, c.format);
        // 32 is the two 16-wide pictures side by side.
        EXPECT_EQ(saved.picture.width, 32);
    }
    // An ending no format has, or a cancelled dialog: nothing is written.
    messages.clear();
    // ".webp" matches none of the formats, so the save is refused with a message and no file is
    // made.
    host::setSaveDialogHook([&](const std::string&) { return folder.file("x.webp"); });
    chooseFromMenu(ui::kJoinPreview, "另存为…");
    EXPECT_EQ(messages, std::vector<std::string>{std::string(kUnknownEndingMessage)});
    EXPECT_FALSE(std::filesystem::exists(testing::textPath(folder.file("x.webp"))));
    // An empty path is how the hook reports a cancelled dialog: no message is added, so the count
    // stays at one.
    host::setSaveDialogHook([&](const std::string&) { return std::string(); });
    chooseFromMenu(ui::kJoinPreview, "另存为…");
    EXPECT_EQ(messages.size(), 1u);
    // "保存" is the button's: without a chosen folder it asks for one.
    chooseFromMenu(ui::kJoinPreview, "保存");
    // back() is the newest message, the one "保存" just gave.
    EXPECT_EQ(messages.back(), kWrongSavePathMessage);
}

TEST_F(ClipboardFlow, OnTheSplitTabCtrlVFillsTheSourceAndCtrlCCopiesItsPicture) {
    showPage(kSplitPage);
    host::writeText(ui::kRowCountBox, "2");
    host::writeText(ui::kThicknessBox, "2");
    host::writeColour(ui::kColourPicker, RGB(0, 0, 255));
    // A plain 24-bit CF_DIB this time.
    putOnClipboard(CF_DIB, dibOf(testing::solidPicture(20, 10, kGreen)));
    pressControlKey(ui::kPasteKey);
    EXPECT_TRUE(isPastedLabel(host::readText(ui::kSplitSourceLabel)));
    // On the split tab the paste fills the source box and no join slot.
    EXPECT_FALSE(slotPath1.has_value());
    ASSERT_TRUE(shown(ui::kSplitPreview));
    // 0.2 of the way down lies away from the line between the rows.
    EXPECT_EQ(shownAt(ui::kSplitPreview, 0.5, 0.2), kGreen);
    pressControlKey(ui::kCopyKey);
    // The copy only announces the formats; reading the PNG next makes it.
    EXPECT_TRUE(renders.empty());
    const testing::DecodedPicture copied = testing::decodePicture(clipboardData(host::pngClipboardFormat()));
    ASSERT_TRUE(copied.loaded);
    EXPECT_EQ(copied.picture.width, 20);
    EXPECT_EQ(copied.picture.height, 10);
    EXPECT_EQ(copied.picture.at(10, 2), kGreen);
    EXPECT_EQ(copied.picture.at(10, 4), kBlue);  // the line ending at the bands' boundary
}

TEST_F(ClipboardFlow, ThePastedPicturesGoWithTheProgramsFolder) {
    putOnClipboard(host::pngClipboardFormat(),
                   testing::encodePicture(testing::solidPicture(8, 8, kBlue), kPngFormatText));
    pressControlKey(ui::kPasteKey);
    ASSERT_TRUE(slotPath1.has_value());
    const std::filesystem::path kept = testing::textPath(*slotPath1);
    EXPECT_TRUE(std::filesystem::exists(kept));
    // The slots are cleared first; removing the program's folder then takes the pasted file and
    // the folder with it.
    click(ui::kJoinClear);
    removeProgramTemporaryFolder();
    EXPECT_FALSE(std::filesystem::exists(kept));
    EXPECT_FALSE(std::filesystem::exists(kept.parent_path()));
}

// The bitmaps other programs put, with a half-transparent band and a marker in
// the top left corner, pasted through the window: the slot's picture keeps
// the alpha where the bitmap's carries any, and is opaque where it does not.
TEST_F(ClipboardFlow, BitmapsWithAlphaArePastedWithTheirTransparency) {
    using testing::BlockShape;
    // 9 by 6 pixels; the shapes below vary the header size, compression, row order, colour table
    // and masks around the same pixels.
    const testing::ArgbPicture picture = testing::bandedPicture(9, 6);
    // transparent says whether the slot must keep the bitmap's alpha; when false, the slot must
    // hold the same colours fully opaque, as for three masks with no alpha, a V5 header without an
    // alpha mask, or BI_RGB whose fourth bytes are all zero.
    const struct {
        const char* what;
        UINT format;
        BlockShape shape;
        bool transparent;
    } cases[] = {
        {"CF_DIB plain with alpha bytes, bottom-up", CF_DIB, {40, BI_RGB, false}, true},
        {"CF_DIB plain with alpha bytes, top-down", CF_DIB, {40, BI_RGB, true}, true},
        {"CF_DIB plain with alpha bytes and a colour table of 2", CF_DIB, {40, BI_RGB, false, 2}, true},
        {"CF_DIB plain, every fourth byte zero", CF_DIB, {40, BI_RGB, false, 0, 0, false}, false},
        {"CF_DIB plain, every fourth byte zero, top-down", CF_DIB, {40, BI_RGB, true, 0, 0, false}, false},
        {"CF_DIB plain, every fourth byte zero, a colour table of 2", CF_DIB, {40, BI_RGB, false, 2, 0, false}, false},
        {"CF_DIB three masks after the header: no alpha", CF_DIB, {40, BI_BITFIELDS, false}, false},
        {"CF_DIB four masks after the header", CF_DIB, {40, 6, false}, true},
        {"CF_DIB four masks and a colour table of 3, top-down", CF_DIB, {40, 6, true, 3}, true},
        {"CF_DIB V4 header with an alpha mask", CF_DIB, {108, BI_BITFIELDS, false}, true},
        {"CF_DIB V5 header with an alpha mask, top-down", CF_DIB, {124, BI_BITFIELDS, true}, true},
        {"CF_DIBV5 with an alpha mask, bottom-up", CF_DIBV5, {124, BI_BITFIELDS, false}, true},
        {"CF_DIBV5 with an alpha mask, top-down", CF_DIBV5, {124, BI_BITFIELDS, true}, true},
        {"CF_DIBV5 with an alpha mask and a colour table of 5", CF_DIBV5, {124, BI_BITFIELDS, false, 5}, true},
        {"CF_DIBV5 plain with alpha bytes", CF_DIBV5, {124, BI_RGB, true}, true},
        {"CF_DIBV5 without an alpha mask", CF_DIBV5, {124, BI_BITFIELDS, false, 0, 0}, false},
        {"CF_DIBV5 with its masks repeated after the header",
         CF_DIBV5,
         {124, BI_BITFIELDS, false, 0, 0xFF000000, true, true},
         true},
        {"CF_DIBV5 with its masks repeated after the header, top-down",
         CF_DIBV5,
         {124, BI_BITFIELDS, true, 0, 0xFF000000, true, true},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        // block32 lays the banded picture out in the case's shape.
        putOnClipboard(c.format, testing::block32(picture, c.shape));
        pressControlKey(ui::kPasteKey);
        EXPECT_TRUE(messages.empty()) << (messages.empty() ? "" : messages[0]);
        ASSERT_TRUE(slotPath1.has_value());
        EXPECT_TRUE(isPastedLabel(host::readText(ui::kSlotLabels[0])));
        const testing::DecodedPicture kept = testing::decodePictureFile(testing::textPath(*slotPath1));
        ASSERT_TRUE(kept.loaded);
        EXPECT_EQ(kept.format, kPngFormatText);
        // opaqueOf gives the expected pixels for bitmaps without alpha: the same colours at full
        // alpha.
        const testing::ArgbPicture expected = c.transparent ? picture : testing::opaqueOf(picture);
        ASSERT_EQ(kept.picture.width, expected.width);
        ASSERT_EQ(kept.picture.height, expected.height);
        // Printed in hex, so a wrong alpha byte is easy to see.
        for (int y = 0; y < expected.height; ++y)
            for (int x = 0; x < expected.width; ++x)
                EXPECT_EQ(kept.picture.at(x, y), expected.at(x, y)) << std::hex << x << "," << y;
        EXPECT_TRUE(shown(ui::kJoinPreview));
        // The paste has closed the clipboard again, whatever the format.
        EXPECT_TRUE(clipboardFreeForOthers());
    }
}

// Every broken block must end in the same refusal, an empty first slot and a closed clipboard.
TEST_F(ClipboardFlow, BrokenBitmapsAreRefusedAndTheClipboardIsLeftClosed) {
    const testing::ArgbPicture picture = testing::bandedPicture();
    // The masks sit right after the 40-byte part of a V5 header: red at 40, green at 44, blue at
    // 48 and alpha at 52, each written little-endian.
    auto withMasks = [&](std::uint32_t red, std::uint32_t green, std::uint32_t blue, std::uint32_t alpha) {
        ByteArray bytes = testing::block32(picture, {124, BI_BITFIELDS, false});
        testing::putLittle(bytes, 40, red);
        testing::putLittle(bytes, 44, green);
        testing::putLittle(bytes, 48, blue);
        testing::putLittle(bytes, 52, alpha);
        return bytes;
    };
    ByteArray shortPixels = testing::block32(picture, {124, BI_BITFIELDS, false});
    // The last 4 bytes, one 32-bit pixel, are cut off.
    shortPixels.resize(shortPixels.size() - 4);
    ByteArray tableTooLong = testing::block32(picture, {40, BI_RGB, false});
    testing::putLittle(tableTooLong, 32, 4);  // four colours said to stand before the pixels, none there
    ByteArray huge = testing::block32(picture, {124, BI_BITFIELDS, true});
    // Width at byte 4 and height at byte 8 of the header: 70000 by -70000 is a top-down picture of
    // 70000 * 70000 * 4 = 19,600,000,000 bytes, far past what the block holds.
    testing::putLittle(huge, 4, 70000);
    testing::putLittle(huge, 8, static_cast<std::uint32_t>(-70000));
    const struct {
        const char* what;
        UINT format;
        ByteArray bytes;
    } cases[] = {
        {"too short for its pixels", CF_DIBV5, shortPixels},
        {"too short for its colour table", CF_DIB, tableTooLong},
        {"overlapping masks", CF_DIBV5, withMasks(0x00FF0000, 0x00FFFF00, 0x000000FF, 0xFF000000)},
        {"alpha over the blue mask", CF_DIBV5, withMasks(0x00FF0000, 0x0000FF00, 0x000000FF, 0x000000FF)},
        {"zero masks", CF_DIBV5, withMasks(0, 0, 0, 0)},
        {"70000 x 70000 pixels", CF_DIBV5, huge},
        {"a header of twelve bytes", CF_DIBV5, ByteArray(picture.pixels.size(), 12)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        putOnClipboard(c.format, c.bytes);
        pressControlKey(ui::kPasteKey);
        ASSERT_EQ(messages.size(), 1u);
        // Every case must start with the same refusal text, whatever went wrong.
        EXPECT_EQ(messages[0].rfind("无法粘贴：", 0), 0u) << messages[0];
        EXPECT_FALSE(slotPath1.has_value());
        EXPECT_EQ(host::readText(ui::kSlotLabels[0]), ui::kSlotLabelDefaults[0]);
        // Refused pastes also close the clipboard.
        EXPECT_TRUE(clipboardFreeForOthers());
    }
}

TEST_F(ClipboardFlow, OnlyTheFormatPastedIsCopiedOutOfTheClipboard) {
    const testing::ArgbPicture picture = testing::bandedPicture();
    // A PNG and a bitmap, as a browser puts them: the PNG is the one read.
    const ByteArray png = testing::encodePicture(asPicture(picture), kPngFormatText);
    // Puts both formats in one opening of the clipboard, PNG first, each in its own movable block;
    // ASSERT_TRUE inside returns from this lambda only.
    auto putPngAndBitmap = [&](const ByteArray& pngBytes) {
        ASSERT_TRUE(OpenClipboard(window));
        EmptyClipboard();
        for (const auto& [format, bytes] :
             {std::pair{host::pngClipboardFormat(), pngBytes},
              std::pair{UINT{CF_DIBV5}, testing::block32(picture, {124, BI_BITFIELDS, false})}}) {
            HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
            std::memcpy(GlobalLock(memory), bytes.data(), bytes.size());
            GlobalUnlock(memory);
            EXPECT_NE(SetClipboardData(format, memory), nullptr);
        }
        CloseClipboard();
    };
    putPngAndBitmap(png);
    // Reset so dataAsked holds only this paste's requests.
    calls() = {};
    {
        // The StandIn lives only inside these braces; getData is set from its real() before the
        // key press, because notedGetClipboardData forwards to it.
        testing::StandIn getData(host::clipboardapi::GetClipboardData, &notedGetClipboardData);
        calls().getData = getData.real();
        pressControlKey(ui::kPasteKey);
    }
    // Only the PNG's data was fetched; the CF_DIBV5 on the clipboard was never copied out.
    EXPECT_EQ(calls().dataAsked, std::vector<UINT>{host::pngClipboardFormat()});
    ASSERT_TRUE(slotPath1.has_value());
    EXPECT_EQ(testing::decodePictureFile(testing::textPath(*slotPath1)).picture.pixels, picture.pixels);
    // A PNG that does not read: the bitmap is read next, and it is pasted.
    putPngAndBitmap({'n', 'o', 't'});
    calls() = {};
    {
        testing::StandIn getData(host::clipboardapi::GetClipboardData, &notedGetClipboardData);
        calls().getData = getData.real();
        pressControlKey(ui::kPasteKey);
    }
    // The PNG that fails is fetched first, then CF_DIBV5, and no more.
    EXPECT_EQ(calls().dataAsked, (std::vector<UINT>{host::pngClipboardFormat(), CF_DIBV5}));
    EXPECT_TRUE(messages.empty()) << (messages.empty() ? "" : messages[0]);
    // Slot 1 still holds the first paste, so this one goes to slot 2.
    ASSERT_TRUE(slotPath2.has_value());
    EXPECT_EQ(testing::decodePictureFile(testing::textPath(*slotPath2)).picture.pixels, picture.pixels);
}

// A composed picture whose canvas has transparency, as a join of PNGs with
// transparency gives: shown in the preview and copied from it.
TEST_F(ClipboardFlow, APictureWithTransparencyIsCopiedAsPngAndAsABitmapWithAlpha) {
    const testing::ArgbPicture picture = testing::bandedPicture(20, 12);
    // The composer gives the banded 20 by 12 picture on a 32-bit canvas each time it is called,
    // for showing and for copying.
    const CanvasComposer compose = [&picture] {
        ComposedPicture composed;
        composed.format = kPngFormatText;
        composed.width = picture.width;
        composed.height = picture.height;
        composed.canvas = std::make_shared<BitmapObject>();
        composed.canvas->loadImageFromStream(testing::encodePicture(asPicture(picture), kPngFormatText));
        return composed;
    };
    ComposedPicture shownPicture = compose();
    // Checks the canvas really is 32-bit ARGB, so the picture shown carries its alpha.
    ASSERT_EQ(shownPicture.canvas->getImagePixelFormat(), kPixelFormat32bppARGB);
    showComposedPicture(ui::kJoinPreview, shownPicture);
    // Copies from the preview with the composer; nothing is rendered until a format is read.
    copyPictureWith(ui::kJoinPreview, compose);
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(renders.empty());

    // CF_DIBV5 is asked for first here, so it is rendered first.
    const ByteArray v5 = clipboardData(CF_DIBV5);
    EXPECT_EQ(renders, std::vector<UINT>{CF_DIBV5});
    const formats::BitmapBlock read = formats::readBitmapBlock(v5);
    ASSERT_EQ(read.problem, formats::BitmapBlockProblem::none);
    // The block has a full V5 header with BI_BITFIELDS and alpha in the top byte.
    EXPECT_EQ(read.layout.headerSize, sizeof(BITMAPV5HEADER));
    EXPECT_EQ(read.layout.compression, static_cast<std::uint32_t>(BI_BITFIELDS));
    EXPECT_EQ(read.layout.masks.alpha, 0xFF000000u);
    const std::optional<formats::ArgbPixels> fromV5 = formats::transparentPixels(v5, read.layout);
    ASSERT_TRUE(fromV5);
    // The V5 pixels equal the source's, alpha included.
    EXPECT_EQ(fromV5->pixels, picture.pixels);

    const testing::DecodedPicture fromPng = testing::decodePicture(clipboardData(host::pngClipboardFormat()));
    ASSERT_TRUE(fromPng.loaded);
    EXPECT_EQ(fromPng.format, kPngFormatText);
    EXPECT_EQ(fromPng.picture.pixels, picture.pixels);

    // CF_DIB, 40 bytes of header and 32 bits plain, as the picture shows over
    // white: programs that read only that format show no black where it is clear.
    const std::optional<std::vector<std::uint32_t>> fromDib = dibPixelsWithFourthByte(clipboardData(CF_DIB));
    ASSERT_TRUE(fromDib);
    EXPECT_EQ(*fromDib, shownOverWhite(picture.pixels));
    // Each of the three formats was rendered once, in the order they were read.
    EXPECT_EQ(renders, (std::vector<UINT>{CF_DIBV5, host::pngClipboardFormat(), CF_DIB}));

    // An opaque preview offers what it always did: CF_DIB and PNG, no more.
    ComposedPicture opaque = compose();
    // Same size and format as compose gives, but the preview shows an opaque canvas.
    opaque.canvas = std::make_shared<BitmapObject>();
    opaque.canvas->loadImageFromStream(testing::encodePicture(asPicture(testing::opaqueOf(picture)), kPngFormatText));
    showComposedPicture(ui::kJoinPreview, opaque);
    renders.clear();
    // The composer still gives the transparent picture, yet only CF_DIB and PNG are made, so which
    // formats are offered follows the picture the preview shows.
    copyPictureWith(ui::kJoinPreview, compose);
    // Renders everything pending at once, so renders lists every format offered.
    SendMessageW(window, WM_RENDERALLFORMATS, 0, 0);
    EXPECT_EQ(renders, (std::vector<UINT>{CF_DIB, host::pngClipboardFormat()}));
}

// The same through the window: a transparent logo dropped beside an opaque
// picture, joined to PNG and copied with Ctrl+C, comes out of the clipboard
// with its alpha, in CF_DIBV5 and in PNG, as "保存" writes it.
TEST_F(ClipboardFlow, ACopiedJoinOfATransparentLogoKeepsItsAlpha) {
    const std::string logo = testing::pathText(folder.path() / "logo.png");
    // A 40 by 30 logo with clear and half-clear parts, written as PNG so the file keeps its alpha.
    testing::writePicture(testing::textPath(logo), testing::logoPicture(40, 30, 0x3366CC), kPngFormatText);
    dropOn(ui::kSlotPictures[0], {logo});
    dropOn(ui::kSlotPictures[1], {picture("red.png", 40, 30, kRed)});
    // Thickness 2, so the join has a line between its cells.
    host::writeText(ui::kThicknessBox, "2");
    pressControlKey(ui::kCopyKey);
    ASSERT_TRUE(messages.empty());
    // A join with transparency offers CF_DIBV5 as well.
    ASSERT_TRUE(IsClipboardFormatAvailable(CF_DIBV5));
    chooseFolder(testing::pathText(folder.path()));
    click(ui::kJoinChooseOutput);
    const std::string path = host::readText(ui::kJoinOutputBox);
    click(ui::kJoinSave);
    const testing::DecodedPicture saved = testing::decodePictureFile(testing::textPath(path));
    ASSERT_TRUE(saved.loaded);
    const testing::LogoPoints at = testing::logoPoints(40, 30);
    // The saved file keeps the logo's clear corner at alpha 0 and its edge at kLogoEdgeAlpha.
    EXPECT_EQ(saved.picture.at(at.clearX, at.clearY) >> 24, 0u);
    EXPECT_EQ(saved.picture.at(at.halfX, at.halfY) >> 24, testing::kLogoEdgeAlpha);
    // (60, 15) lies in the red picture's half, which stays opaque red.
    EXPECT_EQ(saved.picture.at(60, 15), kRed);

    const ByteArray v5 = clipboardData(CF_DIBV5);
    const formats::BitmapBlock read = formats::readBitmapBlock(v5);
    ASSERT_EQ(read.problem, formats::BitmapBlockProblem::none);
    const std::optional<formats::ArgbPixels> fromV5 = formats::transparentPixels(v5, read.layout);
    ASSERT_TRUE(fromV5);
    // CF_DIBV5 gives the saved file's pixels exactly, alpha included.
    EXPECT_EQ(fromV5->pixels, saved.picture.pixels);
    const testing::DecodedPicture fromPng = testing::decodePicture(clipboardData(host::pngClipboardFormat()));
    ASSERT_TRUE(fromPng.loaded);
    EXPECT_EQ(fromPng.picture.pixels, saved.picture.pixels);
    // CF_DIB: over white, the clear corner white, the soft edge lightened.
    const std::optional<std::vector<std::uint32_t>> fromDib = dibPixelsWithFourthByte(clipboardData(CF_DIB));
    ASSERT_TRUE(fromDib);
    EXPECT_EQ(*fromDib, shownOverWhite(saved.picture.pixels));
    // Index y * width + x, top row first: the clear corner shows pure white in CF_DIB.
    EXPECT_EQ((*fromDib)[static_cast<std::size_t>(at.clearY * saved.picture.width + at.clearX)], 0xFFFFFFFFu);
}

// The split tab's copy of a transparent logo, cut by lines: PNG and CF_DIBV5
// keep the alpha, CF_DIB shows it over white.
TEST_F(ClipboardFlow, ACopiedSplitOfATransparentLogoPastesRightInEveryFormat) {
    showPage(kSplitPage);
    host::writeText(ui::kRowCountBox, "2");
    host::writeText(ui::kThicknessBox, "2");
    host::writeColour(ui::kColourPicker, RGB(0, 0, 255));
    const std::string logo = testing::pathText(folder.path() / "logo.png");
    // A 48 by 36 logo, so its rows split into two bands of 18.
    testing::writePicture(testing::textPath(logo), testing::logoPicture(48, 36, 0x3366CC), kPngFormatText);
    dropOn(ui::kSplitSourcePicture, {logo});
    pressControlKey(ui::kCopyKey);
    ASSERT_TRUE(messages.empty());
    ASSERT_TRUE(IsClipboardFormatAvailable(CF_DIBV5));

    const testing::DecodedPicture fromPng = testing::decodePicture(clipboardData(host::pngClipboardFormat()));
    ASSERT_TRUE(fromPng.loaded);
    ASSERT_EQ(fromPng.picture.width, 48);
    ASSERT_EQ(fromPng.picture.height, 36);
    const testing::LogoPoints at = testing::logoPoints(48, 36);
    EXPECT_EQ(fromPng.picture.at(at.clearX, at.clearY) >> 24, 0u);
    EXPECT_EQ(fromPng.picture.at(at.halfX, at.halfY) >> 24, testing::kLogoEdgeAlpha);
    EXPECT_EQ(fromPng.picture.at(at.clearX, 17), kBlue);  // the line between the two rows

    const ByteArray v5 = clipboardData(CF_DIBV5);
    const formats::BitmapBlock read = formats::readBitmapBlock(v5);
    ASSERT_EQ(read.problem, formats::BitmapBlockProblem::none);
    const std::optional<formats::ArgbPixels> fromV5 = formats::transparentPixels(v5, read.layout);
    ASSERT_TRUE(fromV5);
    // CF_DIBV5 matches the PNG pixel for pixel.
    EXPECT_EQ(fromV5->pixels, fromPng.picture.pixels);

    const std::optional<std::vector<std::uint32_t>> fromDib = dibPixelsWithFourthByte(clipboardData(CF_DIB));
    ASSERT_TRUE(fromDib);
    EXPECT_EQ(*fromDib, shownOverWhite(fromPng.picture.pixels));
    // 48 is the picture's width, for the top-row-first index.
    EXPECT_EQ((*fromDib)[static_cast<std::size_t>(at.clearY * 48 + at.clearX)], 0xFFFFFFFFu);
    // The half-clear edge in CF_DIB is the logo's colour blended over white at the edge alpha.
    EXPECT_EQ((*fromDib)[static_cast<std::size_t>(at.halfY * 48 + at.halfX)],
              testing::overWhite(0x3366CC, testing::kLogoEdgeAlpha));
}

TEST_F(ClipboardFlow, WhenTheMemoryForAFormatCannotBeHadNothingIsLeftOpenOrBehind) {
    dropOn(ui::kSlotPictures[0], {picture("red.png", 12, 8, kRed)});
    // One picture is copied; its formats are now pending.
    pressControlKey(ui::kCopyKey);
    {
        // No memory at all: the format is not made, and nothing fails.
        testing::StandIn alloc(host::clipboardapi::GlobalAlloc, &noGlobalAlloc);
        // While GlobalAlloc fails, the read gets no data.
        EXPECT_TRUE(clipboardData(CF_DIB).empty());
    }
    // Even after the failed render the clipboard is closed.
    EXPECT_TRUE(clipboardFreeForOthers());
    // Memory the clipboard refuses is freed again.
    calls() = {};
    {
        // SetClipboardData refuses and GlobalFree is recorded; globalFree is set before the
        // message below, since notedGlobalFree forwards to it.
        testing::StandIn set(host::clipboardapi::SetClipboardData, &refusingSetClipboardData);
        testing::StandIn release(host::clipboardapi::GlobalFree, &notedGlobalFree);
        calls().globalFree = release.real();
        // Every pending format is rendered now, each into memory the clipboard refuses.
        SendMessageW(window, WM_RENDERALLFORMATS, 0, 0);
    }
    // CF_DIB, whose render failed above, does not reach SetClipboardData again.
    EXPECT_EQ(calls().refused.size(), 1u);  // the PNG, the one still pending
    // Each refused handle was freed, in the same order, and nothing else.
    EXPECT_EQ(calls().freed, std::vector<HGLOBAL>(calls().refused.begin(), calls().refused.end()));
    EXPECT_TRUE(clipboardFreeForOthers());
    // None of these failures shows a message.
    EXPECT_TRUE(messages.empty());
}

}  // namespace
}  // namespace pixmora
