/*
 * Reads and writes the window's settings as per-user registry values, one value per setting, under
 * a single key. Each reader falls back to its own setting's default when the value is missing or
 * outside its range. numberInRange makes the range and whole-number check both for stored numbers
 * here and for texts shown in the window.
 */
#include "app/remembered_settings.h"

#include <cmath>

#include "base/user_registry.h"
#include "base/whole_file.h"

namespace pixmora {
namespace {

// A missing value and an out-of-range one both give fallback. For example, a stored thickness of
// 250 with range 0 to 100 returns the default 1.
int rememberedNumber(std::string_view name, int lowest, int highest, int fallback) {
    const std::optional<std::uint32_t> stored = readUserNumber(kSettingsKey, name);
    if (!stored) return fallback;
    return numberInRange(*stored, lowest, highest).value_or(fallback);
}

// Only 1 counts as ticked. A stored 2 lies outside 0 to 1 and gives the fallback, not true.
bool rememberedTick(std::string_view name, bool fallback) {
    return rememberedNumber(name, 0, 1, fallback ? 1 : 0) == 1;
}

// Stored as 0xRRGGBB, as colours are written in hex; held as a COLORREF (0x00BBGGRR).
COLORREF rememberedColour(COLORREF fallback) {
    // Anything above 0xFFFFFF cannot be 0xRRGGBB and gives the fallback. For example, a stored
    // 0xFF8000 becomes RGB(0xFF, 0x80, 0x00), which is held as 0x000080FF.
    const std::optional<std::uint32_t> stored = readUserNumber(kSettingsKey, kColourValue);
    if (!stored || *stored > 0xFFFFFF) return fallback;
    return RGB((*stored >> 16) & 0xFF, (*stored >> 8) & 0xFF, *stored & 0xFF);
}

std::uint32_t storedColour(COLORREF colour) {
    // The reverse of rememberedColour: RGB(0xFF, 0x80, 0x00) is written back as 0xFF8000.
    return std::uint32_t{GetRValue(colour)} << 16 | std::uint32_t{GetGValue(colour)} << 8 | GetBValue(colour);
}

}  // namespace

std::optional<int> numberInRange(double value, int lowest, int highest) {
    if (!(value >= lowest && value <= highest) || std::floor(value) != value) return std::nullopt;
    return static_cast<int>(value);
}

WindowSettings loadWindowSettings() {
    const WindowSettings defaults;
    WindowSettings settings;
    settings.thickness = rememberedNumber(kThicknessValue, kLowestThickness, kHighestThickness, defaults.thickness);
    settings.colour = rememberedColour(defaults.colour);
    settings.edgeBars = rememberedTick(kEdgeBarsValue, defaults.edgeBars);
    // Only 0, 1 or 2 get through, so the cast always names one of Arrangement's three values.
    settings.arrangement =
        static_cast<Arrangement>(rememberedNumber(kArrangementValue, 0, 2, static_cast<int>(defaults.arrangement)));
    settings.keepProportions = rememberedTick(kKeepProportionsValue, defaults.keepProportions);
    settings.removeOverlap = rememberedTick(kRemoveOverlapValue, defaults.removeOverlap);
    settings.rows = rememberedNumber(kRowsValue, kLowestCount, kHighestCount, defaults.rows);
    settings.columns = rememberedNumber(kColumnsValue, kLowestCount, kHighestCount, defaults.columns);
    const std::optional<std::string> folder = readUserText(kSettingsKey, kSaveFolderValue);
    // A remembered path that pathKindAt does not report as a folder is dropped, and saveFolder
    // stays empty.
    if (folder && pathKindAt(*folder) == PathKind::folder) settings.saveFolder = *folder;
    return settings;
}

void storeWindowSettings(const WindowSettings& settings) {
    // The casts expect non-negative numbers. shownSettings, which settings_events.cpp passes here,
    // only yields numbers inside their ranges.
    writeUserNumber(kSettingsKey, kThicknessValue, static_cast<std::uint32_t>(settings.thickness));
    writeUserNumber(kSettingsKey, kColourValue, storedColour(settings.colour));
    writeUserNumber(kSettingsKey, kEdgeBarsValue, settings.edgeBars ? 1 : 0);
    writeUserNumber(kSettingsKey, kArrangementValue, static_cast<std::uint32_t>(settings.arrangement));
    writeUserNumber(kSettingsKey, kKeepProportionsValue, settings.keepProportions ? 1 : 0);
    writeUserNumber(kSettingsKey, kRemoveOverlapValue, settings.removeOverlap ? 1 : 0);
    writeUserNumber(kSettingsKey, kRowsValue, static_cast<std::uint32_t>(settings.rows));
    writeUserNumber(kSettingsKey, kColumnsValue, static_cast<std::uint32_t>(settings.columns));
}

void storeSaveFolder(std::string_view folder) {
    if (!folder.empty()) writeUserText(kSettingsKey, kSaveFolderValue, folder);
}

}  // namespace pixmora
