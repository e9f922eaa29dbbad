#include "join/floating_pixels.h"

#include <algorithm>
#include <utility>

namespace pixmora {
namespace {

std::size_t at(std::int32_t line, std::int32_t across, std::int32_t x) { return pixelIndex(line, across, x); }

// The picture of the chain nearest k, other than it, that shows page line
// `page` at column x where nothing stays put: its line, or -1 in `line` when
// none does. `direction` +1 looks at the pictures after k, -1 before it.
struct View {
    std::size_t picture = 0;
    std::int32_t line = -1;
};

View movingView(const StitchedChain& chain, const StillScreen& screen, std::size_t k, std::int32_t page, std::int32_t x,
                int direction) {
    for (std::size_t j = k;;) {
        if (direction > 0 ? j == chain.last() : j == chain.first()) return {};
        j = direction > 0 ? j + 1 : j - 1;
        const std::int32_t line = page - chain.offset(j);
        const LineBand shown = (*screen.shown)[j - screen.first];
        if (line < std::max(screen.begin, shown.begin) || line >= std::min(screen.end, shown.end)) continue;
        if (!(*screen.still)[at(line, screen.across, x)]) return {j, line};
    }
}

// For each still pixel of the screen, how many views of the page pixels it
// covers disagree with it, less how many agree. The page pixel under a still
// pixel of picture k is seen again by the nearest pictures before and after
// it that show it where nothing stays put: after a scroll shorter than a
// button, the next picture still shows the button there, and a farther one
// shows the page. Where something floats the views disagree with it; content
// that merely happens to stay put agrees with its other views.
std::vector<std::int32_t> stillVotes(const std::vector<ScanLines>& pictures, const StitchedChain& chain,
                                     const StillScreen& screen) {
    const std::vector<std::uint8_t>& still = *screen.still;
    std::vector<std::int32_t> votes(still.size(), 0);
    // Most lines have nothing still on them: they are passed over at once.
    std::vector<std::uint8_t> anyStill(static_cast<std::size_t>(screen.length), 0);
    for (std::int32_t line = screen.begin; line < screen.end; ++line) {
        const auto row = still.begin() + static_cast<std::ptrdiff_t>(at(line, screen.across, 0));
        anyStill[static_cast<std::size_t>(line)] =
            std::find(row, row + screen.across, std::uint8_t{1}) != row + screen.across;
    }
    for (std::size_t k = chain.first(); k <= chain.last(); ++k) {
        // Only lines that show the page in picture k (not a sticky header of its own).
        const LineBand shown = (*screen.shown)[k - screen.first];
        for (std::int32_t line = std::max(screen.begin, shown.begin); line < std::min(screen.end, shown.end); ++line) {
            if (!anyStill[static_cast<std::size_t>(line)]) continue;
            for (std::int32_t x = 0; x < screen.across; ++x) {
                const std::size_t here = at(line, screen.across, x);
                if (!still[here] || (*screen.panel)[static_cast<std::size_t>(x)]) continue;
                for (const int direction : {-1, 1}) {
                    const View view = movingView(chain, screen, k, chain.offset(k) + line, x, direction);
                    if (view.line < 0) continue;
                    const bool lossy = pictures[k].lossy || pictures[view.picture].lossy;
                    // The views differ as still pixels may not: a faint line
                    // that passed for still (JPEG) does not float where it
                    // agrees.
                    const bool differ =
                        stillPixelsDiffer(pictures[k].at(line, x), pictures[view.picture].at(view.line, x), lossy);
                    votes[here] += differ ? 1 : -1;
                }
            }
        }
    }
    return votes;
}

// Marks the pixels between two marked ones at most kCoveredGap apart, in
// `count` runs of `length` pixels `step` apart starting `stride` apart.
void closeGaps(std::vector<std::uint8_t>& mask, std::int32_t count, std::int32_t length, std::size_t stride,
               std::size_t step) {
    for (std::int32_t k = 0; k < count; ++k) {
        std::int32_t last = -1;
        for (std::int32_t i = 0; i < length; ++i) {
            const std::size_t here = static_cast<std::size_t>(k) * stride + static_cast<std::size_t>(i) * step;
            if (!mask[here]) continue;
            if (last >= 0 && i - last - 1 <= kCoveredGap)
                for (std::int32_t j = last + 1; j < i; ++j)
                    mask[static_cast<std::size_t>(k) * stride + static_cast<std::size_t>(j) * step] = 1;
            last = i;
        }
    }
}

// Marks the pixels up to `rim` from a marked one, in `count` runs of
// `length` pixels `step` apart starting `stride` apart.
void widen(std::vector<std::uint8_t>& mask, std::int32_t count, std::int32_t length, std::size_t stride,
           std::size_t step, std::int32_t rim) {
    std::vector<std::uint8_t> run(static_cast<std::size_t>(length));
    for (std::int32_t k = 0; k < count; ++k) {
        const auto pixel = [&](std::int32_t i) -> std::uint8_t& {
            return mask[static_cast<std::size_t>(k) * stride + static_cast<std::size_t>(i) * step];
        };
        for (std::int32_t i = 0; i < length; ++i) run[static_cast<std::size_t>(i)] = pixel(i);
        for (std::int32_t i = 0; i < length; ++i) {
            if (!run[static_cast<std::size_t>(i)]) continue;
            for (std::int32_t j = std::max(0, i - rim); j <= std::min(length - 1, i + rim); ++j) pixel(j) = 1;
        }
    }
}

// What floats over a page is compact (a button, a badge). A line on which
// the pixels that stay put (a side panel's left out) reach across more than
// half the width is a band the app draws across the screen: a section header
// that sticks under the title bar, its letter changing as the page scrolls,
// or in JPEG the part of a title bar that the run's header did not take (a
// title bar that differs from the first screenshot's large title only in
// its text passes for still there, its text does not). It is the
// screenshot's own furniture where it sticks, not something to show once:
// nothing on it floats.
void keepBandsOut(std::vector<std::uint8_t>& floating, const StillScreen& screen) {
    const std::int32_t across = screen.across;
    for (std::int32_t line = 0; line < screen.length; ++line) {
        const std::size_t row = at(line, across, 0);
        std::int32_t stays = 0;
        for (std::int32_t x = 0; x < across; ++x)
            stays +=
                (*screen.still)[row + static_cast<std::size_t>(x)] && !(*screen.panel)[static_cast<std::size_t>(x)];
        if (2 * stays > across)
            std::fill_n(floating.begin() + static_cast<std::ptrdiff_t>(row), across, std::uint8_t{0});
    }
}

}  // namespace

std::vector<std::uint8_t> floatingPixels(const std::vector<ScanLines>& pictures, const StitchedChain& chain,
                                         const StillScreen& screen) {
    const std::int32_t across = screen.across;
    const std::int32_t length = screen.length;
    const std::vector<std::int32_t> votes = stillVotes(pictures, chain, screen);
    std::vector<std::uint8_t> floating(votes.size(), 0);
    for (std::size_t k = 0; k < votes.size(); ++k) floating[k] = votes[k] > 0 ? 1 : 0;
    keepBandsOut(floating, screen);
    closeGaps(floating, length, across, static_cast<std::size_t>(across), 1);
    closeGaps(floating, across, length, 1, static_cast<std::size_t>(across));
    bool lossy = false;
    for (std::size_t k = chain.first(); k <= chain.last(); ++k) lossy = lossy || pictures[k].lossy;
    const std::int32_t rim = lossy ? kBlendedRimJpeg : kBlendedRim;
    widen(floating, length, across, static_cast<std::size_t>(across), 1, rim);
    widen(floating, across, length, 1, static_cast<std::size_t>(across), rim);
    return floating;
}

}  // namespace pixmora
