#include "host/common/real_clock_frontend.h"

#include <fstream>

#include "machine/machine.h"
#include "platform/termination_signals.h"
#include "platform/wake_pipe.h"

namespace host {

RealClockFrontend::RealClockFrontend(const HostOptions& options, const RunContext& context, std::string statsPath)
    : HostFrontend(context, options.machine.workingDirectory), keyLog_(options.files.keyLog),
      statsPath_(std::move(statsPath)) {
    // Made now, before a signal handler or another thread may write to it.
    platform::wakeFd();
    keys().onEntered([this](std::uint16_t word, bool kept) {
        keyLog_.record(word, kept);
        keyEntered(word);
    });
}

void RealClockFrontend::runEnded() {
    if (statsPath_.empty()) return;
    std::ofstream out(statsPath_, std::ios::trunc);
    writeStats(out);
}

void RealClockFrontend::checkTermination() {
    if (platform::pendingTerminationSignal() == 0) return;
    beforeEnding();
    platform::throwIfTerminationRequested();
}

std::optional<std::int64_t> RealClockFrontend::tapeDueNs() {
    TapePlayer* const player = tape();
    if (!player || player->waitEndNs() <= nowNs()) return std::nullopt;
    return player->waitEndNs();
}

void RealClockFrontend::keyPoll(machine::Machine& machine, bool idle) {
    pollKeys(
        machine, idle, [this] { checkTermination(); }, [this] { return nowNs(); },
        [this, &machine](bool idlePoll) { endKeyPoll(machine, idlePoll); });
}

void RealClockFrontend::endKeyPoll(machine::Machine& machine, bool idle) {
    // A paste the program has not taken is taken or left at its next polls:
    // no rest before then, or the keys behind it would wait for the next input.
    const bool waiting = idle && machine.keyboard().empty() && !machine.handOverOffered();
    act(machine, pacer_.keyPoll(machine.workDone(), waiting, [this] { return nowNs(); }));
}

void RealClockFrontend::mousePoll(machine::Machine& machine) {
    pollMouse(machine, [this, &machine] {
        checkTermination();
        act(machine, pacer_.mousePoll(machine.workDone(), [this] { return nowNs(); }));
        const MouseLatch::Buttons buttons = mouse_.read();
        machine.setMouseButtons(buttons.left, buttons.right);
    });
}

void RealClockFrontend::act(machine::Machine& machine, PollPacer::Action action) {
    switch (action) {
    case PollPacer::Action::Rest: rest(machine); break;
    case PollPacer::Action::Look: look(machine); break;
    case PollPacer::Action::Pass: break;
    }
}

}  // namespace host
