#pragma once

#include <SDL2/SDL.h>

#include <optional>

#include "host/sdl/window_geometry.h"

namespace host::sdl {

// The usable area of a monitor (without panels and docks), from 0.
Rect usableArea(int display);

// Where a shown window stands on its monitor, and full screen and back.
//
// First it takes the largest whole multiple of the base size whose frame
// fits the monitor's usable area, the frame centred there; the frame is what
// the window manager reports once it has taken the window. Back from full
// screen (Alt+Enter) it takes again the size and the place it had. Without a
// window manager nothing would make the window fill the screen (the window
// would keep its size while the picture was drawn for the screen's): there
// the window itself is moved over the whole monitor and back.
class WindowPlacement {
public:
    // Sizes and places the shown window, full screen at once when asked.
    WindowPlacement(SDL_Window* window, bool fullscreen);

    void toggleFullscreen();

private:
    void fitToScreen();

    SDL_Window* window_;
    bool managed_ = false;  // a window manager framed the window
    bool fullscreen_ = false;
    std::optional<Rect> windowed_;  // where the window stood before full screen
};

}  // namespace host::sdl
