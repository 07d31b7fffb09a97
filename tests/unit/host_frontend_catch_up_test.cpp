// The hosts on the real clock keep the program's timeline through the base
// they share: a host that wakes late, built on it with nothing of its own
// about time lost, still keeps the pace; the headless host, on a virtual
// clock that is never late, counts every wait from now.
#include <gtest/gtest.h>

#include <sstream>

#include "host/common/real_clock_frontend.h"
#include "host/headless/headless_frontend.h"
#include "machine/machine.h"

namespace {

constexpr std::int64_t ms = 1'000'000;

// A real-clock host as the window, the terminal and the screenless host
// are: everything of a frontend but the catch-up, which it inherits.
class OversleepingHost : public host::RealClockFrontend {
public:
    OversleepingHost() : RealClockFrontend({}, {}, {}) {}
    std::int64_t nowNs() override { return now; }
    void bell(machine::Machine&) override {}

    std::int64_t now = 0;
    int sleeps = 0;

protected:
    void waitUntil(machine::Machine&, std::int64_t deadlineNs) override {
        now = std::max(now, deadlineNs) + (++sleeps == 10 ? 30 * ms : 0);
    }
    void rest(machine::Machine&) override {}
};

machine::MachineConfig config() {
    machine::MachineConfig c;
    c.workingDirectory = "/";
    return c;
}

TEST(HostFrontendCatchUp, AHostOnTheRealClockMakesUpALateWakeUp) {
    OversleepingHost host;
    machine::Machine machine(config(), host);
    for (int i = 0; i < 50; ++i) machine.waitNs(10 * ms);
    EXPECT_EQ(host.now, 50 * 10 * ms);
}

TEST(HostFrontendCatchUp, TheHeadlessHostCountsEveryWaitFromNow) {
    std::ostringstream diagnostics;
    host::headless::HeadlessFrontend headless({}, "/", diagnostics);
    EXPECT_EQ(headless.timelineCatchUpNs(), 0);
}

}  // namespace
