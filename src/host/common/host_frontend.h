#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "host/common/key_queue.h"
#include "host/common/run_context.h"
#include "host/common/run_observer.h"
#include "host/common/tape_player.h"
#include "machine/frontend.h"
#include "machine/machine.h"

namespace program {
struct Program;
}

namespace host {

// The base of every host's frontend: what all hosts share between the
// machine and the person or the tape. At each wait and poll it tells the
// run's observers what the machine shows, then does the host's own work
// there; at a poll that asks for a key it feeds the key queue, and plays
// the tape when no key waits. A host adds its clock, its input and its
// screen in the hooks below, and its key poll through pollKeys.
class HostFrontend : public machine::Frontend {
public:
    // The tape, when the context has one, writes its files into tapeOutputDirectory.
    HostFrontend(const RunContext& context, const std::filesystem::path& tapeOutputDirectory);
    // A frontend with no tape, for a host that plays none of its own.
    HostFrontend() = default;
    ~HostFrontend() override = default;
    HostFrontend(const HostFrontend&) = delete;
    HostFrontend& operator=(const HostFrontend&) = delete;

    void sleepUntil(machine::Machine& machine, std::int64_t deadlineNs) override;

    // The program that runs on this frontend and the observers that watch
    // it, from start-up to its end (runProgramOn attaches them).
    void attachProgram(program::Program* program) { program_ = program; }
    const program::Program* program() const { return program_; }
    // What stands beside the host for the run: the observers, and the input
    // sources that feed the key queue.
    void setObservers(std::vector<RunObserver*> observers) {
        observers_ = std::move(observers);
        alone_ = observers_.empty() && keys_.sources().empty();
    }
    void setInputSources(std::vector<InputSource*> sources) {
        keys_.setSources(std::move(sources));
        alone_ = observers_.empty() && keys_.sources().empty();
    }

    TapePlayer* tape() { return tape_ ? &*tape_ : nullptr; }
    // Some observer has someone following the screen now (RunObserver::watching).
    bool watched() const {
        for (const RunObserver* observer : observers_) {
            if (observer->watching()) return true;
        }
        return false;
    }
    KeyQueue& keys() { return keys_; }

    // Ends a wait for input early, from any thread: keys have come from
    // elsewhere. The hosts that block wait on the process's wake pipe.
    virtual void wakeFromAnyThread();

    // The run has ended, however it ended: a host writes what it counted.
    virtual void runEnded() {}

protected:
    // The host's own part of a wait: let the time pass until the deadline.
    virtual void waitUntil(machine::Machine& machine, std::int64_t deadlineNs) = 0;

    // A key poll, as every host makes it: the sources steer the program and
    // the observers are told; then the host's own work before the queue and
    // the tape (begin(): a virtual clock moves here); then a waiting key goes
    // in, or else the tape plays at now(); then the host's own work after
    // (end(idle)). idle: the program asks for a key and found the buffer
    // empty (a key fed or played since may be in it now). Inline, with the
    // host's parts known: the program polls at every byte of its work.
    template <class Begin, class Now, class End>
    void pollKeys(machine::Machine& machine, bool idle, Begin&& begin, Now&& now, End&& end) {
        if (!alone_) beforeKeyPoll(machine, idle);
        begin();
        // A paste the program has still to take or leave is before the tape's next line too.
        if (idle && !keys_.feed(machine) && tape_ && keys_.empty() && machine.keyboard().empty() &&
            !machine.handOverOffered()) {
            // The tape's lines apply once its running wait is over.
            if (const std::int64_t at = now(); at >= tape_->waitEndNs())
                tape_->atIdlePoll(machine, at, program_, keys_);
        }
        end(idle);
    }
    // A read of the mouse buttons: the observers are told, then the host
    // does its own (work()).
    template <class Work>
    void pollMouse(machine::Machine& machine, Work&& work) {
        if (!observers_.empty()) tellMousePoll(machine);
        work();
    }
    // Plays the tape's next lines, unless keys wait to go in first.
    void playTape(machine::Machine& machine);

private:
    RunMoment moment(const machine::Machine& machine) { return {machine, program_, nowNs()}; }
    // The sources steer the program, the observers are told.
    void beforeKeyPoll(const machine::Machine& machine, bool idle);
    void tellMousePoll(const machine::Machine& machine);

    std::optional<TapePlayer> tape_;
    KeyQueue keys_;
    std::vector<RunObserver*> observers_;
    program::Program* program_ = nullptr;
    bool alone_ = true;  // no observer and no input source
};

}  // namespace host
