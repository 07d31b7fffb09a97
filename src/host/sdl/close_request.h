#pragma once

namespace program {
struct Program;
}

namespace host::sdl {

// Closing the window asks what Esc asks in the editor. While that question
// is on the screen a further close has nothing to ask, and an Esc would
// answer the question instead. Null, before start-up or after the end, asks.
bool saveFirstQuestionShown(const program::Program* program);

}  // namespace host::sdl
