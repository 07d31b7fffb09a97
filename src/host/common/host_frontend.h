#pragma once

#include <cstdint>

#include "platform/real_time_clock.h"
#include "platform/wake_pipe.h"
#include "machine/frontend.h"

namespace program {
struct Program;
}

namespace host {

class TapePlayer;

// What a host's frontend offers beyond the machine's interface, for the
// parts every host shares (the tape, the server).
class HostFrontend : public machine::Frontend {
public:
    // The tape that plays the person in this host, if one was given.
    virtual TapePlayer* tapePlayer() { return nullptr; }

    // The program that runs on this frontend, from start-up to its end (null
    // after), for a host that acts on what the program shows.
    virtual void attachProgram(const program::Program* program) { (void)program; }

    // Ends a wait for input early, from any thread: keys have come from the
    // network. The window and the terminal block on the process's wake
    // pipe; a host that blocks some other way overrides it. Safe to call at
    // any time.
    virtual void wakeFromAnyThread() { platform::wakeHost(); }

    // A host on the real clock makes up the time its late wake-ups lose;
    // one on a virtual clock is never late and says 0.
    std::int64_t timelineCatchUpNs() const override { return platform::timelineCatchUpNs; }
};

}  // namespace host
