#pragma once

#include <cstdint>
#include <iosfwd>

#include "host/common/host_frontend.h"
#include "host/common/real_time_clock.h"

namespace host::remote {

// The host of --headless --serve without a tape: a prompter with no screen
// of its own, read and driven only over the network, on the real clock.
// It sleeps through the program's waits, and while the program does nothing
// but ask for keys it blocks until a key comes from the network (or the
// next blink of the cursor, or at most a tenth of a second), so it never
// spins. SIGTERM, SIGHUP and SIGINT end the run and keep the script.
class ScreenlessFrontend : public HostFrontend {
public:
    explicit ScreenlessFrontend(std::ostream& diagnostics);
    ~ScreenlessFrontend() override;
    ScreenlessFrontend(const ScreenlessFrontend&) = delete;
    ScreenlessFrontend& operator=(const ScreenlessFrontend&) = delete;

    std::int64_t nowNs() override { return clock_.nowNs(); }
    void sleepUntil(machine::Machine& machine, std::int64_t deadlineNs) override;
    void keyPoll(machine::Machine& machine, bool idle) override;
    void mousePoll(machine::Machine& machine) override;
    void bell(machine::Machine& machine) override;
    std::int64_t timelineSlackNs() const override { return 4'000'000; }
    void wakeFromAnyThread() override;

    static constexpr std::int64_t idleBlockNs = 100'000'000;

private:
    // Blocks until the wake descriptor is written or the time passes.
    void waitForWake(std::int64_t untilNs);

    std::ostream& diagnostics_;
    RealTimeClock clock_;
    int wakeFd_ = -1;
    bool idleStreak_ = false;  // the program asked for a key and has not waited since
};

}  // namespace host::remote
