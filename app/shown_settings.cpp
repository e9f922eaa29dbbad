/*
 * Moves settings between the window and WindowSettings in both directions. describedWithSettings
 * edits a copy of the layout's control descriptions by name before the window exists.
 * shownSettings reads the live controls back through the host, checking the same ranges as the
 * registry reader. A lookup whose name is not in the description is silently skipped.
 */
#include "app/shown_settings.h"

#include <string>

#include "export/output_naming.h"
#include "host/window/control_access.h"
#include "ui/main_window_controls.h"

namespace pixmora {
namespace {

// A linear search by name: the first match wins, and nullptr means no such control.
host::ControlDescription* controlNamed(host::WindowDescription& description, ui::ControlName name) {
    for (host::ControlDescription& control : description.controls)
        if (control.name == name) return &control;
    return nullptr;
}

void setText(host::WindowDescription& description, ui::ControlName name, std::string text) {
    // A name missing from the description changes nothing.
    if (auto* control = controlNamed(description, name)) control->text = std::move(text);
}

void setTicked(host::WindowDescription& description, ui::ControlName name, bool ticked) {
    if (auto* control = controlNamed(description, name)) control->ticked = ticked;
}

int shownNumber(ui::ControlName box, int lowest, int highest, int fallback) {
    // Text that does not give a whole number in range yields fallback. For example, a thickness
    // box showing 150 gives the default 1.
    return numberInRange(host::textToNumber(host::readText(box)), lowest, highest).value_or(fallback);
}

// Stacked is tested before grid. Side by side is what remains when neither is ticked, including
// when no radio is ticked at all.
Arrangement shownArrangement() {
    if (host::readTickState(ui::kStacked) == 1) return Arrangement::Stacked;
    if (host::readTickState(ui::kGrid) == 1) return Arrangement::Grid;
    return Arrangement::SideBySide;
}

}  // namespace

// Taken by value, so the shared static layout stays untouched and the caller gets the edited copy.
host::WindowDescription describedWithSettings(host::WindowDescription description, const WindowSettings& settings) {
    setText(description, ui::kThicknessBox, host::numberToText(settings.thickness));
    if (auto* picker = controlNamed(description, ui::kColourPicker)) picker->colour = settings.colour;
    setTicked(description, ui::kBorderToggle, settings.edgeBars);
    // All three radios are set, so only the stored arrangement's radio starts ticked, whatever the
    // layout had.
    setTicked(description, ui::kSideBySide, settings.arrangement == Arrangement::SideBySide);
    setTicked(description, ui::kStacked, settings.arrangement == Arrangement::Stacked);
    setTicked(description, ui::kGrid, settings.arrangement == Arrangement::Grid);
    setTicked(description, ui::kKeepProportions, settings.keepProportions);
    setTicked(description, ui::kRemoveOverlap, settings.removeOverlap);
    // The same rule rememberArrangement applies later: the grid arrangement starts with
    // remove-overlap disabled.
    if (auto* box = controlNamed(description, ui::kRemoveOverlap))
        box->disabled = settings.arrangement == Arrangement::Grid;
    setText(description, ui::kRowCountBox, host::numberToText(settings.rows));
    setText(description, ui::kColumnCountBox, host::numberToText(settings.columns));
    // With no folder remembered, both output boxes keep the layout's no-output text.
    if (!settings.saveFolder.empty()) {
        setText(description, ui::kJoinOutputBox, chooseOutputPath(settings.saveFolder, kJoinOutputPrefix));
        setText(description, ui::kSplitOutputBox, chooseOutputPath(settings.saveFolder, kSplitOutputPrefix));
    }
    return description;
}

WindowSettings shownSettings() {
    const WindowSettings defaults;
    WindowSettings settings;
    settings.thickness = shownNumber(ui::kThicknessBox, kLowestThickness, kHighestThickness, defaults.thickness);
    // Colour and ticks are taken as shown; only the three text boxes are range-checked.
    settings.colour = host::readColour(ui::kColourPicker);
    settings.edgeBars = host::readTickState(ui::kBorderToggle) == 1;
    settings.arrangement = shownArrangement();
    settings.keepProportions = host::readTickState(ui::kKeepProportions) == 1;
    settings.removeOverlap = host::readTickState(ui::kRemoveOverlap) == 1;
    settings.rows = shownNumber(ui::kRowCountBox, kLowestCount, kHighestCount, defaults.rows);
    settings.columns = shownNumber(ui::kColumnCountBox, kLowestCount, kHighestCount, defaults.columns);
    return settings;
}

}  // namespace pixmora
