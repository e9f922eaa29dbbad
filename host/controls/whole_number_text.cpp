/*
 * Normalises a whole-number box's text: 3000000000 becomes "2147483647", and zero becomes empty
 * text.
 */
#include "host/controls/whole_number_text.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "host/controls/number_text.h"

namespace pixmora::host {

std::string wholeNumberBoxText(std::string_view text) {
    const std::int64_t value = std::clamp<std::int64_t>(
        textToWholeNumber(text), std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
    return value == 0 ? std::string() : std::to_string(value);
}

}  // namespace pixmora::host
