#pragma once

#include "program/screen.h"

namespace program {
struct Program;
}

namespace editor {

// The find box over the editor; always ends in the editor's redraw.
program::Screen findText(program::Program& program);

}  // namespace editor
