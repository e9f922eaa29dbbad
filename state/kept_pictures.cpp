#include "state/kept_pictures.h"

#include <algorithm>

namespace pixmora {

KeptPictures::KeptPictures(std::size_t memoryBound) : memoryBound_(memoryBound) {}

DecodedPictures KeptPictures::load(const std::vector<std::optional<std::string>>& paths) {
    std::lock_guard lock(mutex_);
    std::vector<std::string> wanted;
    for (const auto& path : paths)
        if (path && !path->empty() && std::find(wanted.begin(), wanted.end(), *path) == wanted.end())
            wanted.push_back(*path);
    // Which kept pictures are still their files, and which files need decoding.
    std::vector<std::shared_ptr<DecodedPicture>> found(wanted.size());
    std::vector<std::size_t> toDecode;
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        const auto entry =
            std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.path == wanted[i]; });
        const std::optional<PictureFileStamp> stamp = pictureFileStamp(wanted[i]);
        if (entry != entries_.end() && stamp && entry->picture->stamp() == *stamp) {
            found[i] = entry->picture;
            entries_.splice(entries_.begin(), entries_, entry);
            continue;
        }
        if (entry != entries_.end()) entries_.erase(entry);
        if (stamp) toDecode.push_back(i);
    }
    runInParallel(toDecode.size(), pictureThreads(),
                  [&](std::size_t job) { found[toDecode[job]] = DecodedPicture::decode(wanted[toDecode[job]]); });
    for (const std::size_t i : toDecode)
        if (found[i]) entries_.push_front(Entry{wanted[i], found[i]});
    keepWithinBound(wanted);
    DecodedPictures pictures;
    for (const auto& path : paths) {
        const auto at = path ? std::find(wanted.begin(), wanted.end(), *path) : wanted.end();
        pictures.push_back(at == wanted.end() ? nullptr : found[static_cast<std::size_t>(at - wanted.begin())]);
    }
    return pictures;
}

void KeptPictures::keepWithinBound(const std::vector<std::string>& inUse) {
    std::size_t memory = 0;
    for (const Entry& entry : entries_) memory += entry.picture->memorySize();
    for (auto entry = entries_.end(); memory > memoryBound_ && entry != entries_.begin();) {
        --entry;
        if (std::find(inUse.begin(), inUse.end(), entry->path) != inUse.end()) continue;
        memory -= entry->picture->memorySize();
        entry = entries_.erase(entry);
    }
}

void KeptPictures::forget(const std::optional<std::string>& path) {
    if (!path) return;
    std::lock_guard lock(mutex_);
    entries_.remove_if([&](const Entry& entry) { return entry.path == *path; });
}

void KeptPictures::forgetAll() {
    std::lock_guard lock(mutex_);
    entries_.clear();
}

std::size_t KeptPictures::keptCount() const {
    std::lock_guard lock(mutex_);
    return entries_.size();
}

std::size_t KeptPictures::keptMemory() const {
    std::lock_guard lock(mutex_);
    std::size_t memory = 0;
    for (const Entry& entry : entries_) memory += entry.picture->memorySize();
    return memory;
}

KeptPictures& keptPictures() {
    static KeptPictures* const pictures =
        new KeptPictures(sizeof(void*) == 4 ? std::size_t{512} << 20 : std::size_t{2048} << 20);
    return *pictures;
}

}  // namespace pixmora
