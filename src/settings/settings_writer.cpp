#include "program/program.h"
#include "services/dos_files.h"
#include "settings/settings_file.h"

namespace settings {

void saveSettings(program::Program& program) {
    program.fileSlot.close(program.machine);
    const program::FileSlotGuard pending(program.fileSlot, program.machine);
    // Written apart and put in place whole, as a script is: a kill or a full
    // disk part way leaves the old SETUP.DAT as it was.
    program.fileSlot.handle = services::createPendingFile(program.machine, "");
    services::writeFile(program.machine, *program.fileSlot.handle, settingsLine(program.settings));
    services::publishReplacing(program.machine, *program.fileSlot.handle, "SETUP.DAT");
    program.fileSlot.handle.reset();
}

}  // namespace settings
