#include "program/file_slot.h"

#include "services/dos_files.h"

namespace program {

void FileSlot::close(machine::Machine& machine) {
    if (!handle) return;
    const int open = *handle;
    handle.reset();
    if (services::isFileOpen(machine, open)) services::closeFile(machine, open);
}

}  // namespace program
