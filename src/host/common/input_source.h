#pragma once

#include <cstdint>
#include <functional>
#include <optional>

namespace program {
struct Program;
}

namespace host {

// What reaches the program from beside the host, on another thread (the
// network): keys, which wait at their source and are taken one at a time as
// the host's key queue feeds the buffer, and changes to the program's own
// steering (the countdown), taken at each key poll.
class InputSource {
public:
    virtual ~InputSource() = default;
    // Called on the machine's thread.
    virtual std::optional<std::uint16_t> takeKey() = 0;
    virtual bool keysWaiting() const = 0;
    // Called on the machine's thread at each key poll once the program runs.
    virtual void steer(program::Program& program) { (void)program; }
    // wake is called on the source's thread whenever keys have come; an
    // empty function takes it away, waiting for a call under way to end.
    virtual void onKeysQueued(std::function<void()> wake) = 0;
};

}  // namespace host
