#pragma once

#include <SDL2/SDL.h>

#include <optional>

#include "host/sdl/window_geometry.h"

namespace host::sdl {

// The usable area of a monitor (without panels and docks), from 0.
Rect usableArea(int display);

// Sizes and places a shown window as it first stands on its monitor: the
// largest whole multiple of the base size whose frame fits the monitor's
// usable area, the frame centred there. The frame is what the window
// manager reports once it has taken the window; without one there is none.
void fitWindowToScreen(SDL_Window* window);

// Full screen and back (Alt+Enter): back from full screen the window takes
// again the size and the place it had, whatever the window manager (or the
// lack of one) does with it; a window that started full screen takes its
// first size then.
class WindowPlacement {
public:
    WindowPlacement(SDL_Window* window, bool fullscreen) : window_(window), fullscreen_(fullscreen) {}

    void toggleFullscreen();

private:
    SDL_Window* window_;
    bool fullscreen_;
    std::optional<Rect> windowed_;  // where the window stood before full screen
};

}  // namespace host::sdl
