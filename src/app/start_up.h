#pragma once

#include "program/screen.h"

namespace program {
struct Program;
}

namespace app {

// The start-up sequence: start directory, adapter, settings, command-line
// letters, the mode-test chain, the line buffer, the mouse. Ends by handing
// over to the editor's full entry.
program::Screen startUp(program::Program& program);

// Applies the command tail's adapter letters to the kind and draw size.
void applyCommandTail(program::Program& program);

}  // namespace app
