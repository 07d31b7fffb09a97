#pragma once

#include "program/screen.h"

namespace program {
struct Program;
}

namespace editor {

// The three ways into the editor screen.
// Full entry: cursor to column 1, typeover on, everything repainted.
program::Screen enterEditor(program::Program& program);
// Repaints the whole screen and the banner rows, keeping column and mode.
program::Screen layoutEditorScreen(program::Program& program);
// Repaints the text window and the Pos and Line values, then the key loop.
program::Screen redrawEditor(program::Program& program);

}  // namespace editor
