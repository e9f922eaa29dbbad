#pragma once
// The pictures of the join slots and the split source, kept decoded between
// compositions: a refresh decodes only the files that changed on disk since
// they were decoded (or were never decoded), several at a time. The memory
// they hold is bounded; beyond the bound the pictures used longest ago go,
// before new pictures are decoded as well as after.
#include <cstddef>
#include <cstdint>
#include <list>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "imaging/decoded_picture.h"

namespace pixmora {

class KeptPictures {
public:
    explicit KeptPictures(std::size_t memoryBound);

    // The pictures at the paths as their files are now: a kept picture whose
    // file still has the stamp it was decoded from is given again, the others
    // are decoded. Null where there is no path, no readable file or no picture.
    DecodedPictures load(const std::vector<std::optional<std::string>>& paths);
    // Lets go of the picture kept for the path (a composition still using it
    // keeps it until it is done).
    void forget(const std::optional<std::string>& path);
    void forgetAll();

    std::size_t keptCount() const;
    std::size_t keptMemory() const;

private:
    struct Entry {
        std::string path;
        std::shared_ptr<DecodedPicture> picture;
    };
    // Lets the pictures used longest ago go, those in use excepted, until
    // the kept pictures and `coming` more bytes fit in the bound.
    void keepWithinBound(const std::vector<std::string>& inUse, std::uint64_t coming);

    mutable std::mutex mutex_;
    std::size_t memoryBound_;
    std::list<Entry> entries_;  // most recently used first
};

// The program's kept pictures: at most 512 MiB in a 32-bit process, whose
// address space also has to hold the canvas, 2 GiB in a 64-bit one.
KeptPictures& keptPictures();

}  // namespace pixmora
