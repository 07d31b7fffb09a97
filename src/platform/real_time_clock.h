#pragma once

#include <cstdint>

namespace platform {

// How far behind its timeline a program on the real clock may fall and
// still make the time up (machine::Frontend::timelineCatchUpNs): well
// beyond the late wake-ups of a loaded machine, short of a stop that a
// person would notice (the process suspended, a stalled terminal), after
// which a burst of quick waits would look wrong.
inline constexpr std::int64_t timelineCatchUpNs = 250'000'000;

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

}  // namespace platform
