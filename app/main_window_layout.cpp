/*
 * Builds, once, the main window's description: its title, its size and a list of control
 * descriptions. Each control is filled through a small helper that fixes its kind, page and the
 * fields shared by controls of that sort. Controls on kAllPages are shared; the rest sit on the
 * join page (0) or the split page (1). mainWindowLayout keeps the result in a function-local
 * static, so every call returns the same object, and describedWithSettings takes a copy before
 * changing texts. List order matters: the tab control is added last.
 */
#include "app/main_window_layout.h"

#include <cstddef>
#include <string>
#include <string_view>

#include "ui/main_window_controls.h"

// The table names only the settings that differ from a control's defaults.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace pixmora {
namespace {

using host::ControlDescription;
using host::ControlKind;
using host::kAllPages;
using std::string;
using std::string_view;

// The colour picker starts white, and the edge-bar toggle's text is red.
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// Captions and hints: beyond position and text, only the bold flag varies.
ControlDescription label(string_view name, int page, int left, int top, int width, int height, string_view text,
                         bool bold) {
    return {.name = string(name),
            .kind = ControlKind::TransparentLabel,
            .page = page,
            .left = left,
            .top = top,
            .width = width,
            .height = height,
            .text = string(text),
            .boldFont = bold};
}

// A slot's label, the output path box: the program writes them, the user cannot.
ControlDescription slotLabel(string_view name, int page, int left, string_view text) {
    // Every slot label shares top 30 and the 176-pixel width of the picture boxes under it; only
    // left and text vary.
    return {.name = string(name),
            .kind = ControlKind::EditBox,
            .page = page,
            .left = left,
            .top = 30,
            .width = 176,
            .height = 48,
            .text = string(text),
            .multiLine = true,
            .readOnly = true,
            .disabled = true};
}

ControlDescription outputBox(string_view name, int page) {
    // Both tabs' output boxes sit at (9, 289) and are 600 wide, ending at 609, just left of the
    // choose-output button at 617. describedWithSettings replaces the no-output text when a folder
    // is remembered.
    return {.name = string(name),
            .kind = ControlKind::EditBox,
            .page = page,
            .left = 9,
            .top = 289,
            .width = 600,
            .height = 24,
            .text = string(ui::kNoOutputChosenText),
            .disabled = true};
}

// Picture boxes carry no text; size alone sets slot boxes (176 by 184) apart from previews (728 by
// 384).
ControlDescription pictureBox(string_view name, int page, int left, int top, int width, int height) {
    return {.name = string(name),
            .kind = ControlKind::PictureBox,
            .page = page,
            .left = left,
            .top = top,
            .width = width,
            .height = height};
}

ControlDescription button(string_view name, int page, int left, int top, int width, int height, string_view text) {
    return {.name = string(name),
            .kind = ControlKind::Button,
            .page = page,
            .left = left,
            .top = top,
            .width = width,
            .height = height,
            .text = string(text)};
}

// Radio buttons exist only on page 0 (the join page), in one column at left 752. Width defaults to
// 56, and the grid option passes 72.
ControlDescription radio(string_view name, int top, string_view text, bool ticked, int width = 56) {
    return {.name = string(name),
            .kind = ControlKind::RadioButton,
            .page = 0,
            .left = 752,
            .top = top,
            .width = width,
            .height = 24,
            .text = string(text),
            .ticked = ticked,
            .boldFont = true};
}

// Below the radio buttons and as wide as the widest, its box under their
// circles. In the default font: four characters of the radio buttons' font
// would run past the tab control's edge.
ControlDescription checkBox(string_view name, int top, string_view text) {
    // Page 0 only, like the radio buttons. Unlike them, boldFont is left unset.
    return {.name = string(name),
            .kind = ControlKind::CheckBox,
            .page = 0,
            .left = 752,
            .top = top,
            .width = 72,
            .height = 24,
            .text = string(text)};
}

// Count boxes are split-page only, at left 584 beside their captions at 488 and 489. maxLength 2
// caps the text at two characters, matching kHighestCount's 99.
ControlDescription countBox(string_view name, int top) {
    return {.name = string(name),
            .kind = ControlKind::EditBox,
            .page = 1,
            .left = 584,
            .top = top,
            .width = 48,
            .height = 24,
            .text = string(ui::kCountDefault),
            .integerOnly = true,
            .maxLength = 2};
}

host::WindowDescription buildLayout() {
    // The tab control's 712 pixels and the status line's 22 below it.
    host::WindowDescription window{.title = string(ui::kWindowTitle), .width = 939, .height = 771, .controls = {}};
    // c refers into window.controls, so every push_back below adds to the description that is
    // returned.
    auto& c = window.controls;
    // Shared by both pages, right of the tab control.
    c.push_back(label(ui::kThicknessCaption, kAllPages, 832, 16, 100, 32, ui::kThicknessCaptionText, true));
    // The spinner's 0 to 100 limits equal kLowestThickness and kHighestThickness, which
    // remembered_settings.cpp and shown_settings.cpp use to check stored and shown thicknesses.
    c.push_back({.name = string(ui::kThicknessBox),
                 .kind = ControlKind::SpinnerEditBox,
                 .page = kAllPages,
                 .left = 832,
                 .top = 48,
                 .width = 66,
                 .height = 32,
                 .text = string(ui::kThicknessDefault),
                 .integerOnly = true,
                 .rewriteAsWholeNumber = true,
                 .spinnerMinimum = 0,
                 .spinnerMaximum = 100});
    c.push_back(label(ui::kColourCaption, kAllPages, 832, 80, 100, 32, ui::kColourCaptionText, true));
    // White here is also WindowSettings' default colour.
    c.push_back({.name = string(ui::kColourPicker),
                 .kind = ControlKind::ColourPicker,
                 .page = kAllPages,
                 .left = 832,
                 .top = 112,
                 .width = 80,
                 .height = 40,
                 .colour = kWhite});
    // Starts ticked, as WindowSettings::edgeBars defaults to true.
    c.push_back({.name = string(ui::kBorderToggle),
                 .kind = ControlKind::ToggleCheckBox,
                 .page = kAllPages,
                 .left = 832,
                 .top = 168,
                 .width = 80,
                 .height = 40,
                 .text = string(ui::kBorderToggleText),
                 .ticked = true,
                 .boldFont = true,
                 .textColour = kRed});
    // Join page: four slots side by side, 184 pixels apart.
    for (std::size_t slot = 0; slot < ui::kSlotCount; ++slot)
        c.push_back(slotLabel(ui::kSlotLabels[slot], kJoinPage, 9 + 184 * static_cast<int>(slot),
                              ui::kSlotLabelDefaults[slot]));
    // The hint at top 77 sits just under the slot labels, which end at 78 (30 + 48), and above the
    // boxes at 102.
    c.push_back(label(ui::kJoinHint, kJoinPage, 10, 77, 264, 24, ui::kJoinHintText, false));
    // Each box sits under its label at left 9 + 184 × slot: slot 1 at 193, slot 2 at 377. With a
    // width of 176, that leaves an 8-pixel gap between boxes.
    for (std::size_t slot = 0; slot < ui::kSlotCount; ++slot)
        c.push_back(pictureBox(ui::kSlotPictures[slot], kJoinPage, 9 + 184 * static_cast<int>(slot), 102, 176, 184));
    // The action buttons step down by 37 (49, 86, 123) at left 747. The split page uses the same
    // positions, so each tab's buttons sit in the same place.
    c.push_back(button(ui::kJoinClear, kJoinPage, 747, 49, 65, 32, ui::kClearText));
    c.push_back(button(ui::kJoinRegenerate, kJoinPage, 747, 86, 65, 32, ui::kRegenerateText));
    c.push_back(button(ui::kJoinSave, kJoinPage, 747, 123, 65, 32, ui::kSaveText));
    // Side by side starts ticked, as in WindowSettings. describedWithSettings then sets all three
    // radios from the settings.
    c.push_back(radio(ui::kSideBySide, 168, ui::kSideBySideText, true));
    c.push_back(radio(ui::kStacked, 192, ui::kStackedText, false));
    // One more character than the two above, so a little wider.
    c.push_back(radio(ui::kGrid, 216, ui::kGridText, false, 72));
    // The check boxes continue the radio column's 24-pixel step: 168, 192, 216, 240, 264.
    c.push_back(checkBox(ui::kKeepProportions, 240, ui::kKeepProportionsText));
    c.push_back(checkBox(ui::kRemoveOverlap, 264, ui::kRemoveOverlapText));
    c.push_back(outputBox(ui::kJoinOutputBox, kJoinPage));
    // Same row as the output box, to the right of its 600 pixels.
    c.push_back(button(ui::kJoinChooseOutput, kJoinPage, 617, 289, 104, 24, ui::kChooseOutputText));
    // The preview spans 9 to 737 (9 + 728), stopping just left of the buttons at 747.
    c.push_back(pictureBox(ui::kJoinPreview, kJoinPage, 9, 321, 728, 384));
    // Split page.
    c.push_back(slotLabel(ui::kSplitSourceLabel, kSplitPage, 9, ui::kSplitSourceLabelDefault));
    c.push_back(label(ui::kRowCountCaption, kSplitPage, 488, 56, 100, 32, ui::kRowCountCaptionText, true));
    c.push_back(countBox(ui::kRowCountBox, 58));
    c.push_back(label(ui::kColumnCountCaption, kSplitPage, 489, 103, 100, 32, ui::kColumnCountCaptionText, true));
    c.push_back(countBox(ui::kColumnCountBox, 105));
    // The split hint and source box mirror join slot 0's hint and box position for position.
    c.push_back(label(ui::kSplitHint, kSplitPage, 10, 77, 264, 24, ui::kSplitHintText, false));
    c.push_back(pictureBox(ui::kSplitSourcePicture, kSplitPage, 9, 102, 176, 184));
    c.push_back(button(ui::kSplitClear, kSplitPage, 747, 49, 65, 32, ui::kClearText));
    c.push_back(button(ui::kSplitRegenerate, kSplitPage, 747, 86, 65, 32, ui::kRegenerateText));
    c.push_back(button(ui::kSplitSave, kSplitPage, 747, 123, 65, 32, ui::kSaveText));
    // Below 保存, at the same step and of the same size and font.
    c.push_back(button(ui::kSplitSaveTiles, kSplitPage, 747, 160, 65, 32, ui::kSaveTilesText));
    c.push_back(outputBox(ui::kSplitOutputBox, kSplitPage));
    c.push_back(button(ui::kSplitChooseOutput, kSplitPage, 617, 289, 104, 24, ui::kChooseOutputText));
    c.push_back(pictureBox(ui::kSplitPreview, kSplitPage, 9, 321, 728, 384));
    // Below the tab control, its text starting where the pages' controls start.
    c.push_back({.name = string(ui::kStatusLine),
                 .kind = ControlKind::StatusLine,
                 .page = kAllPages,
                 .left = 9,
                 .top = 713,
                 .width = 812,
                 .height = 21});
    // Last, so that it lies beneath every control on its pages.
    c.push_back({.name = string(ui::kTabs),
                 .kind = ControlKind::TabControl,
                 .page = kAllPages,
                 .left = 0,
                 .top = 0,
                 .width = 824,
                 .height = 712,
                 .pageCaptions = {string(ui::kJoinPageCaption), string(ui::kSplitPageCaption)}});
    return window;
}

}  // namespace

const host::WindowDescription& mainWindowLayout() {
    // Built on the first call and kept for the program's life; C++ runs this initialisation once
    // even if two threads call at the same time.
    static const host::WindowDescription layout = buildLayout();
    return layout;
}

}  // namespace pixmora
