#pragma once

#include <cstdint>
#include <limits>

namespace host {

// What a visible host does at each of the program's polls. The program
// polls all the time: while it waits for a person, and also in the middle
// of busy work that only checks for Esc (an import reads the keyboard after
// every byte). Only the first may block: a host rests (blocks until input
// or the next thing it must do) when nothing was done since the program's
// previous poll (Machine::workDone stands still). While the program works,
// a host looks at input and the screen now and then and otherwise returns
// at once, so that the work runs at full speed; even the clock is read only
// every few polls, since reading it would cost as much as the work.
//
// "Since the previous poll" means the previous poll of the same kind: a
// loop that polls the mouse and then the keys (the editor, a display band)
// does nothing between the two, yet a display band works between one key
// poll and the next.
class PollPacer {
public:
    enum class Action {
        Rest,  // the program waits for a person: block until input or the next thing due
        Look,  // busy, and time to read input and show what changed
        Pass,  // busy: return at once
    };

    // How often input is read while the program works: Esc stops an
    // import at once in a person's eyes.
    static constexpr std::int64_t lookIntervalNs = 2'000'000;

    explicit PollPacer(int pollsPerClockRead = 16) : pollsPerClockRead_(pollsPerClockRead) {}

    // A key poll; idle when it found the buffer empty and is no read that
    // flushes it. Only an idle poll rests. now() gives the host's clock.
    template <class Now>
    Action keyPoll(std::uint64_t workDone, bool idle, Now&& now) {
        mousePollsInARow_ = 0;
        const bool quiet = workDone == workAtKeyPoll_;
        workAtKeyPoll_ = workDone;
        if (quiet && idle) return rest(now());
        return busy(now);
    }

    // A read of the mouse buttons. Only a loop that reads nothing but the
    // buttons (waiting for their release) rests here.
    template <class Now>
    Action mousePoll(std::uint64_t workDone, Now&& now) {
        ++mousePollsInARow_;
        const bool quiet = workDone == workAtMousePoll_;
        workAtMousePoll_ = workDone;
        if (quiet && mousePollsInARow_ >= 2) return rest(now());
        return busy(now);
    }

    // The host looked at input for its own reasons (a wait).
    void looked(std::int64_t nowNs) {
        lastLookNs_ = nowNs;
        busyPolls_ = 0;
    }

private:
    Action rest(std::int64_t nowNs) {
        looked(nowNs);
        return Action::Rest;
    }
    template <class Now>
    Action busy(Now&& now) {
        if (++busyPolls_ < pollsPerClockRead_) return Action::Pass;
        busyPolls_ = 0;
        const std::int64_t nowNs = now();
        if (nowNs - lastLookNs_ < lookIntervalNs) return Action::Pass;
        lastLookNs_ = nowNs;
        return Action::Look;
    }

    static constexpr std::uint64_t none = std::numeric_limits<std::uint64_t>::max();
    int pollsPerClockRead_;
    int busyPolls_ = 0;
    std::uint64_t workAtKeyPoll_ = none;
    std::uint64_t workAtMousePoll_ = none;
    int mousePollsInARow_ = 0;
    std::int64_t lastLookNs_ = std::numeric_limits<std::int64_t>::min() / 2;
};

}  // namespace host
