#pragma once

#include <optional>
#include <string>

namespace app {

struct Program;

// Saves the script, when it holds any text, in the script file format to the
// first free name of RECOV001.SRL to RECOV999.SRL in the start directory,
// never over an existing file. Gives the name written, or nullopt when there
// was nothing to save or no way to save it. Never throws.
std::optional<std::string> saveRecoveryFile(Program& program);

}  // namespace app
