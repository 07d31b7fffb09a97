#pragma once

#include <SDL2/SDL.h>

namespace machine {
class Machine;
}

namespace host::sdl {

// What the window hands the program besides keys: the clipboard on Ctrl+V
// and Shift+Insert, the primary selection on the middle button, a file or
// text dropped on the window. True when the event was one of these; it
// then stands for no key or button of the PC.
bool takeHandOverEvent(machine::Machine& machine, const SDL_Event& event);

}  // namespace host::sdl
