#pragma once

namespace program {
struct Program;
}

namespace app {

// Runs the program from start-up to exit and gives its exit status.
int runProgram(program::Program& program);

}  // namespace app
