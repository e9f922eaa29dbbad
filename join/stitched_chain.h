#pragma once
// Pictures first to last stitched one to the next, each picture's lines
// placed on the page they show: line `l` of picture k is page line
// offset(k) + l.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "join/overlap_pixels.h"

namespace pixmora {

class StitchedChain {
public:
    // `bands[k]`: the lines picture k contributes, each picture's band
    // meeting the next one's at the seam.
    StitchedChain(const std::vector<LineBand>& bands, std::size_t first, std::size_t last)
        : first_(first), last_(last) {
        offsets_.push_back(0);
        for (std::size_t k = first; k < last; ++k)
            offsets_.push_back(offsets_.back() + bands[k].end - bands[k + 1].begin);
    }
    std::size_t first() const { return first_; }
    std::size_t last() const { return last_; }
    std::int32_t offset(std::size_t k) const { return offsets_[k - first_]; }

private:
    std::size_t first_;
    std::size_t last_;
    std::vector<std::int32_t> offsets_;
};

}  // namespace pixmora
