#pragma once
// The join tab's four slots, as one model: for each, the file it holds, the
// name it is shown by and its decoded picture. Dropping, pasting, the open
// dialog, the files given at start-up, "移除", "清空", dragging and "左移"/"右移"
// change the slots here; the labels, the picture boxes, the preview, the copy
// and the save read them here. The window's controls only show the slots: a
// change is told to one observer (the window's, which shows it and composes
// the preview again). Plain values, no window code.
//
// A slot is filled exactly when it holds a path, whatever the file gives; its
// name means something only then (it may be "", for a file named ".hidden").
// The window's slots keep their paths in slotPath1 … slotPath4
// (state/app_globals.h), and their pictures are the kept decoded pictures of
// those paths (state/kept_pictures.h), so a file changed on disk is read again
// here as in the preview.
#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "imaging/decoded_picture.h"

namespace pixmora {

class JoinSlots {
public:
    static constexpr std::size_t kCount = 4;
    // Where the four paths are kept.
    using PathStorage = std::array<std::optional<std::string>*, kCount>;
    // The decoded picture of a path, as its file is now; null when it gives none.
    using PictureSource = std::function<std::shared_ptr<DecodedPicture>(const std::string& path)>;
    // Lets go of what is kept for a path no slot holds any more.
    using PictureRelease = std::function<void(const std::string& path)>;
    // Told the slots that changed, each once and in slot order.
    using ChangeObserver = std::function<void(const std::vector<std::size_t>& changed)>;

    JoinSlots(PathStorage paths, PictureSource pictures, PictureRelease release);
    JoinSlots(const JoinSlots&) = delete;
    JoinSlots& operator=(const JoinSlots&) = delete;

    bool filled(std::size_t slot) const;
    // How many slots are filled (joinCount).
    std::size_t filledCount() const;
    // The first slot without a file; none when all four hold one.
    std::optional<std::size_t> firstEmpty() const;
    // The slot's path; none for an empty slot or a slot beyond the four.
    std::optional<std::string> path(std::size_t slot) const;
    std::array<std::optional<std::string>, kCount> paths() const;
    // The name the slot's label shows while it is filled; "" otherwise.
    std::string shownName(std::size_t slot) const;
    // The slot's decoded picture; null for an empty slot or a file that gives none.
    std::shared_ptr<DecodedPicture> picture(std::size_t slot) const;

    // Puts the file into the slot, replacing what it held.
    void fill(std::size_t slot, const std::string& path, const std::string& name);
    // Empties the slot ("移除"); nothing for an empty slot.
    void empty(std::size_t slot);
    // Empties all four ("清空"); all four count as changed.
    void emptyAll();
    // The filled slot's file, name and picture change places with the other
    // slot's (into an empty slot it moves). False, and nothing changes, when
    // `from` is empty, the same slot or either is beyond the four.
    bool move(std::size_t from, std::size_t to);
    // move() to the slot `step` places on (-1 left, 1 right); false at the ends.
    bool moveBy(std::size_t slot, int step);

    void setObserver(ChangeObserver observer);
    // Runs the changes and tells the observer once, at the end, of every slot
    // they changed (also when they fail part way). Nested runs tell once, at
    // the end of the outermost.
    void changeTogether(const std::function<void()>& changes);

private:
    void changed(std::size_t slot);
    void tellChanges();
    // Lets go of the path's picture unless another slot still holds it.
    void release(const std::optional<std::string>& path);

    PathStorage paths_;
    std::array<std::string, kCount> names_;
    PictureSource pictures_;
    PictureRelease release_;
    ChangeObserver observer_;
    int held_ = 0;
    std::vector<std::size_t> pending_;
};

// The window's four slots: paths in slotPath1 … slotPath4, pictures from
// keptPictures().
JoinSlots& joinSlots();

}  // namespace pixmora
