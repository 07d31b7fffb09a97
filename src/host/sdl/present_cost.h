#pragma once

#include <algorithm>
#include <cstdint>

namespace host::sdl {

// How long a present takes, learnt from the presents made. A frame is
// presented before a deadline only when the estimate fits in the time left;
// each chance that has to pass because of the estimate lowers it, so that one
// slow present (a busy X server, a window being dragged) never stops the
// presents after it.
class PresentCost {
public:
    // Room kept beyond the estimate before a deadline.
    static constexpr std::int64_t marginNs = 2'000'000;

    explicit PresentCost(std::int64_t initialNs) : estimateNs_(initialNs) {}

    bool fitsIn(std::int64_t timeLeftNs) const { return timeLeftNs > estimateNs_ + marginNs; }
    // The estimate follows the slowest recent presents and forgets slowly.
    void presented(std::int64_t costNs) { estimateNs_ = std::max(costNs, estimateNs_ - (estimateNs_ - costNs) / 8); }
    // A frame waited because the estimate did not fit: trust it a little less.
    void passedOver() { estimateNs_ -= estimateNs_ / 8; }
    std::int64_t estimateNs() const { return estimateNs_; }

private:
    std::int64_t estimateNs_;
};

}  // namespace host::sdl
