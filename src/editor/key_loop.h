#pragma once

#include "program/screen.h"

namespace app {
struct Program;
}

namespace editor {

// Polls the mouse buttons and then the keyboard until a key or a button
// leads somewhere.
app::Screen editorKeyLoop(app::Program& program);

}  // namespace editor
