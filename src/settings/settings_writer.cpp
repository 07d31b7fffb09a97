#include "app/program.h"
#include "services/dos_files.h"
#include "settings/settings_file.h"

namespace settings {

void saveSettings(app::Program& program) {
    program.fileSlot.close(program.machine);
    program.fileSlot.handle = services::createFile(program.machine, "SETUP.DAT");
    services::writeFile(program.machine, *program.fileSlot.handle, settingsLine(program.settings));
    program.fileSlot.close(program.machine);
}

}  // namespace settings
