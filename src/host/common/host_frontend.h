#pragma once

#include "machine/frontend.h"

namespace host {

class TapePlayer;

// What a host's frontend offers beyond the machine's interface, for the
// parts every host shares (the tape, the server).
class HostFrontend : public machine::Frontend {
public:
    // The tape that plays the person in this host, if one was given.
    virtual TapePlayer* tapePlayer() { return nullptr; }

    // Ends a wait for input early, from any thread: keys have come from the
    // network. A host that blocks while the program polls for keys
    // implements it; it must be safe to call at any time.
    virtual void wakeFromAnyThread() {}
};

}  // namespace host
