#pragma once

#include <cstdint>
#include <functional>
#include <optional>

namespace host {

// Keys that come from outside the host's own person, on another thread (the
// network): they wait at their source and are taken one at a time as the
// host's key queue feeds the buffer.
class KeySource {
public:
    virtual ~KeySource() = default;
    // Called on the machine's thread.
    virtual std::optional<std::uint16_t> takeKey() = 0;
    virtual bool keysWaiting() const = 0;
    // wake is called on the source's thread whenever keys have come; an
    // empty function takes it away, waiting for a call under way to end.
    virtual void onKeysQueued(std::function<void()> wake) = 0;
};

}  // namespace host
