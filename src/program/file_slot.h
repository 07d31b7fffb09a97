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
    // The same, letting a failing close go: for a file whose region has
    // failed already, or that no longer matters.
    void closeQuietly(machine::Machine& machine) noexcept;
};

// Closes the slot's file when a region ends, however it ends: a region that
// opens a file into the slot holds one, so that an error part way never
// leaves the file open (nor a pending one undiscarded). A close whose
// failure counts is made in the region itself, before the guard's.
class FileSlotGuard {
public:
    FileSlotGuard(FileSlot& slot, machine::Machine& machine) : slot_(slot), machine_(machine) {}
    ~FileSlotGuard() { slot_.closeQuietly(machine_); }
    FileSlotGuard(const FileSlotGuard&) = delete;
    FileSlotGuard& operator=(const FileSlotGuard&) = delete;

private:
    FileSlot& slot_;
    machine::Machine& machine_;
};

}  // namespace program
