/*
 * Opens the save or load dialog and returns the next screen.
 */
#pragma once

#include "program/screen.h"

namespace program {
struct Program;
}

namespace files {

program::Screen openSaveDialog(program::Program& program);
program::Screen openLoadDialog(program::Program& program);

}  // namespace files
