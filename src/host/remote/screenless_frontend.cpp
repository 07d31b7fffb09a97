/*
 * A frontend on the real clock that turns the program's waits and polls into sleeps. Each poll
 * reports the work done to the pacer, and act blocks only when the pacer answers Rest. After a
 * sleep or a rest the pacer is told the time of the look. Termination requests are checked around
 * the blocking calls, and leave as an exception through the program's own call.
 */
#include "host/remote/screenless_frontend.h"

#include <poll.h>

#include <algorithm>
#include <ctime>
#include <ostream>

#include "platform/termination_signals.h"
#include "host/common/text_look.h"
#include "platform/wake_pipe.h"
#include "machine/machine.h"
#include "machine/screen_view.h"

namespace host::remote {

ScreenlessFrontend::ScreenlessFrontend(std::ostream& diagnostics) : diagnostics_(diagnostics) { platform::wakeFd(); }

void ScreenlessFrontend::sleepUntil(machine::Machine&, std::int64_t deadlineNs) {
    for (;;) {
        platform::throwIfTerminationRequested();
        // Tested after the termination check, so even a deadline already past lets a request
        // through; an interrupted sleep comes round again for the time left.
        if (clock_.nowNs() >= deadlineNs) break;
        // The signal handlers interrupt the sleep, so a signal is seen at once.
        clock_.sleepUntilOrSignal(deadlineNs);
    }
    pacer_.looked(clock_.nowNs());
}

void ScreenlessFrontend::keyPoll(machine::Machine& machine, bool idle) {
    platform::throwIfTerminationRequested();
    // A key already in the machine's keyboard means the program has something to do, so an idle
    // poll does not count as waiting then.
    const bool waiting = idle && machine.keyboard().empty();
    act(machine, pacer_.keyPoll(machine.workDone(), waiting, [this] { return clock_.nowNs(); }));
}

void ScreenlessFrontend::mousePoll(machine::Machine& machine) {
    platform::throwIfTerminationRequested();
    machine.setMouseButtons(false, false);
    act(machine, pacer_.mousePoll(machine.workDone(), [this] { return clock_.nowNs(); }));
}

void ScreenlessFrontend::bell(machine::Machine&) { diagnostics_.put('\a').flush(); }

void ScreenlessFrontend::act(machine::Machine& machine, PollPacer::Action action) {
    if (action != PollPacer::Action::Rest) return;
    // The views show the cursor's and the characters' blink from the
    // snapshots this thread hands over, so a text screen wakes at each phase.
    std::optional<std::int64_t> until;
    // Without a text screen the limit stays empty, and the wait lasts until a wake or a signal.
    if (machine::currentScreen(machine).kind == machine::ScreenKind::Text) {
        until = blinkPhaseAt(clock_.nowNs(), machine.scanRates().framesPerSecond).nextChangeNs;
    }
    waitForWake(until);
    platform::throwIfTerminationRequested();
    pacer_.looked(clock_.nowNs());
}

void ScreenlessFrontend::waitForWake(std::optional<std::int64_t> untilNs) {
    pollfd wake{platform::wakeFd(), POLLIN, 0};
    timespec timeout{};
    const timespec* limit = nullptr;
    if (untilNs) {
        // The phase may have changed since it was computed; a negative wait becomes zero, which
        // makes ppoll return at once.
        const std::int64_t waitNs = std::max<std::int64_t>(*untilNs - clock_.nowNs(), 0);
        // Split into seconds and the rest: 1,250,000,000 ns becomes 1 s and 250,000,000 ns.
        timeout = {static_cast<time_t>(waitNs / 1'000'000'000), static_cast<long>(waitNs % 1'000'000'000)};
        limit = &timeout;
    }
    // With no valid descriptor the count is 0 and ppoll serves as a plain sleep. A timeout gives 0
    // and an interruption -1, so the pipe is drained only when it reported something.
    if (::ppoll(&wake, wake.fd >= 0 ? 1 : 0, limit, nullptr) > 0) platform::drainWakes();
}

}  // namespace host::remote
