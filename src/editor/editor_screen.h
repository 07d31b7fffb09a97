#pragma once

#include "program/screen.h"

namespace app {
struct Program;
}

namespace editor {

// The three ways into the editor screen.
// Full entry: cursor to column 1, typeover on, everything repainted.
app::Screen enterEditor(app::Program& program);
// Repaints the whole screen and the banner rows, keeping column and mode.
app::Screen layoutEditorScreen(app::Program& program);
// Repaints the text window and the Pos and Line values, then the key loop.
app::Screen redrawEditor(app::Program& program);

}  // namespace editor
