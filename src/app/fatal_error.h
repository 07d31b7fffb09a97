#pragma once

#include "program/screen.h"

namespace machine {
class DosError;
}

namespace app {

struct Program;

// The report of an error that no failure handler covers: it ends the program.
Screen reportFatalError(Program& program, const machine::DosError& error);
// Start-up could not get the storage it needs.
Screen reportOutOfMemory(Program& program);

}  // namespace app
