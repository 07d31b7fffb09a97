#pragma once

#include <cstdint>

namespace host {

// The time base of a visible host: the host's monotonic clock, counted from
// the moment the machine is switched on.
class RealTimeClock {
public:
    RealTimeClock();
    std::int64_t nowNs() const;
    // Sleeps until the deadline (or returns at once when it has passed).
    void sleepUntil(std::int64_t deadlineNs) const;
    // The same, but returns early when a signal comes, so that its flag can be seen.
    void sleepUntilOrSignal(std::int64_t deadlineNs) const;

private:
    std::int64_t originNs_;
};

}  // namespace host
