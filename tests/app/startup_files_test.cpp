// Pictures handed to the program on its command line, as Explorer's "Send to",
// "Open with" and a drop on the program's icon hand them over: the real main
// window must come out exactly as if they had been dropped on the join slots
// one after the other.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/shared_types.h"
#include "base/text_conversion.h"
#include "base/unique_handle.h"
#include "host/core/control_registry.h"
#include "host/core/control_text.h"
#include "app/startup_files.h"
#include "state/app_globals.h"
#include "tests/support/main_window_fixture.h"
#include "tests/support/window_flow.h"
#include "ui/main_window_controls.h"

namespace pixmora {
namespace {

struct MemoryDcTraits {
    using Handle = HDC;
    static Handle empty() { return nullptr; }
    static void close(Handle dc) { DeleteDC(dc); }
};

// The pixels the control shows on screen, row by row, as 0x00RRGGBB.
std::vector<std::uint32_t> shownPixels(ui::ControlName control) {
    HWND window = host::controlHandle(control);
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    RECT client{};
    GetClientRect(window, &client);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = client.right;
    info.bmiHeader.biHeight = -client.bottom;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    HDC screen = GetDC(window);
    const UniqueHandle<MemoryDcTraits> memory(CreateCompatibleDC(screen));
    void* bits = nullptr;
    const UniqueHandle<GdiObjectTraits<HBITMAP>> bitmap(
        CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    std::vector<std::uint32_t> pixels;
    if (memory && bitmap && bits) {
        const ScopedSelection selection(memory.get(), bitmap.get());
        BitBlt(memory.get(), 0, 0, client.right, client.bottom, screen, 0, 0, SRCCOPY);
        GdiFlush();
        const auto* first = static_cast<const std::uint32_t*>(bits);
        pixels.assign(first, first + static_cast<std::size_t>(client.right) * client.bottom);
        for (auto& pixel : pixels) pixel &= 0x00FFFFFF;
    }
    ReleaseDC(window, screen);
    return pixels;
}

// Everything a filled join slot changes in the window.
struct JoinSlotsState {
    std::vector<std::string> paths;
    std::vector<std::string> labels;
    std::vector<std::string> thumbnailPlaces;
    std::vector<std::vector<std::uint32_t>> thumbnails;
    std::string previewPlace;
    std::vector<std::uint32_t> preview;
};

// Where a picture box draws its picture, as text: "none" when it is empty.
std::string placeText(const std::optional<RectI>& place) {
    if (!place) return "none";
    return std::to_string(place->x) + "," + std::to_string(place->y) + " " + std::to_string(place->width) + "x" +
           std::to_string(place->height);
}

class StartupFilesTest : public testing::WindowFlowTest {
protected:
    JoinSlotsState state() {
        testing::pumpMessages();
        JoinSlotsState seen;
        for (auto* path : {&slotPath1, &slotPath2, &slotPath3, &slotPath4}) seen.paths.push_back(path->value_or("-"));
        for (std::size_t slot = 0; slot < ui::kSlotCount; ++slot) {
            seen.labels.push_back(host::readText(ui::kSlotLabels[slot]));
            seen.thumbnailPlaces.push_back(placeText(shown(ui::kSlotPictures[slot])));
            seen.thumbnails.push_back(shownPixels(ui::kSlotPictures[slot]));
        }
        seen.previewPlace = placeText(shown(ui::kJoinPreview));
        seen.preview = shownPixels(ui::kJoinPreview);
        return seen;
    }

    // Six pictures of different sizes and colours; one has a Chinese name with a space.
    std::vector<std::string> sixPictures() {
        return {picture("红 图.png", 40, 30, 0xFFFF0000), picture("green.png", 20, 50, 0xFF00FF00),
                picture("blue.png", 60, 20, 0xFF0000FF),  picture("黄.png", 30, 30, 0xFFFFFF00),
                picture("e.png", 10, 10, 0xFF000000),     picture("f.png", 12, 12, 0xFF808080)};
    }

    // Empties the join slots again between the drops and the arguments.
    void emptySlots() {
        click(ui::kJoinClear);
        messages.clear();
    }
};

void expectSameState(const JoinSlotsState& byArguments, const JoinSlotsState& byDrops) {
    EXPECT_EQ(byArguments.paths, byDrops.paths);
    EXPECT_EQ(byArguments.labels, byDrops.labels);
    EXPECT_EQ(byArguments.thumbnailPlaces, byDrops.thumbnailPlaces);
    EXPECT_TRUE(byArguments.thumbnails == byDrops.thumbnails) << "the slots' boxes show other pixels";
    EXPECT_EQ(byArguments.previewPlace, byDrops.previewPlace);
    EXPECT_TRUE(byArguments.preview == byDrops.preview) << "the preview shows other pixels";
}

const char* const kTitles[] = {"红 图", "green", "blue", "黄"};

TEST_F(StartupFilesTest, OneToFourPicturesFillTheSlotsInOrderAsDropsDo) {
    const std::vector<std::string> pictures = sixPictures();
    for (std::size_t count = 1; count <= ui::kSlotCount; ++count) {
        SCOPED_TRACE(count);
        const std::vector<std::string> given(pictures.begin(), pictures.begin() + count);
        emptySlots();
        for (std::size_t slot = 0; slot < count; ++slot) dropOn(ui::kSlotPictures[slot], {given[slot]});
        const JoinSlotsState byDrops = state();
        emptySlots();
        openStartupFiles(given);
        const JoinSlotsState byArguments = state();
        expectSameState(byArguments, byDrops);
        EXPECT_TRUE(messages.empty());
        // What the drops themselves gave: the files' titles, their pictures and a preview.
        for (std::size_t slot = 0; slot < ui::kSlotCount; ++slot) {
            EXPECT_EQ(byArguments.labels[slot], slot < count ? kTitles[slot] : ui::kSlotLabelDefaults[slot]);
            EXPECT_EQ(byArguments.paths[slot], slot < count ? given[slot] : "-");
            EXPECT_EQ(byArguments.thumbnailPlaces[slot] != "none", slot < count);
        }
        EXPECT_NE(byArguments.previewPlace, "none");
        // The screen was read: the preview shows the pictures' colours, not one blank.
        EXPECT_GT(std::set<std::uint32_t>(byArguments.preview.begin(), byArguments.preview.end()).size(), count);
    }
}

TEST_F(StartupFilesTest, MoreThanFourTakeTheFirstFourAndSaySoOnce) {
    const std::vector<std::string> pictures = sixPictures();
    for (std::size_t slot = 0; slot < ui::kSlotCount; ++slot) dropOn(ui::kSlotPictures[slot], {pictures[slot]});
    const JoinSlotsState byDrops = state();
    emptySlots();
    openStartupFiles(pictures);
    expectSameState(state(), byDrops);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], tooManyStartupFilesMessage(6));
    EXPECT_NE(messages[0].find("前 4 张"), std::string::npos) << messages[0];
    EXPECT_NE(messages[0].find("6"), std::string::npos) << messages[0];
}

TEST_F(StartupFilesTest, NoPicturesChangeNothing) {
    const JoinSlotsState before = state();
    openStartupFiles({});
    expectSameState(state(), before);
    EXPECT_EQ(before.labels, (std::vector<std::string>(ui::kSlotLabelDefaults.begin(), ui::kSlotLabelDefaults.end())));
    EXPECT_TRUE(messages.empty());
}

// The command line as Windows hands it over, split as Windows splits it.
TEST(CommandLineFiles, TheArgumentsAfterTheProgramBecomeFullPaths) {
    wchar_t current[MAX_PATH];
    ASSERT_GT(GetCurrentDirectoryW(MAX_PATH, current), 0u);
    std::string here = wideToText(current);
    if (here.back() != '\\') here += '\\';
    const struct {
        const wchar_t* commandLine;
        std::vector<std::string> files;
    } cases[] = {
        {L"", {}},
        {L"\"C:\\Program Files\\Pixmora\\Pixmora.exe\"", {}},
        {L"\"C:\\Program Files\\Pixmora\\Pixmora.exe\" C:\\a.png \"D:\\图片 一\\乙.jpg\"",
         {"C:\\a.png", "D:\\图片 一\\乙.jpg"}},
        {L"Pixmora.exe relative.png sub\\..\\other.jpg", {here + "relative.png", here + "other.jpg"}},
        {L"Pixmora.exe \"\" C:\\b.png", {"C:\\b.png"}},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(wideToText(item.commandLine));
        EXPECT_EQ(commandLineFiles(item.commandLine), item.files);
    }
}

}  // namespace
}  // namespace pixmora
