#pragma once

#include <exception>

#include "program/screen.h"

namespace machine {
class DosError;
}

namespace program {
struct Program;
}

namespace app {

// The report of an error that no failure handler covers, after the script
// has been saved to a recovery file: it ends the program with status 1.
program::Screen reportFatalError(program::Program& program, const machine::DosError& error);
// The same for a failure of the program's own rather than the platform's
// (a broken invariant, a standard library's refusal), named as such.
program::Screen reportInternalError(program::Program& program, const std::exception& error);
// Start-up could not get the storage it needs.
program::Screen reportOutOfMemory(program::Program& program);

}  // namespace app
