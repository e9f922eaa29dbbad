/*
 * Splits the two pieces' rows into stripes and hands them to two threads under one mutex. A thread
 * takes its own piece's stripes first, then the other piece's once that piece is decoded. Decoding
 * and failure are announced through the condition variable, and done counts the finished stripes
 * per piece.
 */
#include "split/stripe_queue.h"

namespace pixmora {

StripeQueue::StripeQueue(std::int32_t cut, std::int32_t height, std::int32_t perPiece, std::int32_t step) {
    for (std::size_t piece = 0; piece < 2; ++piece) {
        const std::int32_t first = piece == 0 ? 0 : cut;
        const std::int32_t last = piece == 0 ? cut : height;
        std::int32_t from = first;
        for (std::int32_t k = 1; k <= perPiece; ++k) {
            // Each inner boundary is rounded down to a multiple of step past the piece's first
            // row. With rows 0 to 1000, perPiece 4 and step 16, the stripes end at 240, 496, 736
            // and 1000.
            const std::int32_t to = k == perPiece ? last : first + (last - first) * k / perPiece / step * step;
            // When rounding gives no rows the stripe is skipped, so a short piece gets fewer
            // stripes.
            if (to <= from) continue;
            stripes_.push_back({piece, from, to});
            ++left_[piece];
            from = to;
        }
    }
    taken_.assign(stripes_.size(), 0);
}

void StripeQueue::pieceStarted(std::size_t piece) {
    const std::lock_guard<std::mutex> hold(mutex_);
    started_[piece] = true;
}

void StripeQueue::pieceDecoded(std::size_t piece, bool ok) {
    {
        const std::lock_guard<std::mutex> hold(mutex_);
        ready_[piece] = ok;
        if (!ok) failed_ = true;
    }
    changed_.notify_all();
}

void StripeQueue::fail() {
    {
        const std::lock_guard<std::mutex> hold(mutex_);
        failed_ = true;
    }
    changed_.notify_all();
}

std::size_t StripeQueue::nextOf(std::size_t piece) const {
    for (std::size_t s = 0; s < stripes_.size(); ++s)
        if (!taken_[s] && stripes_[s].piece == piece) return s;
    return stripes_.size();
}

std::optional<std::size_t> StripeQueue::take(std::size_t own) {
    std::unique_lock<std::mutex> hold(mutex_);
    const std::size_t other = 1 - own;
    for (;;) {
        if (failed_) return std::nullopt;
        std::size_t stripe = nextOf(own);
        // The other piece's stripes are handed out only once it is decoded, because their pixels
        // do not exist before then.
        if (stripe == stripes_.size() && ready_[other]) stripe = nextOf(other);
        if (stripe < stripes_.size()) {
            taken_[stripe] = 1;
            return stripe;
        }
        // Nothing left but the other piece's stripes, still being decoded,
        // or not yet begun: then its own thread takes them.
        if (nextOf(other) == stripes_.size() || !started_[other]) return std::nullopt;
        // The wait is woken by pieceDecoded or fail, and the loop then checks everything again.
        changed_.wait(hold);
    }
}

bool StripeQueue::done(std::size_t stripe) {
    const std::lock_guard<std::mutex> hold(mutex_);
    // The piece's counter reaches zero only once, so exactly one caller may release its pixels.
    return --left_[stripes_[stripe].piece] == 0;
}

}  // namespace pixmora
