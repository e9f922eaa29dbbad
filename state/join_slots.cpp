/*
 * Keeps the join tab's four slots over paths stored elsewhere: the shown names are held here, and
 * pictures are fetched and released through the two given functions. Each change goes through
 * changed(), which queues the slot and reports to the observer once no changeTogether run is open.
 * Moves and emptyAll open such a run, so their slots arrive in one report. A path's picture is
 * released only when no slot holds that path any more.
 */
#include "state/join_slots.h"

#include <algorithm>
#include <utility>

#include "state/app_globals.h"
#include "state/kept_pictures.h"

namespace pixmora {

JoinSlots::JoinSlots(PathStorage paths, PictureSource pictures, PictureRelease release)
    : paths_(paths), pictures_(std::move(pictures)), release_(std::move(release)) {}

// The bounds check comes first, so a slot beyond the four counts as empty rather than being read
// past the array.
bool JoinSlots::filled(std::size_t slot) const { return slot < kCount && paths_[slot]->has_value(); }

std::size_t JoinSlots::filledCount() const {
    std::size_t count = 0;
    for (std::size_t slot = 0; slot < kCount; ++slot) count += filled(slot) ? 1 : 0;
    return count;
}

std::optional<std::size_t> JoinSlots::firstEmpty() const {
    for (std::size_t slot = 0; slot < kCount; ++slot)
        if (!filled(slot)) return slot;
    return std::nullopt;
}

std::optional<std::string> JoinSlots::path(std::size_t slot) const {
    return filled(slot) ? *paths_[slot] : std::nullopt;
}

std::array<std::optional<std::string>, JoinSlots::kCount> JoinSlots::paths() const {
    std::array<std::optional<std::string>, kCount> all;
    for (std::size_t slot = 0; slot < kCount; ++slot) all[slot] = path(slot);
    return all;
}

std::string JoinSlots::shownName(std::size_t slot) const { return filled(slot) ? names_[slot] : std::string(); }

std::shared_ptr<DecodedPicture> JoinSlots::picture(std::size_t slot) const {
    // Asks the picture source on each call instead of keeping a picture here, so a file changed on
    // disk is read again; null without a source.
    return filled(slot) && pictures_ ? pictures_(**paths_[slot]) : nullptr;
}

void JoinSlots::fill(std::size_t slot, const std::string& path, const std::string& name) {
    if (slot >= kCount) return;
    // The old path is taken out before release(), so release() already sees the new path in this
    // slot. Refilling a slot with its own path releases nothing but still reports the slot.
    std::optional<std::string> previous = std::exchange(*paths_[slot], path);
    names_[slot] = name;
    if (previous != path) release(previous);
    changed(slot);
}

void JoinSlots::empty(std::size_t slot) {
    if (!filled(slot)) return;
    std::optional<std::string> previous = std::exchange(*paths_[slot], std::nullopt);
    names_[slot].clear();
    release(previous);
    changed(slot);
}

void JoinSlots::emptyAll() {
    changeTogether([this] {
        for (std::size_t slot = 0; slot < kCount; ++slot) {
            empty(slot);
            // empty() skips a slot that is already empty, so this call makes every slot count as
            // changed.
            changed(slot);
        }
    });
}

bool JoinSlots::move(std::size_t from, std::size_t to) {
    if (from == to || to >= kCount || !filled(from)) return false;
    // Swapping with an empty slot moves the file there; no path leaves the slots, so nothing is
    // released.
    std::swap(*paths_[from], *paths_[to]);
    std::swap(names_[from], names_[to]);
    changeTogether([&] {
        changed(from);
        changed(to);
    });
    return true;
}

bool JoinSlots::moveBy(std::size_t slot, int step) {
    // Signed arithmetic makes slot 0 with step -1 give -1 and return false; a target past the last
    // slot is refused by move().
    const auto to = static_cast<std::ptrdiff_t>(slot) + step;
    return to >= 0 && move(slot, static_cast<std::size_t>(to));
}

void JoinSlots::setObserver(ChangeObserver observer) { observer_ = std::move(observer); }

void JoinSlots::changeTogether(const std::function<void()>& changes) {
    ++held_;
    try {
        changes();
    } catch (...) {
        // On a throw the count is lowered and the slots changed so far are reported before the
        // exception goes on.
        --held_;
        tellChanges();
        throw;
    }
    --held_;
    tellChanges();
}

void JoinSlots::changed(std::size_t slot) {
    if (std::find(pending_.begin(), pending_.end(), slot) == pending_.end()) pending_.push_back(slot);
    tellChanges();
}

void JoinSlots::tellChanges() {
    if (held_ > 0 || pending_.empty()) return;
    // pending_ is emptied before the observer runs, so changes the observer makes start a new
    // report.
    std::vector<std::size_t> told = std::exchange(pending_, {});
    std::sort(told.begin(), told.end());
    if (observer_) observer_(told);
}

void JoinSlots::release(const std::optional<std::string>& path) {
    if (!path || !release_) return;
    for (std::size_t slot = 0; slot < kCount; ++slot)
        if (*paths_[slot] == path) return;
    release_(*path);
}

JoinSlots& joinSlots() {
    static JoinSlots* const slots = new JoinSlots(
        {&slotPath1, &slotPath2, &slotPath3, &slotPath4},
        [](const std::string& path) { return keptPictures().load({path})[0]; },
        [](const std::string& path) { keptPictures().forget(path); });
    return *slots;
}

}  // namespace pixmora
