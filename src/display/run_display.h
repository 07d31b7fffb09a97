#pragma once

#include "program/screen.h"

namespace app {
struct Program;
}

namespace display {

// Rolls the script up the graphics screen from the editor's current row.
app::Screen RunDisplay(app::Program& program);

}  // namespace display
