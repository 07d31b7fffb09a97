#include <string>

#include "app/program.h"
#include "services/dos_files.h"
#include "settings/number_text.h"
#include "settings/settings_file.h"

namespace settings {

std::string settingsLine(const Settings& settings) {
    std::string line;
    auto field = [&](double value) { line += numberText(value) + ' '; };
    // The first two numbers are each followed by spaces up to the next
    // multiple of 14 characters: a whole 14 when the line is already there.
    auto toNextZone = [&] { line.append(14 - line.size() % 14, ' '); };
    field(settings.drawSize);
    toNextZone();
    field(settings.smoothingFactor);
    toNextZone();
    field(settings.defaultDelay);
    line += "\r\n";
    return line;
}

void saveSettings(app::Program& program) {
    program.fileSlot.close(program.machine);
    program.fileSlot.handle = services::createFile(program.machine, "SETUP.DAT");
    services::writeFile(program.machine, *program.fileSlot.handle, settingsLine(program.settings));
    program.fileSlot.close(program.machine);
}

}  // namespace settings
