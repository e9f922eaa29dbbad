/*
 * Steps the thickness box's number by one, reading the box's text and writing the new number back
 * to it.
 */
#include "app/thickness_spinner.h"

#include <cmath>

#include "host/core/control_text.h"
#include "host/controls/number_text.h"
#include "ui/main_window_controls.h"

namespace pixmora {

void stepDividerThickness(int direction) {
    const double value = host::textToNumber(host::readText(ui::kThicknessBox));
    double next;
    if (direction > 0) {
        next = value + 1;
    } else {
        // Anything within 1e-7 of zero counts as zero, so 0.00000005 stays as it is.
        if (std::fabs(value) <= 0.0000001) return;
        next = value - 1;
    }
    host::writeText(ui::kThicknessBox, host::numberToText(next));
}

}  // namespace pixmora
