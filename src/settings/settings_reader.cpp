/*
 * Loads the three settings from SETUP.DAT through the program's shared file slot, and falls back
 * to the defaults as a set, whether DOS reports an error or the text does not parse.
 */
#include <vector>

#include "program/program.h"
#include "machine/dos_error.h"
#include "services/dos_files.h"
#include "settings/settings_file.h"

namespace settings {

void loadSettings(program::Program& program) {
    try {
        program.fileSlot.close(program.machine);
        const program::FileSlotGuard setupFile(program.fileSlot, program.machine);
        program.fileSlot.handle = services::openFile(program.machine, "SETUP.DAT", services::FileAccess::Read);
        // Whatever follows the third number is never needed: a short read is enough.
        std::vector<std::uint8_t> buffer(4096);
        const std::size_t count = services::readFile(program.machine, *program.fileSlot.handle, buffer);
        program.fileSlot.close(program.machine);
        // Only the count bytes read are parsed; an empty file gives no numbers and so the
        // defaults.
        const auto parsed = parseSettings(std::string_view(reinterpret_cast<const char*>(buffer.data()), count));
        program.settings = parsed ? *parsed : program::Settings{};
    } catch (const machine::DosError&) {
        program.settings = program::Settings{};
    }
}

}  // namespace settings
