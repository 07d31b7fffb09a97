/*
 * Measures time from the clock's construction and turns deadlines on that scale back into absolute
 * monotonic times for the kernel.
 */
#include "platform/real_time_clock.h"

#include <cerrno>
#include <ctime>

namespace platform {

namespace {

std::int64_t monotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec;
}

timespec absoluteTime(std::int64_t absoluteNs) {
    timespec target{};
    target.tv_sec = static_cast<time_t>(absoluteNs / 1'000'000'000LL);
    // 1,500,000,000 ns becomes 1 s and 500,000,000 ns.
    target.tv_nsec = static_cast<long>(absoluteNs % 1'000'000'000LL);
    return target;
}

}  // namespace

RealTimeClock::RealTimeClock() : originNs_(monotonicNs()) {}

std::int64_t RealTimeClock::nowNs() const { return monotonicNs() - originNs_; }

void RealTimeClock::sleepUntil(std::int64_t deadlineNs) const {
    const timespec target = absoluteTime(originNs_ + deadlineNs);
    // The target is absolute, so sleeping again after a signal does not lengthen the wait. The
    // call returns its error number and does not set errno.
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &target, nullptr) == EINTR) {}
}

void RealTimeClock::sleepUntilOrSignal(std::int64_t deadlineNs) const {
    const timespec target = absoluteTime(originNs_ + deadlineNs);
    clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &target, nullptr);
}

}  // namespace platform
