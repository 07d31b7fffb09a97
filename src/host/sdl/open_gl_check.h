#pragma once

#include <SDL2/SDL.h>

namespace host::sdl {

// Whether OpenGL in this window would only be emulated by the processor: no
// GPU device the process may use, or an X server that offers no direct
// rendering (a virtual or remote display). Found without loading OpenGL,
// whose emulation alone costs tens of megabytes and a thread per core.
bool openGlWouldBeEmulated(SDL_Window* window);

}  // namespace host::sdl
