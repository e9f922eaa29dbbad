/*
 * Works out the status line after a preview: a new note replaces it, the previous note is removed,
 * and any other text stays.
 */
#include "join/preview_note.h"

namespace pixmora {

std::string statusAfterNote(std::string_view status, std::string_view previous, std::string_view note) {
    if (!note.empty()) return std::string(note);
    if (previous.empty()) return std::string(status);
    if (status == previous) return {};
    const std::string joined = "；" + std::string(previous);
    // The previous note goes together with the full-width semicolon before it, so the drop's
    // message ahead of it stays.
    if (status.ends_with(joined)) return std::string(status.substr(0, status.size() - joined.size()));
    return std::string(status);
}

}  // namespace pixmora
