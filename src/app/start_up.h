#pragma once

#include "program/screen.h"

namespace app {

struct Program;

// The start-up sequence: start directory, adapter, settings, command-line
// letters, the mode-test chain, the line buffer, the mouse. Ends by handing
// over to the editor's full entry.
Screen startUp(Program& program);

// Applies the command tail's adapter letters to the kind and draw size.
void applyCommandTail(Program& program);

// Exit: clears the text screen; the flow then ends the program.
Screen exitProgram(Program& program);

}  // namespace app
