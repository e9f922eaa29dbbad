#pragma once
// The settings the main window remembers for the user from one start to the
// next, kept under HKEY_CURRENT_USER\Software\Pixmora: the divider thickness
// and colour, the edge bars, the join's arrangement, "保持比例" and "去除重叠", the split's
// row and column counts, and the folder last chosen with "选择保存位置".
//
// Each value is read on its own: one that is missing, of another registry type
// or out of range gives that setting's default, whatever the others hold.
#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pixmora {

inline constexpr std::string_view kSettingsKey = "Software\\Pixmora";

// The value names: REG_DWORD, but for the folder's REG_SZ.
inline constexpr std::string_view kThicknessValue = "DividerThickness";
inline constexpr std::string_view kColourValue = "DividerColour";  // 0xRRGGBB
inline constexpr std::string_view kEdgeBarsValue = "EdgeBars";     // 1 ticked, 0 not
inline constexpr std::string_view kArrangementValue = "JoinArrangement";
inline constexpr std::string_view kKeepProportionsValue = "KeepProportions";  // 1 ticked, 0 not
inline constexpr std::string_view kRemoveOverlapValue = "RemoveOverlap";      // 1 ticked, 0 not
inline constexpr std::string_view kRowsValue = "SplitRows";
inline constexpr std::string_view kColumnsValue = "SplitColumns";
inline constexpr std::string_view kSaveFolderValue = "SaveFolder";

// The join's three arrangements, by the number stored for them.
enum class Arrangement : std::uint32_t { SideBySide = 0, Stacked = 1, Grid = 2 };

// The accepted ranges: the thickness spinner's, and what a count box takes
// (two digits; a count of 0 is refused when saving, so it is not brought back).
inline constexpr int kLowestThickness = 0;
inline constexpr int kHighestThickness = 100;
inline constexpr int kLowestCount = 1;
inline constexpr int kHighestCount = 99;

// Every setting; as constructed, the window's defaults.
struct WindowSettings {
    int thickness = 1;
    COLORREF colour = RGB(255, 255, 255);
    bool edgeBars = true;
    Arrangement arrangement = Arrangement::SideBySide;
    bool keepProportions = false;
    bool removeOverlap = false;
    int rows = 1;
    int columns = 1;
    // An existing folder, or "" when none is remembered.
    std::string saveFolder;
};

// The remembered settings, each checked; defaults for the rest.
WindowSettings loadWindowSettings();

// Writes every setting but the folder.
void storeWindowSettings(const WindowSettings& settings);

// Remembers a folder chosen for saving; "" (the dialog cancelled) changes nothing.
void storeSaveFolder(std::string_view folder);

// The whole number when it lies in the range; nothing for a fraction or a
// number outside it.
std::optional<int> numberInRange(double value, int lowest, int highest);

}  // namespace pixmora
