#pragma once

#include <cstdint>

namespace machine {

class Machine;

// What the machine needs from whatever shows it to a person or a test: a
// time base, a way to let time pass, a chance to gather input whenever the
// program polls, and a speaker. The machine knows nothing else of its host.
class Frontend {
public:
    virtual ~Frontend() = default;

    // Nanoseconds since the machine was switched on.
    virtual std::int64_t nowNs() = 0;

    // Lets time pass until the deadline. A visible host presents frames and
    // gathers input meanwhile; it returns no later than it must.
    virtual void sleepUntil(Machine& machine, std::int64_t deadlineNs) = 0;

    // The program polls the keyboard. idle is true when it asks for a key and
    // the buffer is empty (a read made to flush the buffer is never idle).
    // The host may put keys into the buffer here, or block briefly when the
    // program does nothing but poll.
    virtual void keyPoll(Machine& machine, bool idle) = 0;

    // The program reads the mouse buttons.
    virtual void mousePoll(Machine& machine) = 0;

    virtual void bell(Machine& machine) = 0;

    // How far behind its timeline the program may fall and still make the
    // time up, by shortening the waits that follow (each to no less than
    // half its length); beyond it a wait counts from now. Zero for a
    // virtual clock, where every wait counts from now exactly.
    virtual std::int64_t timelineCatchUpNs() const { return 0; }
};

}  // namespace machine
