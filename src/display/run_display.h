#pragma once

#include "program/screen.h"

namespace program {
struct Program;
}

namespace display {

// Rolls the script up the graphics screen from the editor's current row.
program::Screen RunDisplay(program::Program& program);

}  // namespace display
