#pragma once

#include <optional>
#include <string>

namespace program {
struct Program;
}

namespace app {

// Where an emergency save of the script went, or why it could not be made.
struct RecoveryOutcome {
    std::optional<std::string> savedAs;  // "C:\TALKS\RECOV001.SRL", or a host path outside the drives
    std::string failure;                 // why not, when savedAs is empty: "C:\TALKS\: access denied; ..."
};

// Saves the script, when it holds any text, in the script file format to the
// first free name of RECOV001.SRL to RECOV999.SRL: in the start directory,
// else in each of the program's recovery folders in turn (the host's, such
// as the home folder). A file is named only once it is whole, never over an
// existing entry and never through a link, so a failure leaves no empty or
// partial file. nullopt when there was nothing to save. Never throws.
std::optional<RecoveryOutcome> saveRecoveryFile(program::Program& program);

}  // namespace app
