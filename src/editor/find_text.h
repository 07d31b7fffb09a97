#pragma once

#include "program/screen.h"

namespace app {
struct Program;
}

namespace editor {

// The find box over the editor; always ends in the editor's redraw.
app::Screen findText(app::Program& program);

}  // namespace editor
