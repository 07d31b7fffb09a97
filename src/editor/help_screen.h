#pragma once

#include "program/screen.h"

namespace program {
struct Program;
}

namespace editor {

// The full-screen help page; waits for Esc, then the editor's full entry.
program::Screen showHelp(program::Program& program);

}  // namespace editor
