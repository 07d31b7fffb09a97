#pragma once

#include "program/screen.h"

namespace app {
struct Program;
}

namespace editor {

// The full-screen help page; waits for Esc, then the editor's full entry.
app::Screen showHelp(app::Program& program);

}  // namespace editor
