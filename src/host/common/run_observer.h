#pragma once

#include <cstdint>

namespace machine {
class Machine;
}
namespace program {
struct Program;
}

namespace host {

// What a run shows at one of the machine's waits or polls: the machine, the
// program once it has started (null before and after), and the host's time.
struct RunMoment {
    const machine::Machine& machine;
    const program::Program* program;
    std::int64_t nowNs;
};

// A part that watches a run from beside its host (the server): it is told
// of every wait and poll before the host does its own work there, and only
// looks; nothing it does reaches the machine.
class RunObserver {
public:
    virtual ~RunObserver() = default;
    // The program is about to wait: what it shows now stands for a while.
    virtual void beforeWait(const RunMoment& moment) { (void)moment; }
    // idle: the program asks for a key and the buffer is empty.
    virtual void atKeyPoll(const RunMoment& moment, bool idle) {
        (void)moment;
        (void)idle;
    }
    virtual void atMousePoll(const RunMoment& moment) { (void)moment; }
    // Someone follows the screen through it now (a page): a host that rests
    // wakes for what changes there by itself, the blink, only while one does.
    virtual bool watching() const { return false; }
};

}  // namespace host
