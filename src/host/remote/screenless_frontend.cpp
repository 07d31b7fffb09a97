#include "host/remote/screenless_frontend.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <ostream>
#include <stdexcept>

#include "host/common/termination_signals.h"
#include "host/common/text_look.h"
#include "machine/machine.h"
#include "machine/screen_view.h"

namespace host::remote {

ScreenlessFrontend::ScreenlessFrontend(std::ostream& diagnostics)
    : diagnostics_(diagnostics), wakeFd_(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {
    if (wakeFd_ < 0) throw std::runtime_error("scriptroller: cannot make an eventfd");
}

ScreenlessFrontend::~ScreenlessFrontend() { ::close(wakeFd_); }

void ScreenlessFrontend::sleepUntil(machine::Machine&, std::int64_t deadlineNs) {
    idleStreak_ = false;
    for (;;) {
        throwIfTerminationRequested();
        if (clock_.nowNs() >= deadlineNs) return;
        // The signal handlers interrupt the sleep, so a signal is seen at once.
        clock_.sleepUntilOrSignal(deadlineNs);
    }
}

void ScreenlessFrontend::keyPoll(machine::Machine& machine, bool idle) {
    throwIfTerminationRequested();
    if (!idle) return;
    // The first idle poll after a wait may be the display's one poll per band;
    // only a program that asks again without waiting is waiting for a person.
    if (idleStreak_ && machine.keyboard().empty()) {
        const std::int64_t now = clock_.nowNs();
        std::int64_t until = now + idleBlockNs;
        if (machine::currentScreen(machine).kind == machine::ScreenKind::Text) {
            until = std::min(until, blinkPhaseAt(now, machine.scanRates().framesPerSecond).nextChangeNs);
        }
        waitForWake(until);
        throwIfTerminationRequested();
    }
    idleStreak_ = true;
}

void ScreenlessFrontend::mousePoll(machine::Machine& machine) {
    throwIfTerminationRequested();
    machine.setMouseButtons(false, false);
}

void ScreenlessFrontend::bell(machine::Machine&) { diagnostics_.put('\a').flush(); }

void ScreenlessFrontend::wakeFromAnyThread() {
    const std::uint64_t one = 1;
    // A full counter means a wake is already pending; nothing is lost.
    [[maybe_unused]] const ssize_t written = ::write(wakeFd_, &one, sizeof one);
}

void ScreenlessFrontend::waitForWake(std::int64_t untilNs) {
    const std::int64_t waitNs = std::max<std::int64_t>(untilNs - clock_.nowNs(), 0);
    pollfd wake{wakeFd_, POLLIN, 0};
    const timespec timeout{static_cast<time_t>(waitNs / 1'000'000'000), static_cast<long>(waitNs % 1'000'000'000)};
    if (::ppoll(&wake, 1, &timeout, nullptr) > 0) {
        std::uint64_t count = 0;
        [[maybe_unused]] const ssize_t got = ::read(wakeFd_, &count, sizeof count);
    }
}

}  // namespace host::remote
