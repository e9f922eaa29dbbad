/*
 * Turns the readings of one drop or paste into a single status line, in which any failure outranks
 * the successes.
 */
#include "intake/read_status.h"

#include <algorithm>

#include "intake/intake_messages.h"

namespace pixmora {

std::string readStatus(const std::vector<SlotReading>& readings) {
    if (readings.empty()) return {};
    const auto firstFailure =
        std::find_if(readings.begin(), readings.end(), [](const SlotReading& r) { return !r.read; });
    if (firstFailure != readings.end()) {
        const auto failures =
            std::count_if(readings.begin(), readings.end(), [](const SlotReading& r) { return !r.read; });
        // For three readings where the second and third fail, the line is the second's name and
        // reason followed by the note for one other.
        return noPictureStatus(firstFailure->name, firstFailure->whyNot) +
               (failures > 1 ? otherFailuresNote(static_cast<std::size_t>(failures - 1)) : std::string());
    }
    // This point is reached only when every reading succeeded: one reading gives its size, and
    // several give their names.
    if (readings.size() == 1) return pictureReadStatus(readings[0].name, readings[0].width, readings[0].height);
    std::vector<std::string> names;
    for (const SlotReading& reading : readings) names.push_back(reading.name);
    return picturesReadStatus(names);
}

}  // namespace pixmora
