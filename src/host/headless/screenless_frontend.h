#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>

#include "host/common/real_clock_frontend.h"

namespace host::headless {

// The host of --headless --serve without a tape: a prompter with no screen
// of its own, read and driven only over the network, on the real clock.
// It sleeps through the program's waits; while the program only waits for a
// person it blocks on the process's wake pipe until a key comes from the
// network, a page that comes to watch, or a signal (or, while a page
// watches, the next blink of the cursor, which the views show), so it never
// wakes for nothing; busy work runs at full speed. SIGTERM, SIGHUP
// and SIGINT end the run and keep the script.
class ScreenlessFrontend : public RealClockFrontend {
public:
    ScreenlessFrontend(const HostOptions& options, const RunContext& context, std::ostream& diagnostics);

    void bell(machine::Machine& machine) override;

protected:
    void waitUntil(machine::Machine& machine, std::int64_t deadlineNs) override;
    void rest(machine::Machine& machine) override;

private:
    // Blocks until the wake pipe is written or the time passes (none: no limit).
    void waitForWake(std::optional<std::int64_t> untilNs);

    std::ostream& diagnostics_;
};

}  // namespace host::headless
