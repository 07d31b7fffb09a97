#pragma once

#include "program/screen.h"

namespace machine {
class DosError;
}

namespace program {
struct Program;
}

namespace app {

// The report of an error that no failure handler covers: it ends the program.
program::Screen reportFatalError(program::Program& program, const machine::DosError& error);
// Start-up could not get the storage it needs.
program::Screen reportOutOfMemory(program::Program& program);

}  // namespace app
