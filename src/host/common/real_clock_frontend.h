#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>

#include "host/common/host_frontend.h"
#include "host/common/host_options.h"
#include "host/common/key_log.h"
#include "host/common/mouse_latch.h"
#include "host/common/poll_pacer.h"
#include "platform/real_time_clock.h"

namespace host {

// The base of the hosts on the real clock (the window, the terminal, the
// served host with no screen). Beside what every host shares it keeps the
// clock and makes up the time late wake-ups lose, paces the polls (a host
// rests while the program waits for a person, looks now and then while it
// works, and otherwise returns at once), ends the run when a termination
// signal has come, latches the mouse buttons, logs the keys that go into
// the buffer and writes the host's counts when the run ends.
class RealClockFrontend : public HostFrontend {
public:
    // statsPath: where the host's counts go when the run ends (empty: nowhere).
    RealClockFrontend(const HostOptions& options, const RunContext& context, std::string statsPath);

    std::int64_t nowNs() override { return clock_.nowNs(); }
    void keyPoll(machine::Machine& machine, bool idle) override;
    void mousePoll(machine::Machine& machine) override;
    std::int64_t timelineCatchUpNs() const override { return platform::timelineCatchUpNs; }
    void runEnded() override;

protected:
    // The program waits for a person: block until input, a wake-up or the
    // next thing due (the tape's next line, tapeDueNs).
    virtual void rest(machine::Machine& machine) = 0;
    // The program works: read input and show what changed, now and then.
    virtual void look(machine::Machine& machine) { (void)machine; }
    // Just before a termination signal ends the run (a terminal gives itself back).
    virtual void beforeEnding() {}
    // The counts written when the run ends.
    virtual void writeStats(std::ostream& out) const { (void)out; }

    // The host's own part of a key poll once the queue and the tape have
    // had theirs: the pacing of the polls (a host that does more calls it).
    virtual void endKeyPoll(machine::Machine& machine, bool idle);

    // Ends the run (machine::PowerOff) when a termination signal has come.
    void checkTermination();
    // When the tape's next line is due, if a tape waits for it.
    std::optional<std::int64_t> tapeDueNs();
    // Keys from the person, in order, through the key queue.
    void arriveKeys(machine::Machine& machine, std::span<const std::uint16_t> words) { keys().arrive(machine, words); }
    void arriveKey(machine::Machine& machine, std::uint16_t word) { keys().arrive(machine, word); }
    // A word went into the buffer (a host counts how soon it is shown).
    virtual void keyEntered(std::uint16_t word) { (void)word; }

    const platform::RealTimeClock& clock() const { return clock_; }
    PollPacer& pacer() { return pacer_; }
    MouseLatch& mouse() { return mouse_; }

private:
    void act(machine::Machine& machine, PollPacer::Action action);

    platform::RealTimeClock clock_;
    PollPacer pacer_;
    MouseLatch mouse_;
    KeyLog keyLog_;
    std::string statsPath_;
};

}  // namespace host
