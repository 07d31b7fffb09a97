#include "host/headless/headless_frontend.h"

#include <ostream>

#include "machine/machine.h"
#include "machine/power_off.h"

namespace host::headless {

HeadlessFrontend::HeadlessFrontend(std::vector<std::string> tapeLines, std::filesystem::path outputDirectory,
                                   std::ostream& diagnostics)
    : tape_(std::move(tapeLines), std::move(outputDirectory)), diagnostics_(diagnostics) {}

void HeadlessFrontend::sleepUntil(machine::Machine&, std::int64_t deadlineNs) {
    if (deadlineNs > nowNs_) nowNs_ = deadlineNs;
    checkIdleLimit();
}

void HeadlessFrontend::keyPoll(machine::Machine& machine, bool idle) {
    nowNs_ += pollCostNs;
    if (!idle) {
        checkIdleLimit();
        return;
    }
    lastIdleNs_ = nowNs_;
    tape_.atIdlePoll(machine, nowNs_);
}

void HeadlessFrontend::mousePoll(machine::Machine&) {
    nowNs_ += pollCostNs;
    checkIdleLimit();
}

void HeadlessFrontend::bell(machine::Machine&) { diagnostics_.put('\a').flush(); }

void HeadlessFrontend::checkIdleLimit() {
    if (nowNs_ - lastIdleNs_ > idleLimitNs) {
        throw machine::PowerOff{3, "scriptroller: the program did not go idle within 600 seconds"};
    }
}

}  // namespace host::headless
