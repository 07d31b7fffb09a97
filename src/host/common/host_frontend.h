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

namespace program {
struct Program;
}

namespace host {

// The base of every host's frontend: what all hosts share between the
// machine and the person or the tape. At each wait and poll it tells the
// run's observers what the machine shows, then does the host's own work
// there; at a poll that asks for a key it feeds the key queue, and plays
// the tape when no key waits. A host adds its clock, its input and its
// screen in the hooks below.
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
    void keyPoll(machine::Machine& machine, bool idle) override;
    void mousePoll(machine::Machine& machine) override;

    // The program that runs on this frontend and the observers that watch
    // it, from start-up to its end (runProgramOn attaches them).
    void attachProgram(program::Program* program) { program_ = program; }
    const program::Program* program() const { return program_; }
    void setObservers(std::vector<RunObserver*> observers) { observers_ = std::move(observers); }

    TapePlayer* tape() { return tape_ ? &*tape_ : nullptr; }
    KeyQueue& keys() { return keys_; }

    // Ends a wait for input early, from any thread: keys have come from
    // elsewhere. The hosts that block wait on the process's wake pipe.
    virtual void wakeFromAnyThread();

    // The run has ended, however it ended: a host writes what it counted.
    virtual void runEnded() {}

protected:
    // The host's own part of a wait: let the time pass until the deadline.
    virtual void waitUntil(machine::Machine& machine, std::int64_t deadlineNs) = 0;
    // The host's own part of a key poll, before the queue and the tape
    // (a virtual clock moves here), and after them. idle: the program asks
    // for a key and found the buffer empty (a key fed or played since may
    // be in it now).
    virtual void beginKeyPoll(machine::Machine& machine) { (void)machine; }
    virtual void endKeyPoll(machine::Machine& machine, bool idle) = 0;
    // The host's own part of a read of the mouse buttons.
    virtual void pollMouse(machine::Machine& machine) = 0;

    // Plays the tape's next lines, unless keys wait to go in first.
    void playTape(machine::Machine& machine);

private:
    RunMoment moment(const machine::Machine& machine) { return {machine, program_, nowNs()}; }

    std::optional<TapePlayer> tape_;
    KeyQueue keys_;
    std::vector<RunObserver*> observers_;
    program::Program* program_ = nullptr;
};

}  // namespace host
