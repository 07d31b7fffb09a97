#include "app/recovery_save.h"

#include <cstdio>

#include "app/program.h"
#include "machine/dos_error.h"
#include "services/dos_files.h"

namespace app {

std::optional<std::string> saveRecoveryFile(Program& program) {
    if (program.lines.capacity() == 0) return std::nullopt;
    const auto last = program.lines.lastNonBlankRow();
    if (!last) return std::nullopt;
    machine::Machine& machine = program.machine;
    try {
        program.fileSlot.close(machine);
    } catch (const machine::DosError&) {
    }
    for (int number = 1; number <= 999; ++number) {
        char name[16];
        std::snprintf(name, sizeof name, "RECOV%03d.SRL", number);
        const std::string path = program.startDirectory + name;
        try {
            if (services::entryExists(machine, path)) continue;
            const int handle = services::createFile(machine, path);
            std::string text;
            text.reserve(static_cast<std::size_t>(*last - LineBuffer::firstTextRow + 1) * (rowLength + 2));
            for (int row = LineBuffer::firstTextRow; row <= *last; ++row) {
                text += program.lines.rowText(row);
                text += "\r\n";
            }
            services::writeFile(machine, handle, text);
            services::commitFile(machine, handle);
            services::closeFile(machine, handle);
            return std::string(name);
        } catch (const machine::DosError&) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

}  // namespace app
