#include "host/headless/headless_frontend.h"

#include <ostream>

#include "machine/machine.h"
#include "machine/power_off.h"

namespace host::headless {

HeadlessFrontend::HeadlessFrontend(const RunContext& context, const std::filesystem::path& outputDirectory,
                                   std::ostream& diagnostics)
    : HostFrontend(context, outputDirectory), diagnostics_(diagnostics) {}

void HeadlessFrontend::waitUntil(machine::Machine&, std::int64_t deadlineNs) {
    mouseReadsInARow_ = 0;
    if (deadlineNs > nowNs_) nowNs_ = deadlineNs;
    checkIdleLimit();
}

void HeadlessFrontend::keyPoll(machine::Machine& machine, bool idle) {
    pollKeys(
        machine, idle,
        [this] {
            nowNs_ += pollCostNs;
            mouseReadsInARow_ = 0;
        },
        [this] { return nowNs_; },
        [this](bool idlePoll) {
            if (idlePoll) lastIdleNs_ = nowNs_;
            else checkIdleLimit();
        });
}

void HeadlessFrontend::mousePoll(machine::Machine& machine) {
    pollMouse(machine, [this, &machine] { readButtons(machine); });
}

void HeadlessFrontend::readButtons(machine::Machine& machine) {
    nowNs_ += pollCostNs;
    // A loop that reads the buttons and neither polls a key nor waits is
    // waiting on the mouse alone: such reads are idle, as a key poll on an
    // empty buffer is, so that the tape goes on (and the idle guard counts
    // from there). The program passes two reads in a row on its way (the
    // editor's, then the display's first band); a third is a loop.
    if (++mouseReadsInARow_ < mouseReadsOfALoop || !machine.keyboard().empty()) {
        checkIdleLimit();
        return;
    }
    lastIdleNs_ = nowNs_;
    playTape(machine);
}

void HeadlessFrontend::bell(machine::Machine&) { diagnostics_.put('\a').flush(); }

void HeadlessFrontend::checkIdleLimit() const {
    if (nowNs_ - lastIdleNs_ > idleLimitNs) {
        throw machine::PowerOff{3, "scriptroller: the program did not go idle within 600 seconds"};
    }
}

}  // namespace host::headless
