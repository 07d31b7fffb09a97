#pragma once

#include <SDL2/SDL.h>

namespace machine {
class Machine;
}

namespace host {
class KeyQueue;
}

namespace host::sdl {

// What the window hands the program besides keys: the clipboard on Ctrl+V
// and Shift+Insert, the primary selection on the middle button, a file or
// text dropped on the window, each in its place among the keys. True when
// the event was one of these; it then stands for no key or button of the PC.
bool takeHandOverEvent(KeyQueue& keys, machine::Machine& machine, const SDL_Event& event);

}  // namespace host::sdl
