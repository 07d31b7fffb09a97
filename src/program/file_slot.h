#pragma once

#include <optional>

namespace machine {
class Machine;
}

namespace program {

// The program keeps at most one file open, in this one slot; whoever opens
// a file closes what the slot holds first.
struct FileSlot {
    std::optional<int> handle;

    // Closes the file in the slot, if any; a failing close still empties it.
    void close(machine::Machine& machine);
};

}  // namespace program
