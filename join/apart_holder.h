#pragma once
// Which of two screenshots has something over the page in a region where
// they differ (a toast in one of them only): a third screenshot that shows
// the same page there sides with the one that shows the page; without one,
// the region's rim tells, for something drawn over the page stands apart from
// the page around it, while the page runs on across the rim.
#include <cstdint>
#include <vector>

#include "join/apart_region.h"
#include "join/overlap_pixels.h"

namespace pixmora {

enum class RegionHolder { upper, lower, undecided };

// A third screenshot's view of the region: line `l` of the lower picture
// shows the page this picture's line l + `shift` shows, where that line lies
// within `shows` (its own content lines).
struct RegionView {
    const ScanLines* picture = nullptr;
    std::int32_t shift = 0;
    LineBand shows;
};

// A side is taken when its votes (a third view agreeing with it where the
// two differ), or the share of its rim that stands apart, are at least
// kHolderMargin times the other side's.
inline constexpr std::int32_t kHolderMargin = 4;

// The views must vote on at least this share of the pixels where the two
// pictures differ.
inline constexpr std::int32_t kLeastVotesOneIn = 2;

// The holder's rim must stand apart on at least this share of it: a toast's
// rounded corners are the page's, and in JPEG the region found may reach a
// little beyond the toast.
inline constexpr std::int32_t kLeastRimOneIn = 4;

// Which picture has something over the page in `region` (the lower
// picture's lines; the upper one shows them `shift` lines further on: its
// line l + shift).
RegionHolder regionHolder(const ScanLines& upper, std::int32_t shift, const ScanLines& lower, ScreenRegion region,
                          const std::vector<RegionView>& views);

}  // namespace pixmora
