/*
 * Closes a slot's file at most once, emptying the slot before DOS is asked.
 */
#include "app/file_slot.h"

#include "machine/dos/dos.h"
#include "machine/machine.h"

namespace app {

void FileSlot::close(machine::Machine& machine) {
    if (!handle) return;
    const int open = *handle;
    handle.reset();
    if (machine.dos().isOpen(open)) machine.dos().close(open);
}

}  // namespace app
