#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "program/settings.h"

namespace program {
struct Program;
}

namespace settings {

// Reads SETUP.DAT from the current directory into the program's settings;
// on any failure all three take their defaults.
void loadSettings(program::Program& program);

// Writes the program's settings as one line to SETUP.DAT in the current
// directory, in place of the old file only once the new one is whole.
// Throws machine::DosError on failure.
void saveSettings(program::Program& program);

// The line SETUP.DAT holds for these settings, CR LF included.
std::string settingsLine(const program::Settings& settings);

// The three numbers of a SETUP.DAT text, or nullopt when it does not hold them.
std::optional<program::Settings> parseSettings(std::string_view text);

}  // namespace settings
