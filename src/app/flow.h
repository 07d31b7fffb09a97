#pragma once

namespace app {

struct Program;

// Runs the program from start-up to exit and gives its exit status.
int runProgram(Program& program);

}  // namespace app
