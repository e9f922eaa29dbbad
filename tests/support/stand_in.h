#pragma once
// Puts a stand-in of the test's own in the place of a system function that
// the program binds by name, for the life of the object, and the real
// function back afterwards. A stand-in usually notes the call and passes it
// on to the real function, so that the program still talks to the system.
#include "base/runtime_binding.h"

namespace pixmora::testing {

template <typename Fn>
class StandIn {
public:
    StandIn(BoundFunction<Fn>& function, Fn standIn) : function_(function), real_(function.rebind(standIn)) {}
    StandIn(const StandIn&) = delete;
    StandIn& operator=(const StandIn&) = delete;
    ~StandIn() { function_.rebind(real_); }
    // The function the calls went to before.
    Fn real() const { return real_; }

private:
    BoundFunction<Fn>& function_;
    Fn real_;
};

}  // namespace pixmora::testing
