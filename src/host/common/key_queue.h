#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <span>
#include <variant>
#include <vector>

#include "host/common/input_source.h"
#include "machine/hand_over.h"

namespace machine {
class Machine;
}

namespace host {

// The host's one way of putting keys into the 15-key type-ahead buffer.
// Keys go in as they come while the buffer has room, as the PC's keyboard
// puts them, so that type-ahead and the program's flushes of it behave as
// on the PC. A key that finds the buffer full, or keys waiting before it,
// waits here instead of being lost; waiting keys (and then those of the
// sources) enter one at a time, each when the program asks for a key and
// finds the buffer empty, so that no flush of the program drops them.
//
// Pastes and dropped files (hand-overs) take their place among the keys:
// one goes to the program once every key that came before it has gone
// into the buffer, and nothing that came after it goes in until the
// program has taken it or left it (machine.h says when it is left).
class KeyQueue {
public:
    // Every word as it goes into the buffer (kept: the buffer took it).
    using EnteredListener = std::function<void(std::uint16_t word, bool kept)>;

    void onEntered(EnteredListener listener) { entered_ = std::move(listener); }
    void setSources(std::vector<InputSource*> sources) { sources_ = std::move(sources); }
    const std::vector<InputSource*>& sources() const { return sources_; }

    // Keys that have just come, in order.
    void arrive(machine::Machine& machine, std::span<const std::uint16_t> words);
    void arrive(machine::Machine& machine, std::uint16_t word) { arrive(machine, std::span(&word, 1)); }
    // Keys that came at once, faster than anyone types (a paste a terminal
    // types out): none goes straight into the buffer, so that a flush the
    // program makes for one of them (an Enter) drops none of the others.
    // A single key arrives as above.
    void arriveTogether(machine::Machine& machine, std::span<const std::uint16_t> words);
    // A paste or a dropped file, after the keys that came before it.
    void arrive(machine::Machine& machine, machine::HandOver handOver);

    // At a poll that asks for a key and finds the buffer empty: the first
    // waiting key goes in (or the waiting hand-over goes to the program).
    // True when one did. (The program may poll at every byte of its work:
    // nothing waiting costs next to nothing.)
    bool feed(machine::Machine& machine) {
        return (waiting_.empty() && sources_.empty()) ? false : feedWaiting(machine);
    }

    // Nothing waits, here or at a source.
    bool empty() const { return waiting_.empty() && (sources_.empty() || !sourceKeysWaiting()); }
    // Keys and hand-overs waiting here (the sources' not counted).
    std::size_t waiting() const { return waiting_.size(); }

private:
    using Arrival = std::variant<std::uint16_t, machine::HandOver>;

    bool feedWaiting(machine::Machine& machine);
    bool sourceKeysWaiting() const;
    void enter(machine::Machine& machine, std::uint16_t word);

    std::deque<Arrival> waiting_;
    std::vector<InputSource*> sources_;
    EnteredListener entered_;
};

}  // namespace host
