#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>

#include "host/common/host_frontend.h"
#include "host/common/poll_pacer.h"
#include "platform/real_time_clock.h"

namespace host::remote {

// The host of --headless --serve without a tape: a prompter with no screen
// of its own, read and driven only over the network, on the real clock.
// It sleeps through the program's waits; while the program only waits for a
// person it blocks on the process's wake pipe until a key comes from the
// network or a signal (or the next blink of the cursor, which the views
// show), so it never spins; busy work runs at full speed. SIGTERM, SIGHUP
// and SIGINT end the run and keep the script.
class ScreenlessFrontend : public HostFrontend {
public:
    explicit ScreenlessFrontend(std::ostream& diagnostics);

    std::int64_t nowNs() override { return clock_.nowNs(); }
    void sleepUntil(machine::Machine& machine, std::int64_t deadlineNs) override;
    void keyPoll(machine::Machine& machine, bool idle) override;
    void mousePoll(machine::Machine& machine) override;
    void bell(machine::Machine& machine) override;

private:
    void act(machine::Machine& machine, PollPacer::Action action);
    // Blocks until the wake pipe is written or the time passes (none: no limit).
    void waitForWake(std::optional<std::int64_t> untilNs);

    std::ostream& diagnostics_;
    platform::RealTimeClock clock_;
    PollPacer pacer_;
};

}  // namespace host::remote
