#pragma once

#include "program/screen.h"

namespace program {
struct Program;
}

namespace settings {

// The configuration dialog over the editor; ends in the editor's redraw.
program::Screen runConfigDialog(program::Program& program);

}  // namespace settings
