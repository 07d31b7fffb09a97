#pragma once

#include "program/screen.h"

namespace app {
struct Program;
}

namespace files {

app::Screen openSaveDialog(app::Program& program);
app::Screen openLoadDialog(app::Program& program);

}  // namespace files
