#pragma once
// The status line as the join preview's note changes: the note (the pairs of
// screenshots without an overlap) is true of one arrangement only, so a note
// that no longer holds leaves the line. Plain text, no window.
#include <string>
#include <string_view>

namespace pixmora {

// The status line's text after a preview whose note is `note`, the line
// reading `status` and the previous preview's note `previous`: a new note
// takes the line; without one, the previous note goes from it, whether it
// is the whole line or follows what a drop read ("已读取 …；" + previous);
// anything else on the line (a save's message) stays.
std::string statusAfterNote(std::string_view status, std::string_view previous, std::string_view note);

}  // namespace pixmora
