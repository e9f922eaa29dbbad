#include "state/kept_pictures.h"

#include <algorithm>

#include "base/parallel.h"
#include "base/whole_file.h"

namespace pixmora {
namespace {

// The paths given, each once, in the order first given.
std::vector<std::string> distinctPaths(const std::vector<std::optional<std::string>>& paths) {
    std::vector<std::string> wanted;
    for (const auto& path : paths)
        if (path && !path->empty() && std::find(wanted.begin(), wanted.end(), *path) == wanted.end())
            wanted.push_back(*path);
    return wanted;
}

// The picture for each path given, from the pictures found for the distinct paths.
DecodedPictures picturesFor(const std::vector<std::optional<std::string>>& paths,
                            const std::vector<std::string>& wanted, const DecodedPictures& found) {
    DecodedPictures pictures;
    for (const auto& path : paths) {
        const auto at = path ? std::find(wanted.begin(), wanted.end(), *path) : wanted.end();
        pictures.push_back(at == wanted.end() ? nullptr : found[static_cast<std::size_t>(at - wanted.begin())]);
    }
    return pictures;
}

}  // namespace

KeptPictures::KeptPictures(std::size_t memoryBound) : memoryBound_(memoryBound) {}

DecodedPictures KeptPictures::load(const std::vector<std::optional<std::string>>& paths) {
    std::lock_guard lock(mutex_);
    const std::vector<std::string> wanted = distinctPaths(paths);
    // Which kept pictures are still their files, and which files need
    // decoding; the files' sizes are the least memory their pictures take.
    DecodedPictures found(wanted.size());
    std::vector<std::size_t> toDecode;
    std::uint64_t newMemory = 0;
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        const auto entry =
            std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.path == wanted[i]; });
        const std::optional<FileStamp> stamp = fileStampAt(wanted[i]);
        if (entry != entries_.end() && stamp && entry->picture->stamp() == *stamp) {
            found[i] = entry->picture;
            entries_.splice(entries_.begin(), entries_, entry);
            continue;
        }
        if (entry != entries_.end()) entries_.erase(entry);
        if (!stamp) continue;
        toDecode.push_back(i);
        newMemory += stamp->size;
    }
    // Room is made before decoding, so that the pictures kept and the new ones
    // never take more than the bound together, as far as the files tell.
    if (!toDecode.empty()) keepWithinBound(wanted, newMemory);
    runInParallel(toDecode.size(), pictureThreads(),
                  [&](std::size_t job) { found[toDecode[job]] = DecodedPicture::decode(wanted[toDecode[job]]); });
    for (const std::size_t i : toDecode)
        if (found[i]) entries_.push_front(Entry{wanted[i], found[i]});
    keepWithinBound(wanted, 0);
    return picturesFor(paths, wanted, found);
}

void KeptPictures::keepWithinBound(const std::vector<std::string>& inUse, std::uint64_t coming) {
    std::uint64_t memory = coming;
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
