#pragma once

namespace machine {
class Machine;
}

namespace host::sdl {

// Closing the window asks what Esc asks in the editor. While that question
// is on the screen a further close has nothing to ask, and an Esc would
// answer the question instead.
bool saveFirstQuestionShown(const machine::Machine& machine);

}  // namespace host::sdl
