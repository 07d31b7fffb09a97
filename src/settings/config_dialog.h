#pragma once

#include "program/screen.h"

namespace app {
struct Program;
}

namespace settings {

// The configuration dialog over the editor; ends in the editor's redraw.
app::Screen runConfigDialog(app::Program& program);

}  // namespace settings
