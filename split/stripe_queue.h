#pragma once
// The stripes of a picture decoded in two pieces, handed out to two threads,
// one per piece. A thread takes the stripes of its own piece first, then
// those of the other piece once that piece is decoded, so a thread that falls
// behind leaves the other some of its work.
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <vector>

namespace pixmora {

class StripeQueue {
public:
    struct Stripe {
        std::size_t piece;         // 0: rows [0, cut), 1: rows [cut, height)
        std::int32_t first, last;  // picture rows [first, last)
    };

    // Each piece's rows in `perPiece` stripes, all but a piece's last a
    // multiple of `step` rows.
    StripeQueue(std::int32_t cut, std::int32_t height, std::int32_t perPiece, std::int32_t step);

    const std::vector<Stripe>& stripes() const { return stripes_; }
    // Tells that a thread began on the piece. A thread waits for the other
    // piece only once it began: the two pieces may also be taken one after
    // the other on one thread, or the other's thread may never start.
    void pieceStarted(std::size_t piece);
    // Tells that the piece was decoded (its stripes may be taken), or failed
    // (nothing more is handed out).
    void pieceDecoded(std::size_t piece, bool ok);
    // Stops handing out stripes: a thread failed.
    void fail();
    // The next stripe for piece `own`'s thread, waiting while only stripes of
    // the other piece, begun but not yet decoded, are left; none when nothing
    // is left for it or something failed.
    std::optional<std::size_t> take(std::size_t own);
    // Counts the stripe done; true when it was its piece's last.
    bool done(std::size_t stripe);

private:
    // The first stripe of piece p not taken; stripes_.size() when none.
    std::size_t nextOf(std::size_t piece) const;

    std::vector<Stripe> stripes_;
    std::vector<char> taken_;
    std::size_t left_[2] = {0, 0};  // stripes of each piece not yet done
    bool started_[2] = {false, false};
    bool ready_[2] = {false, false};
    bool failed_ = false;
    std::mutex mutex_;
    std::condition_variable changed_;
};

}  // namespace pixmora
