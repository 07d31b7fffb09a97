/*
 * Holds the shared steps around waits and polls: observers hear of a wait before it begins, and at
 * a key poll the input sources steer the program before the observers look.
 */
#include "host/common/host_frontend.h"

#include "machine/machine.h"
#include "platform/wake_pipe.h"

namespace host {

HostFrontend::HostFrontend(const RunContext& context, const std::filesystem::path& tapeOutputDirectory) {
    if (context.tapeText) tape_.emplace(TapePlayer::splitLines(*context.tapeText), tapeOutputDirectory);
}

void HostFrontend::wakeFromAnyThread() { platform::wakeHost(); }

void HostFrontend::sleepUntil(machine::Machine& machine, std::int64_t deadlineNs) {
    for (RunObserver* observer : observers_) observer->beforeWait(moment(machine));
    waitUntil(machine, deadlineNs);
}

void HostFrontend::beforeKeyPoll(const machine::Machine& machine, bool idle) {
    if (program_) {
        for (InputSource* source : keys_.sources()) source->steer(*program_);
    }
    // Leaves before the clock is read; otherwise one moment serves every observer, so they agree
    // on the time.
    if (observers_.empty()) return;
    const RunMoment now = moment(machine);
    for (RunObserver* observer : observers_) observer->atKeyPoll(now, idle);
}

void HostFrontend::tellMousePoll(const machine::Machine& machine) {
    const RunMoment now = moment(machine);
    for (RunObserver* observer : observers_) observer->atMousePoll(now);
}

void HostFrontend::playTape(machine::Machine& machine) {
    // Keys queued or still in the machine's buffer go first, so the tape cannot overtake them.
    if (tape_ && keys_.empty() && machine.keyboard().empty()) tape_->atIdlePoll(machine, nowNs(), program_, keys_);
}

}  // namespace host
