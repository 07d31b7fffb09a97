#include "program/file_slot.h"

#include "machine/dos_error.h"
#include "services/dos_files.h"

namespace program {

void FileSlot::close(machine::Machine& machine) {
    if (!handle) return;
    const int open = *handle;
    handle.reset();
    if (services::isFileOpen(machine, open)) services::closeFile(machine, open);
}

void FileSlot::closeQuietly(machine::Machine& machine) noexcept {
    try {
        close(machine);
    } catch (const machine::DosError&) {
        // The slot is empty whatever the close said.
    }
}

}  // namespace program
