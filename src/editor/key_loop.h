#pragma once

#include "program/screen.h"

namespace program {
struct Program;
}

namespace editor {

// Polls the mouse buttons and then the keyboard until a key or a button
// leads somewhere.
program::Screen editorKeyLoop(program::Program& program);

}  // namespace editor
