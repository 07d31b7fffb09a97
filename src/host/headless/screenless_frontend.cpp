#include "host/headless/screenless_frontend.h"

#include <poll.h>

#include <algorithm>
#include <ctime>
#include <ostream>

#include "host/common/text_look.h"
#include "machine/machine.h"
#include "machine/screen_view.h"
#include "platform/wake_pipe.h"

namespace host::headless {

ScreenlessFrontend::ScreenlessFrontend(const HostOptions& options, const RunContext& context, std::ostream& diagnostics)
    : RealClockFrontend(options, context, {}), diagnostics_(diagnostics) {}

void ScreenlessFrontend::waitUntil(machine::Machine&, std::int64_t deadlineNs) {
    for (;;) {
        checkTermination();
        if (nowNs() >= deadlineNs) break;
        // The signal handlers interrupt the sleep, so a signal is seen at once.
        clock().sleepUntilOrSignal(deadlineNs);
    }
    pacer().looked(nowNs());
}

void ScreenlessFrontend::bell(machine::Machine&) { diagnostics_.put('\a').flush(); }

void ScreenlessFrontend::rest(machine::Machine& machine) {
    // The views show the cursor's and the characters' blink from the
    // snapshots this thread hands over, so while one watches a text screen
    // wakes at each phase; with none, nothing wakes it but a key or a page.
    std::optional<std::int64_t> until;
    if (watched() && machine::currentScreen(machine).kind == machine::ScreenKind::Text) {
        until = blinkPhaseAt(nowNs(), machine.scanRates().framesPerSecond).nextChangeNs;
    }
    if (keys().empty()) waitForWake(until);
    checkTermination();
    pacer().looked(nowNs());
}

void ScreenlessFrontend::waitForWake(std::optional<std::int64_t> untilNs) {
    pollfd wake{platform::wakeFd(), POLLIN, 0};
    timespec timeout{};
    const timespec* limit = nullptr;
    if (untilNs) {
        const std::int64_t waitNs = std::max<std::int64_t>(*untilNs - nowNs(), 0);
        timeout = {static_cast<time_t>(waitNs / 1'000'000'000), static_cast<long>(waitNs % 1'000'000'000)};
        limit = &timeout;
    }
    if (::ppoll(&wake, wake.fd >= 0 ? 1 : 0, limit, nullptr) > 0) platform::drainWakes();
}

}  // namespace host::headless
